// Lumeria band-filter channels alone at 48 kHz, their values set at the top of every block as the
// processor will: a stereo pair (left passing, right rejecting a band) processed together, the same
// pair one channel after the other, and the single channel of the mono effect. Beside the whole
// effects' benchmarks, it shows what the signal path costs.

#include "dsp/LumeriaChannel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

enum Layout
{
    stereoPair,
    stereoOneByOne,
    mono
};

void LumeriaChannels(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    const auto layout = (Layout) state.range(1);
    // Moving: the edges step back and forth every block, so that the rows always glide (as under
    // agitation or automation); else they rest and the blocks run settled.
    const bool moving = state.range(2) != 0;
    int blocks = 0;
    LumeriaChannel left, right;
    for (auto* channel : { &left, &right })
        channel->prepare(kRate);

    std::vector<float> input(frames), l(frames), r(frames);
    for (int i = 0; i < frames; ++i)
        input[(size_t) i] = 0.5f * (float) std::sin(0.0628 * i);

    const auto block = [&] {
        const float shift = moving && (++blocks & 1) != 0 ? 0.05f : 0.0f;
        left.setEdges(0.75f - shift, 0.37f - shift);
        left.setGain(1.0f);
        left.setReject(false);
        left.setMix(1.0f);
        right.setEdges(0.6f - shift, 0.45f - shift);
        right.setGain(1.0f);
        right.setReject(true);
        right.setMix(1.0f);
        l = input;
        r = input;
        if (layout == stereoPair)
        {
            LumeriaChannel::processPair(left, right, l.data(), r.data(), l.data(), r.data(), frames);
        }
        else
        {
            left.process(l.data(), l.data(), frames);
            if (layout == stereoOneByOne)
                right.process(r.data(), r.data(), frames);
        }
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

    // Seconds of audio (of every channel at once) per second of processing.
    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(LumeriaChannels)
    ->ArgNames({ "frames", "layout", "moving" })
    ->ArgsProduct({ { 64, 512 }, { stereoPair, stereoOneByOne, mono }, { 0, 1 } })
    ->Unit(benchmark::kMicrosecond);
