#pragma once

// What every effect's processBlock benchmark shares: the deliverable, a stereo sine block fed
// again and again, the warm-up and the timed loop.

#include "engine/DeliverableInfo.h"
#include "engine/StateHeader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace effect_bench
{
constexpr double kRate = 48000.0;

inline DeliverableInfo deliverable(const char* name, uint32_t code)
{
    DeliverableInfo info;
    info.name = name;
    info.code = code;
    return info;
}

/** A stereo sine block of `frames` frames and the buffer the effect processes it in. */
class SineBlocks
{
public:
    explicit SineBlocks(int numFrames) : frames(numFrames), input(2, numFrames), buffer(2, numFrames)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i)
                input.setSample(c, i, 0.5f * (float) std::sin(0.0628 * (i + 17 * c)));
    }

    /** Runs `seconds` of audio through the effect, untimed: lines fill, glides arrive. */
    void warmUp(juce::AudioProcessor& effect, double seconds)
    {
        for (int k = 0; k < (int) (seconds * kRate / frames); ++k)
        {
            buffer.makeCopyOf(input, true);
            effect.processBlock(buffer, midi);
        }
    }

    /** The timed loop; reports seconds of audio per second of processing as "x_real_time". */
    void time(benchmark::State& state, juce::AudioProcessor& effect)
    {
        for (auto _ : state)
        {
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom(c, 0, input, c, 0, frames);
            effect.processBlock(buffer, midi);
            benchmark::DoNotOptimize(buffer.getReadPointer(0));
            benchmark::ClobberMemory();
        }
        state.counters["x_real_time"] =
            benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
    }

private:
    int frames;
    juce::AudioBuffer<float> input, buffer;
    juce::MidiBuffer midi;
};
} // namespace effect_bench
