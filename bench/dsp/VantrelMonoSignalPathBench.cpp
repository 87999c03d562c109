// The Vantrel mono signal path alone at 48 kHz, one input spread over two outputs, with factory
// preset 5: the source circling at 100 Hz with a third of the full radius around (0, 0.27).
// The per-sample work does not depend on the settings.

#include "SignalPathBench.h"

#include "VantrelValues.h"
#include "dsp/VantrelMonoSignalPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using namespace dsp_bench;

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

    // In place: the input goes into channel 0 before every block.
    timeBlocks(state, frames, [&] {
        std::copy(input.begin(), input.end(), left.begin());
        path.process(channels, 2, frames, false);
    });
}
} // namespace

BENCHMARK(VantrelMonoSignalPathProcess)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
