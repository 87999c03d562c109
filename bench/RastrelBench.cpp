// Rastrel processBlock at 48 kHz stereo on factory preset 9 (row 8): every preset costs the same,
// since the five combs always run.

#include "Rastrel.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;
constexpr int kFactoryRow = 8;

void RastrelProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Rastrel effect(deliverable("Zarq Vrek Stereo", fourCharCode("ZV5S")));
    effect.prepareToPlay(kRate, frames);
    // Recall the preset and let the glide arrive (InterSpeed 0: one step).
    effect.setIndexedParameter(RastrelParam::interSpeed, 0.0f);
    effect.setIndexedParameter(RastrelParam::preset, (float) kFactoryRow / 15.0f);
    effect.setNonRealtime(true); // the interpolation steps with the audio

    SineBlocks blocks(frames);

    // Let the recall arrive and fill the lines before timing.
    blocks.warmUp(effect, 2.0);
    effect.setNonRealtime(false);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(RastrelProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
