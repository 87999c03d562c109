// Vantrel processBlock at 48 kHz stereo on factory row 5: both sources circling at 100 Hz with
// a third of the full radius (every row costs about the same: the per-sample work does not depend
// on the settings).

#include "Vantrel.h"
#include "VantrelFactoryPresets.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

void VantrelProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    Vantrel effect(deliverable("Zarq Vantrel Stereo", fourCharCode("ZQVS")));
    effect.prepareToPlay(kRate, frames);

    const auto row = VantrelFactoryPresets::readRow(5);
    for (int k = 0; k < 9; ++k)
        effect.setIndexedParameter(VantrelParam::amplitudeVariation + k, row.sound[k]);
    effect.setIndexedParameter(VantrelParam::gain, row.gain);

    SineBlocks blocks(frames);

    // A second of audio before timing: the sources glide to their places.
    blocks.warmUp(effect, 1.0);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(VantrelProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
