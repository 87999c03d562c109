// Tolvane processBlock at 48 kHz stereo with the heaviest settings: both voices transposing apart
// at full gain, full feedback, periodic and random modulation, short window, pitch detector on.

#include "Tolvane.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Tolvane Stereo";
    info.code = fourCharCode("ZTos");
    return info;
}

void TolvaneProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Tolvane effect(benchInfo());
    effect.prepareToPlay(kRate, frames);

    namespace P = TolvaneParam;
    for (int i : { P::feedback, P::periodicAmplitude, P::randomAmplitude, P::pitchDetector, P::gain1, P::gain2,
                   P::direct })
        effect.setIndexedParameter(i, 1.0f);
    effect.setIndexedParameter(P::transposeDifference, 0.8f);
    effect.setIndexedParameter(P::periodicFrequency, 0.5f);
    effect.setIndexedParameter(P::randomFrequency, 0.5f);
    effect.setIndexedParameter(P::window, 0.2f);

    juce::AudioBuffer<float> input(2, frames), buffer(2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            input.setSample(c, i, 0.5f * (float) std::sin(0.0628 * (i + 17 * c)));
    juce::MidiBuffer midi;

    // Fill the loop before timing.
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

BENCHMARK(TolvaneProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
