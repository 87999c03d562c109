// Vantrel processBlock at 48 kHz stereo on factory row 5: both sources circling at 100 Hz with
// a third of the full radius (every row costs about the same: the per-sample work does not depend
// on the settings).

#include "Vantrel.h"
#include "VantrelFactoryPresets.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr double kRate = 48000.0;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Vantrel Stereo";
    info.code = fourCharCode("ZQVS");
    return info;
}

void VantrelProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Vantrel effect(benchInfo());
    effect.prepareToPlay(kRate, frames);

    const auto row = VantrelFactoryPresets::readRow(5);
    for (int k = 0; k < 9; ++k)
        effect.setIndexedParameter(VantrelParam::amplitudeVariation + k, row.sound[k]);
    effect.setIndexedParameter(VantrelParam::gain, row.gain);

    juce::AudioBuffer<float> input(2, frames), buffer(2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            input.setSample(c, i, 0.5f * (float) std::sin(0.0628 * (i + 17 * c)));
    juce::MidiBuffer midi;

    // A second of audio before timing: the sources glide to their places.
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

BENCHMARK(VantrelProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
