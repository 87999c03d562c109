// Tolvane processBlock at 48 kHz stereo with the heaviest settings: both voices transposing apart
// at full gain, full feedback, periodic and random modulation, short window, pitch detector on.

#include "Tolvane.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

void TolvaneProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Tolvane effect(deliverable("Zarq Tolvane Stereo", fourCharCode("ZTos")));
    effect.prepareToPlay(kRate, frames);

    namespace P = TolvaneParam;
    for (int i : { P::feedback, P::periodicAmplitude, P::randomAmplitude, P::pitchDetector, P::gain1, P::gain2,
                   P::direct })
        effect.setIndexedParameter(i, 1.0f);
    effect.setIndexedParameter(P::transposeDifference, 0.8f);
    effect.setIndexedParameter(P::periodicFrequency, 0.5f);
    effect.setIndexedParameter(P::randomFrequency, 0.5f);
    effect.setIndexedParameter(P::window, 0.2f);

    SineBlocks blocks(frames);

    // Fill the loop before timing.
    blocks.warmUp(effect, 1.0);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(TolvaneProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
