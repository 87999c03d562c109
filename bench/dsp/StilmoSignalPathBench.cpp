// The Stilmo signal path alone at 48 kHz, held, with all 128 voices playing, a stereo input into
// two outputs (only the two wet sums a stereo layout writes are formed):
//   preset 12: the other values of factory preset 12 (Begin = End at 11.0 s, past the end of the
//              capture, so every voice keeps fading in, out and restarting at a new place; Pitch
//              +15, Pitch Offset 0.1 %, Random Dur 0, Stereo 100 %, Gain -15 dB);
//   spread:    those of preset 2 (Begin 0.1 s, End 7 s, Random Dur 60 ms): the voices read all
//              over the capture, so their reads miss the caches.

#include "StilmoValues.h"
#include "dsp/StilmoSignalPath.h"

#include "engine/MyNumeric.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

float read(float (*f)(char*, float*), const char* text)
{
    char copy[kMaxValueText] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    return f(copy, nullptr);
}

enum Scenario
{
    preset12,
    spread
};

void StilmoHeldVoices(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    const auto scenario = (Scenario) state.range(1);
    SharedRandom random(12);
    StilmoSignalPath path(random, 2, false);
    path.prepare(kRate);

    StilmoControls controls;
    const ValueContext context { (float) kRate, path.captureLength() };
    const auto time = [&](const char* text) {
        char copy[kMaxValueText] = {};
        std::strncpy(copy, text, sizeof(copy) - 1);
        return stilmo::PointeurStrToFloat(copy, nullptr, context);
    };
    if (scenario == preset12)
    {
        controls.begin = time("11.0");
        controls.end = time("11.0");
        controls.pitch = read(stilmo::PitchStrToFloat, "  15");
        controls.pitchOffset = read(stilmo::PitchOffsetStrToFloat, "  .1");
        controls.randomDur = read(stilmo::RandomDurStrToFloat, "   0");
    }
    else
    {
        controls.begin = time("0.10");
        controls.end = time(" 7.0");
        controls.pitch = read(stilmo::PitchStrToFloat, "   0");
        controls.pitchOffset = 0.0f;
        controls.randomDur = read(stilmo::RandomDurStrToFloat, "  60");
    }
    controls.randomPitch = 0.0f;
    controls.loops = 1.0f;
    controls.stereo = read(stilmo::StereoStrToFloat, " 100");
    controls.gain = read(stilmo::GainStrToFloat, " -15");

    std::vector<float> inL((size_t) frames), inR((size_t) frames), outL((size_t) frames), outR((size_t) frames);
    float* slots[StilmoSignalPath::numSlots] = { outL.data(), outR.data() };
    StilmoSignalPath::Block block;
    block.left = inL.data();
    block.right = inR.data();
    block.slots = slots;
    block.numFrames = frames;
    block.outputs = 2;

    // Record a whole capture of sound, then hold it and let the fades finish.
    long n = 0;
    const auto feed = [&] {
        for (int i = 0; i < frames; ++i, ++n)
        {
            inL[(size_t) i] = 0.5f * (float) std::sin(0.0313 * (double) n);
            inR[(size_t) i] = 0.5f * (float) std::sin(0.0419 * (double) n);
        }
        path.process(block, controls);
    };
    while (n < path.captureLength())
        feed();
    controls.hold = true;
    for (int k = 0; k < (int) (kRate / frames); ++k)
        feed();

    for (auto _ : state)
    {
        path.process(block, controls);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }

    state.counters["voices"] = path.voices().sounding();
    // Seconds of audio per second of processing.
    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(StilmoHeldVoices)
    ->ArgNames({ "frames", "scenario" })
    ->ArgsProduct({ { 64, 512 }, { preset12, spread } })
    ->Unit(benchmark::kMicrosecond);
