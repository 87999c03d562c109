/*
 * Stands in for an audio device that reports a fixed sample rate, block size and channel counts
 * and is always open and playing, yet never calls back. Tests set the public fields to change what
 * a reader sees.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace zarqtest
{
/** A device that reports a rate, a block size and channel counts and never runs: the streamer
    reads these when a device starts. */
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    // The rate and block size become the only entries of the available lists; channel counts
    // default to stereo in and out.
    FakeAudioDevice(double rate, int block, int ins = 2, int outs = 2)
        : juce::AudioIODevice("fake", "fake"), sampleRate(rate), blockSize(block), numIns(ins), numOuts(outs) {}

    // No names are offered, only the active channel masks built from the counts.
    juce::StringArray getOutputChannelNames() override { return {}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { sampleRate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { blockSize }; }
    int getDefaultBufferSize() override { return blockSize; }
    // Ignores the requested channels, rate and size; an empty error string reports success.
    juce::String open(const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    // Keeps no callback, so no audio is ever delivered even though isPlaying reports true.
    void start(juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return mask(numOuts); }
    juce::BigInteger getActiveInputChannels() const override { return mask(numIns); }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    double sampleRate;
    int blockSize, numIns, numOuts;

private:
    // Sets bits 0 to n-1: n = 2 gives channels 0 and 1; n = 0 gives an empty set.
    static juce::BigInteger mask(int n)
    {
        juce::BigInteger bits;
        bits.setRange(0, n, true);
        return bits;
    }
};
} // namespace zarqtest
