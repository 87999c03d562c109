// The Kaleida signal path alone at 48 kHz, two inputs and two outputs, with factory preset 12:
// 1-ms fragments at full envelope (a new fragment every 24 samples per pair), starts spread over
// 680 ms of history. Its cells are read by the value families, as the factory table is.

#include "KaleidaValues.h"
#include "RastrelValues.h"
#include "dsp/KaleidaSignalPath.h"

#include "engine/MyRandom.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

float cell(float (*read)(char*, float*), const char* text)
{
    char t[64] = {};
    for (int i = 0; text[i] != '\0' && i < 63; ++i)
        t[i] = text[i];
    return read(t, nullptr);
}

void KaleidaSignalPathProcess(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    SharedRandom random(12);
    KaleidaSignalPath path(random);
    path.prepare(kRate, 2, 2);

    const ValueContext context { (float) kRate, 131072 };
    char fragment[] = "0.5";
    path.setFragment(KaleidFragStrToFloat(fragment, nullptr, context));
    path.setEnvelope(cell(KaleidEnvStrToFloat, "100"));
    char delay[] = "680";
    path.setDelay(KaleidDelayStrToFloat(delay, nullptr, context));
    path.setInitialPitch(cell(KaleidFreqStrToFloat, "0"));
    path.setFinalPitch(cell(KaleidFreqStrToFloat, "0"));
    path.setRandomPitch(cell(KaleidFeedStrToFloat, "0"));
    path.setFeedback(cell(KaleidFeedStrToFloat, "0"));
    path.setDensity(cell(KaleidFeedStrToFloat, "100"));
    path.setStereo(cell(KaleidFeedStrToFloat, "100"));
    path.setGain(cell(GainVrekStrToFloat, "0"));
    path.setMix(1.0f);

    std::vector<float> left(frames), right(frames), out0(frames), out1(frames);
    for (int i = 0; i < frames; ++i)
    {
        left[i] = 0.5f * (float) std::sin(0.0628 * i);
        right[i] = 0.5f * (float) std::sin(0.0471 * i);
    }
    float* slots[8] = { out0.data(), out1.data() };
    KaleidaSignalPath::Block block;
    block.in0 = left.data();
    block.in1 = right.data();
    block.slots = slots;
    block.numFrames = frames;

    // Fill the histories and settle the glides before timing.
    for (int k = 0; k < (int) (kRate / frames); ++k)
        path.process(block);

    for (auto _ : state)
    {
        path.process(block);
        benchmark::DoNotOptimize(out0.data());
        benchmark::DoNotOptimize(out1.data());
        benchmark::ClobberMemory();
    }

    // Seconds of audio per second of processing.
    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(KaleidaSignalPathProcess)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
