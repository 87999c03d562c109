// The Stilmo signal path alone at 48 kHz, held, with all 128 voices playing: the other values of
// factory preset 12 (Begin = End at 11.0 s, past the end of the capture, so every voice keeps
// fading in, out and restarting at a new place; Pitch +15, Pitch Offset 0.1 %, Random Dur 0,
// Stereo 100 %, Gain -15 dB), a stereo input into two outputs. Only the two wet sums a stereo
// layout writes are formed.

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

void StilmoHeldVoices(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    SharedRandom random(12);
    StilmoSignalPath path(random, 2, false);
    path.prepare(kRate);

    StilmoControls controls;
    char eleven[] = "11.0";
    const float place = stilmo::PointeurStrToFloat(eleven, nullptr, ValueContext { (float) kRate, path.captureLength() });
    controls.begin = place;
    controls.end = place;
    controls.pitch = read(stilmo::PitchStrToFloat, "  15");
    controls.pitchOffset = read(stilmo::PitchOffsetStrToFloat, "  .1");
    controls.randomPitch = 0.0f;
    controls.randomDur = read(stilmo::RandomDurStrToFloat, "   0");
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

BENCHMARK(StilmoHeldVoices)->ArgName("frames")->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
