// The Tolvane signal path alone at 48 kHz stereo with the heaviest settings: both voices
// transposing apart at full gain, full feedback, periodic and random modulation, short window,
// pitch detector on. Beside TolvaneBench (the whole processor), it shows what the DSP costs
// without the effect's parameter handling.

#include "dsp/TolvaneSignalPath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

void TolvaneSignalPathProcess(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    TolvaneSignalPath path;
    path.prepare(kRate, frames);

    using V = TolvaneSignalPath;
    path.setTranspose(V::voiceA, 0.3f);
    path.setTranspose(V::voiceB, 0.7f);
    for (int voice : { V::voiceA, V::voiceB })
        path.setGain(voice, 1.0f);
    path.setFeedback(1.0f);
    path.setPeriodicAmplitude(1.0f);
    path.setPeriodicFrequency(0.5f);
    path.setRandomAmplitude(1.0f);
    path.setRandomFrequency(0.5f);
    path.setPitchDetector(1.0f);
    path.setDirect(1.0f);
    path.setWindow(0.2f);

    std::vector<float> input(frames), left(frames), right(frames);
    for (int i = 0; i < frames; ++i)
        input[i] = 0.5f * (float) std::sin(0.0628 * i);
    float* channels[] = { left.data(), right.data() };

    // Fill the loop before timing.
    for (int k = 0; k < (int) (kRate / frames); ++k)
    {
        left = input;
        right = input;
        path.process(channels, 2, 2, frames, false);
    }

    for (auto _ : state)
    {
        left = input;
        right = input;
        path.process(channels, 2, 2, frames, false);
        benchmark::DoNotOptimize(left.data());
        benchmark::ClobberMemory();
    }

    // Seconds of audio per second of processing.
    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(TolvaneSignalPathProcess)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
