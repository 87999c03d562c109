// A stereo pair of Lumeria band-filter channels alone at 48 kHz: the left one passing, the right one
// rejecting a band, their values set at the top of every block as the processor will. Beside the
// whole effect's benchmark, it shows what the signal path costs.

#include "dsp/LumeriaChannel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

void LumeriaStereoChannels(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    LumeriaChannel left, right;
    for (auto* channel : { &left, &right })
        channel->prepare(kRate);

    std::vector<float> input(frames), l(frames), r(frames);
    for (int i = 0; i < frames; ++i)
        input[(size_t) i] = 0.5f * (float) std::sin(0.0628 * i);

    const auto block = [&] {
        left.setEdges(0.75f, 0.37f);
        left.setGain(1.0f);
        left.setReject(false);
        left.setMix(1.0f);
        right.setEdges(0.6f, 0.45f);
        right.setGain(1.0f);
        right.setReject(true);
        right.setMix(1.0f);
        l = input;
        r = input;
        left.process(l.data(), l.data(), frames);
        right.process(r.data(), r.data(), frames);
    };

    // Let the rows, gains and mix reach their targets before timing.
    for (int k = 0; k < (int) (kRate / frames); ++k)
        block();

    for (auto _ : state)
    {
        block();
        benchmark::DoNotOptimize(l.data());
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }

    // Seconds of stereo audio per second of processing.
    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(LumeriaStereoChannels)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
