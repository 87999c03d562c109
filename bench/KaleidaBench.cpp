// Kaleida processBlock at 48 kHz stereo on factory preset 12: 1-ms fragments at full envelope, so
// each pair starts a fragment about every 22 samples, read from anywhere in the 680 ms behind the
// write head (the heaviest row: the most hand-overs and random draws per second).

#include "Kaleida.h"
#include "KaleidaFactoryPresets.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

void KaleidaProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Kaleida effect(deliverable("Zarq Kaleida Stereo", fourCharCode("ZKLS")));
    effect.setAudioRandomSeed(1);
    effect.prepareToPlay(kRate, frames);

    const auto row = KaleidaFactoryPresets::readRow(12);
    for (int k = 0; k < 9; ++k)
        effect.setIndexedParameter(KaleidaParam::fragment + k, row.sound[k]);
    effect.setIndexedParameter(KaleidaParam::gain, row.gain);

    SineBlocks blocks(frames);

    // A second of audio before timing: the history fills, mix and gain glide to their values.
    blocks.warmUp(effect, 1.0);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(KaleidaProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
