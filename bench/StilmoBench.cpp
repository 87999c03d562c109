// Stilmo processBlock at 48 kHz stereo, held, with all 128 voices (Nr of loops 1.0) and factory
// preset 12's other values: a loop of some 4 s, voices 15 semitones up with a spread of offsets
// and no random lengths; the voice sum formed for the two outputs the layout writes.

#include "Stilmo.h"
#include "StilmoFactoryPresets.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

void StilmoHeldProcessBlock(benchmark::State& state)
{
    namespace P = StilmoParam;
    const int frames = (int) state.range(0);
    Stilmo effect(deliverable("Zarq Stilmo Stereo", fourCharCode("ZSms")));
    effect.setAudioRandomSeed(1);
    effect.prepareToPlay(kRate, frames);

    const auto row = StilmoFactoryPresets::readRow(12);
    effect.setIndexedParameter(P::begin, row.begin);
    effect.setIndexedParameter(P::end, row.end);
    effect.setIndexedParameter(P::pitch, row.pitch);
    effect.setIndexedParameter(P::pitchOffset, row.pitchOffset);
    effect.setIndexedParameter(P::randomPitch, row.randomPitch);
    effect.setIndexedParameter(P::randomDur, row.randomDur);
    effect.setIndexedParameter(P::stereo, row.stereo);
    effect.setIndexedParameter(P::gain, row.gain);
    effect.setIndexedParameter(P::loops, 1.0f);

    SineBlocks blocks(frames);
    // Twelve seconds recorded fill the capture; then the hold and its fades.
    blocks.warmUp(effect, 12.0);
    effect.setIndexedParameter(P::hold, 1.0f);
    blocks.warmUp(effect, 0.5);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(StilmoHeldProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
