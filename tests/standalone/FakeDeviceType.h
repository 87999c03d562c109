/*
 * Provides an in-memory audio device type for tests. FakeDeviceType holds a list of FakeDeviceSpec
 * entries, reports their names as device names for both directions, and createDevice builds a
 * FakeChannelDevice from the first spec whose name matches. The device records the channel masks,
 * rate and block size it is opened with, clipping the masks to its spec's channel counts. It
 * stores a callback without ever delivering audio to it. A spec with opens set to false makes open
 * return an error text, so failure paths can be driven.
 */
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <vector>

namespace zarqtest
{
/** What a fake device offers; a device named in `FakeDeviceType` opens as described here. */
struct FakeDeviceSpec
{
    // Matched exactly by createDevice and getIndexOfDevice; with duplicate names the first spec in
    // the list wins.
    juce::String name;
    int outputs = 2;
    int inputs = 2;
    bool opens = true;
    bool controlPanel = false;
};

/** A device that opens the channels asked for (within its own) and never runs a callback. */
class FakeChannelDevice : public juce::AudioIODevice
{
public:
    // The spec is held by value, so the device does not depend on the list it came from.
    FakeChannelDevice(const FakeDeviceSpec& s, const juce::String& typeName)
        : juce::AudioIODevice(s.name, typeName), spec(s) {}

    juce::StringArray getOutputChannelNames() override { return names("Out", spec.outputs); }
    juce::StringArray getInputChannelNames() override { return names("In", spec.inputs); }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256, 512 }; }
    int getDefaultBufferSize() override { return 512; }
    juce::String open(const juce::BigInteger& ins, const juce::BigInteger& outs, double rate, int block) override
    {
        if (!spec.opens)
            return "the fake device refuses to open";
        activeIns = ins;
        // Clears every requested bit from the channel count upward for 256 bits, e.g. a request of
        // 0b1111 on a 2-input device keeps 0b0011.
        activeIns.setRange(spec.inputs, 256, false);
        activeOuts = outs;
        activeOuts.setRange(spec.outputs, 256, false);
        // Zero or negative values fall back to the same defaults the fields start with.
        sampleRate = rate > 0.0 ? rate : 48000.0;
        blockSize = block > 0 ? block : 512;
        isOpened = true;
        return {};
    }
    void close() override { isOpened = false; }
    bool isOpen() override { return isOpened; }
    // The callback is prepared before it is stored, so isPlaying only turns true after
    // audioDeviceAboutToStart ran; a null callback leaves the device not playing.
    void start(juce::AudioIODeviceCallback* cb) override
    {
        if (cb != nullptr)
            cb->audioDeviceAboutToStart(this);
        callback = cb;
    }
    // Clearing the pointer means a second stop makes no further audioDeviceStopped call.
    void stop() override
    {
        if (callback != nullptr)
            callback->audioDeviceStopped();
        callback = nullptr;
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOuts; }
    juce::BigInteger getActiveInputChannels() const override { return activeIns; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }
    bool hasControlPanel() const override { return spec.controlPanel; }

private:
    // Numbers from 1, e.g. names("Out", 2) gives "Out 1" and "Out 2"; a count of zero or less
    // gives an empty list.
    static juce::StringArray names(const char* stem, int n)
    {
        juce::StringArray list;
        for (int i = 1; i <= n; ++i)
            list.add(juce::String(stem) + " " + juce::String(i));
        return list;
    }

    FakeDeviceSpec spec;
    juce::BigInteger activeIns, activeOuts;
    double sampleRate = 48000.0;
    int blockSize = 512;
    bool isOpened = false;
    juce::AudioIODeviceCallback* callback = nullptr;
};

/** A device type offering the listed devices, as both inputs and outputs. */
class FakeDeviceType : public juce::AudioIODeviceType
{
public:
    FakeDeviceType(const juce::String& name, std::vector<FakeDeviceSpec> devices)
        : juce::AudioIODeviceType(name), specs(std::move(devices)) {}

    void scanForDevices() override {}
    // The direction flag is ignored, so input and output lists are the same.
    juce::StringArray getDeviceNames(bool) const override
    {
        juce::StringArray list;
        for (auto& s : specs)
            list.add(s.name);
        return list;
    }
    int getDefaultDeviceIndex(bool) const override { return 0; }
    int getIndexOfDevice(juce::AudioIODevice* device, bool) const override
    {
        // Looks up by device name, giving -1 for null or for a name not in the list.
        return device == nullptr ? -1 : getDeviceNames(false).indexOf(device->getName());
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    // The output name is preferred and the input name used only when the output name is empty;
    // nullptr when nothing matches, otherwise the caller owns the new device.
    juce::AudioIODevice* createDevice(const juce::String& outputName, const juce::String& inputName) override
    {
        const auto name = outputName.isNotEmpty() ? outputName : inputName;
        for (auto& s : specs)
            if (s.name == name)
                return new FakeChannelDevice(s, getTypeName());
        return nullptr;
    }

private:
    // The order here fixes each device's index.
    std::vector<FakeDeviceSpec> specs;
};
} // namespace zarqtest
