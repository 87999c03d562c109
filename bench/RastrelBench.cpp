// Rastrel processBlock at 48 kHz stereo on factory preset 9 (row 8): every preset costs the same,
// since the five combs always run.

#include "Rastrel.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kFactoryRow = 8;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Vrek Stereo";
    info.code = fourCharCode("ZV5S");
    return info;
}

void RastrelProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Rastrel effect(benchInfo());
    effect.prepareToPlay(kRate, frames);
    // Recall the preset and let the glide arrive (InterSpeed 0: one step).
    effect.setIndexedParameter(RastrelParam::interSpeed, 0.0f);
    effect.setIndexedParameter(RastrelParam::preset, (float) kFactoryRow / 15.0f);
    effect.setNonRealtime(true); // the interpolation steps with the audio

    juce::AudioBuffer<float> input(2, frames), buffer(2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            input.setSample(c, i, 0.5f * (float) std::sin(0.0628 * (i + 17 * c)));
    juce::MidiBuffer midi;

    // Let the recall arrive and fill the lines before timing.
    for (int k = 0; k < (int) (2.0 * kRate / frames); ++k)
    {
        buffer.makeCopyOf(input, true);
        effect.processBlock(buffer, midi);
    }
    effect.setNonRealtime(false);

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

BENCHMARK(RastrelProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
