/*
 * Builds effects prepared as a host prepares them and supplies the harness's shared tools: a
 * repeatable test signal, checks on output buffers, state snapshots as bytes and a spread of
 * parameter values. TestSignal keeps its frame position and noise state across calls, so any cut
 * into blocks gives the same stream.
 */
#include "EffectHarness.h"

#include <cmath>

namespace zarqtest
{
std::unique_ptr<MyEffect> makePrepared(const EffectFactory& factory, std::pair<int, int> layout, double sampleRate,
                                       int maxBlock)
{
    auto effect = factory.make();
    // The signal paths' random draws repeat from run to run, whatever the host block lengths.
    effect->setAudioRandomSeed(1);
    // Zero channels gives a disabled bus, so a layout such as {0, 2} is still tried.
    const auto setOf = [](int channels) {
        return channels == 0 ? juce::AudioChannelSet::disabled()
                             : juce::AudioChannelSet::canonicalChannelSet(channels);
    };
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add(setOf(layout.first));
    buses.outputBuses.add(setOf(layout.second));
    // A layout the deliverable refuses returns null before any preparation.
    if (! effect->setBusesLayout(buses))
        return nullptr;
    effect->setRateAndBufferSizeDetails(sampleRate, maxBlock);
    effect->prepareToPlay(sampleRate, maxBlock);
    return effect;
}

TestSignal::TestSignal(float a, double rate) : amplitude(a), sampleRate(rate) {}

void TestSignal::fill(juce::AudioBuffer<float>& buffer)
{
    // Radians per frame: at 48 kHz, 2π·220/48000 ≈ 0.0288.
    const double w = 2.0 * juce::MathConstants<double>::pi * 220.0 / sampleRate;
    for (int i = 0; i < buffer.getNumSamples(); ++i, ++position)
    {
        noiseState = noiseState * 1664525u + 1013904223u;
        // The top 24 bits scaled by 2^-23 give noise in [-1, 1); one draw per frame feeds every
        // channel.
        const float noise = (float) (noiseState >> 8) / 8388608.0f - 1.0f;
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            const float sine = (float) std::sin(w * (double) position + 0.5 * c);
            // Sine and noise weights sum to 1, so the peak never exceeds amplitude.
            buffer.setSample(c, i, amplitude * (0.8f * sine + 0.2f * noise));
        }
    }
}

bool allFinite(const juce::AudioBuffer<float>& buffer, int numChannels)
{
    // A negative count means every channel of the buffer.
    const int channels = numChannels < 0 ? buffer.getNumChannels() : numChannels;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite(buffer.getSample(c, i)))
                return false;
    return true;
}

float peakOf(const juce::AudioBuffer<float>& buffer, int numChannels)
{
    const int channels = numChannels < 0 ? buffer.getNumChannels() : numChannels;
    float peak = 0.0f;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            peak = std::max(peak, std::abs(buffer.getSample(c, i)));
    return peak;
}

namespace
{
Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const uint8_t*>(block.getData());
    return Bytes(p, p + block.getSize());
}
} // namespace

Bytes wholeState(juce::AudioProcessor& effect)
{
    juce::MemoryBlock block;
    effect.getStateInformation(block);
    return bytesOf(block);
}

Bytes currentProgramState(juce::AudioProcessor& effect)
{
    juce::MemoryBlock block;
    effect.getCurrentProgramStateInformation(block);
    return bytesOf(block);
}

void moveEveryPlainParameter(MyEffect& effect, float offset)
{
    const auto& params = effect.getParameters();
    for (int i = 0; i < params.size(); ++i)
    {
        if (params[i]->isMetaParameter())
            continue;
        // Wraps into [0, 1): offset 0.1 at index 3 gives 1.21, stored as 0.21.
        const float v = std::fmod(offset + 0.37f * (float) i, 1.0f);
        params[i]->setValue(v);
    }
}
} // namespace zarqtest
