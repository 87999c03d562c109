// Lumeria mono processBlock at 48 kHz on factory preset 10: band-reject from 77 to 5626 Hz at
// +12 dB (every preset costs the same: per sample eight second-order sections, eight one-poles
// and the smoothers, whatever the settings) - half of Lumeria's work.

#include "LumeriaMono.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

void LumeriaMonoProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    LumeriaMono effect(deliverable("Zarq Lumeria", fourCharCode("ZQLU")));
    effect.prepareToPlay(kRate, frames);

    effect.setIndexedParameter(LumeriaMonoParam::interSpeed, 0.0f); // the recall arrives at the first step
    effect.setIndexedParameter(LumeriaMonoParam::preset, 10.0f / 15.0f);
    effect.interpolTask();

    SineBlocks blocks(frames); // the effect runs channel 0 of it

    // A second of audio before timing: the rows glide to their places.
    blocks.warmUp(effect, 1.0);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(LumeriaMonoProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
