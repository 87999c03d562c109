// Belvox processBlock at 48 kHz stereo: factory preset 9 (36 filters per channel over the whole
// range, the heaviest of the factory table) and the largest bank, 64 filters per channel.

#include "Belvox.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Belvox Stereo";
    info.code = fourCharCode("ZQFs");
    return info;
}

/** Arguments: frames per block, then the factory row (0..15), or -1 for 64 filters per channel. */
void BelvoxProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    const int row = (int) state.range(1);
    Belvox effect(benchInfo());
    effect.prepareToPlay(kRate, frames);

    namespace P = BelvoxParam;
    effect.setIndexedParameter(P::interSpeed, 0.0f); // the recall arrives at the first step
    effect.setIndexedParameter(P::preset, row >= 0 ? (float) row / 15.0f : 0.0f);
    effect.interpolTask();
    if (row < 0)
        effect.setIndexedParameter(P::filterCount, 1.0f);

    juce::AudioBuffer<float> input(2, frames), buffer(2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            input.setSample(c, i, 0.5f * (float) std::sin(0.0628 * (i + 17 * c)));
    juce::MidiBuffer midi;

    // Let the filters ring up before timing.
    for (int k = 0; k < (int) (kRate / frames); ++k)
    {
        buffer.makeCopyOf(input, true);
        effect.processBlock(buffer, midi);
    }

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom(c, 0, input, c, 0, frames);
        effect.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
        benchmark::ClobberMemory();
    }

    // Seconds of audio per second of processing.
    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(BelvoxProcessBlock)
    ->ArgNames({ "frames", "row" })
    ->Args({ 64, 8 })
    ->Args({ 512, 8 })
    ->Args({ 64, -1 })
    ->Args({ 512, -1 })
    ->Unit(benchmark::kMicrosecond);
