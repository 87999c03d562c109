#pragma once

// What the signal-path benchmarks share: factory-table cells read by their value families, and
// the warm-up and timed loop that report x real time.

#include <benchmark/benchmark.h>

namespace dsp_bench
{
constexpr double kRate = 48000.0;

/** A factory cell read by its family's parser (parsers take a writable text). */
inline float cell(float (*read)(char*, float*), const char* text)
{
    char t[64] = {};
    for (int i = 0; text[i] != '\0' && i < 63; ++i)
        t[i] = text[i];
    return read(t, nullptr);
}

/** Runs `block` (one block of `frames` frames) for a second of audio untimed, so that lines fill
    and glides arrive, then in the timed loop; reports seconds of audio per second of processing
    as "x_real_time". */
template <typename Block>
void timeBlocks(benchmark::State& state, int frames, Block&& block)
{
    for (int k = 0; k < (int) (kRate / frames); ++k)
        block();

    for (auto _ : state)
    {
        block();
        benchmark::ClobberMemory();
    }

    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace dsp_bench
