#pragma once

#include "EffectFactories.h"
#include "ParameterNamed.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zarqtest
{
using Bytes = std::vector<uint8_t>;

/** A new instance of `factory` in layout {inputs, outputs}, prepared as a host would. */
std::unique_ptr<MyEffect> makePrepared(const EffectFactory& factory, std::pair<int, int> layout,
                                       double sampleRate, int maxBlock);

/** The same test signal whatever the block lengths it is cut into: a 220 Hz sine plus a little
    noise, `amplitude` at most, on every channel with a slight offset per channel. */
class TestSignal
{
public:
    explicit TestSignal(float amplitude = 0.5f, double sampleRate = 48000.0);
    /** Writes the next `buffer.getNumSamples()` frames into every channel of `buffer`. */
    void fill(juce::AudioBuffer<float>& buffer);

private:
    float amplitude;
    double sampleRate;
    int64_t position = 0;
    uint32_t noiseState = 12345;
};

bool allFinite(const juce::AudioBuffer<float>& buffer, int numChannels = -1);
float peakOf(const juce::AudioBuffer<float>& buffer, int numChannels = -1);

Bytes wholeState(juce::AudioProcessor& effect);
Bytes currentProgramState(juce::AudioProcessor& effect);

/** Moves every parameter that does not move others to a value of its own, as a user would
    through the host: a state that differs from the defaults in every field the host can reach. */
void moveEveryPlainParameter(MyEffect& effect, float offset);
} // namespace zarqtest
