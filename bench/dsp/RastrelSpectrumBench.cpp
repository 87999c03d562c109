// The Rastrel spectrum analyser's getSpectrum on 16384 samples (window, FFT, power), as the panel
// asks for it 20 times a second while the editor is open. Reports the time per call and the share
// of one core that 20 calls a second take. Between calls 2205 new samples arrive (1/20 s at 44.1 kHz),
// as they would from the audio thread.

#include "dsp/ComputeFFT.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{
constexpr long kLength = 16384;
constexpr double kCallsPerSecond = 20.0;

void RastrelGetSpectrum(benchmark::State& state)
{
    rastrel::ComputeFFT analyser(kLength);

    std::vector<float> left(2205), right(2205);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.5f * (float) std::sin(0.0713 * (double) i);
        right[i] = 0.25f * (float) std::sin(0.31 * (double) i);
    }
    for (int k = 0; k < 8; ++k)
        analyser.fillBuffer(left.data(), right.data(), (long) left.size());

    double seconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        analyser.fillBuffer(left.data(), right.data(), (long) left.size());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(analyser.getSpectrum());
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Seconds per call times calls per second: the share of one core, in per cent.
    state.counters["core_percent_at_20_per_s"] = seconds / (double) state.iterations() * kCallsPerSecond * 100.0;
}
} // namespace

BENCHMARK(RastrelGetSpectrum)->Unit(benchmark::kMicrosecond);
