// The Vantrel mono signal path alone at 48 kHz, one input spread over two outputs, with factory
// preset 5: the source circling at 100 Hz with a third of the full radius around (0, 0.27).
// The per-sample work does not depend on the settings; its cells are read by the value families,
// as the factory table is.

#include "VantrelValues.h"
#include "dsp/VantrelMonoSignalPath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

void VantrelMonoSignalPathProcess(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    VantrelMonoSignalPath path;
    path.prepare(kRate, 2);

    path.setXPos(cell(PosVantrelStrToFloat, "0"));
    path.setYPos(cell(PosVantrelStrToFloat, ".27"));
    path.setAmplitudeVariation(cell(VarVantrelStrToFloat, "15"));
    path.setVantrelVariation(cell(VarVantrelStrToFloat, "35"));
    path.setFollowingTime(cell(SpeedVantrelStrToFloat, "1"));
    path.setCircleAmplitude(cell(VarVantrelStrToFloat, "33"));
    path.setCircleFrequency(cell(HzVantrelStrToFloat, "100"));
    path.setGain(cell(GainVantrelStrToFloat, "0"));
    path.setMix(1.0f);

    std::vector<float> input((size_t) frames), left((size_t) frames), right((size_t) frames);
    for (int i = 0; i < frames; ++i)
        input[(size_t) i] = 0.5f * (float) std::sin(0.0628 * i);
    float* channels[] = { left.data(), right.data() };

    // A second of audio before timing: the line fills, the source glides to its circle.
    for (int k = 0; k < (int) (kRate / frames); ++k)
    {
        left = input;
        path.process(channels, 2, frames, false);
    }

    for (auto _ : state)
    {
        std::copy(input.begin(), input.end(), left.begin());
        path.process(channels, 2, frames, false);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
        benchmark::ClobberMemory();
    }

    // Seconds of audio per second of processing.
    state.counters["x_real_time"] =
        benchmark::Counter((double) state.iterations() * frames / kRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(VantrelMonoSignalPathProcess)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
