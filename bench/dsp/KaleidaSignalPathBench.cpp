// The Kaleida signal path alone at 48 kHz, two inputs and two outputs, with factory preset 12:
// 1-ms fragments at full envelope (a new fragment every 24 samples per pair), starts spread over
// 680 ms of history. Its cells are read by the value families, as the factory table is.

#include "SignalPathBench.h"

#include "KaleidaValues.h"
#include "dsp/KaleidaSignalPath.h"

#include "engine/MyRandom.h"
#include "engine/UnityGainValues.h"

#include <cmath>
#include <vector>

namespace
{
using namespace dsp_bench;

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
    path.setGain(cell(UnityGainStrToFloat, "0"));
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

    // The histories fill and the glides settle before timing.
    timeBlocks(state, frames, [&] { path.process(block); });
}
} // namespace

BENCHMARK(KaleidaSignalPathProcess)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
