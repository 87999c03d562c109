// Belvox processBlock at 48 kHz stereo: factory preset 9 (36 filters per channel over the whole
// range, the heaviest of the factory table) and the largest bank, 64 filters per channel.

#include "Belvox.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

/** Arguments: frames per block, then the factory row (0..15), or -1 for 64 filters per channel. */
void BelvoxProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    const int row = (int) state.range(1);
    Belvox effect(deliverable("Zarq Belvox Stereo", fourCharCode("ZQFs")));
    effect.prepareToPlay(kRate, frames);

    namespace P = BelvoxParam;
    effect.setIndexedParameter(P::interSpeed, 0.0f); // the recall arrives at the first step
    effect.setIndexedParameter(P::preset, row >= 0 ? (float) row / 15.0f : 0.0f);
    effect.interpolTask();
    if (row < 0)
        effect.setIndexedParameter(P::filterCount, 1.0f);

    SineBlocks blocks(frames);

    // Let the filters ring up before timing.
    blocks.warmUp(effect, 1.0);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(BelvoxProcessBlock)
    ->ArgNames({ "frames", "row" })
    ->Args({ 64, 8 })
    ->Args({ 512, 8 })
    ->Args({ 64, -1 })
    ->Args({ 512, -1 })
    ->Unit(benchmark::kMicrosecond);
