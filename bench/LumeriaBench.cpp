// Lumeria processBlock at 48 kHz stereo on factory preset 10: both channels band-reject from 77 to
// 5626 Hz at +12 dB (every preset costs the same: per channel and sample eight second-order
// sections, eight one-poles and the smoothers, whatever the settings).

#include "Lumeria.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

void LumeriaProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Lumeria effect(deliverable("Zarq Lumeria Stereo", fourCharCode("ZLus")));
    effect.prepareToPlay(kRate, frames);

    effect.setIndexedParameter(LumeriaParam::interSpeed, 0.0f); // the recall arrives at the first step
    effect.setIndexedParameter(LumeriaParam::preset, 10.0f / 15.0f);
    effect.interpolTask();

    SineBlocks blocks(frames);

    // A second of audio before timing: the rows glide to their places.
    blocks.warmUp(effect, 1.0);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(LumeriaProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
