// Vantrel mono processBlock at 48 kHz, mono in and stereo out, on factory row 5: the source
// circling at 100 Hz with a third of the full radius (every row costs about the same: the
// per-sample work does not depend on the settings).

#include "VantrelFactoryPresets.h"
#include "VantrelMono.h"

#include "EffectBlockBench.h"

namespace
{
using namespace effect_bench;

void VantrelMonoProcessBlock(benchmark::State& state)
{
    const int frames = (int) state.range(0);
    VantrelMono effect(deliverable("Zarq Vantrel Mono", fourCharCode("VanM")));
    effect.prepareToPlay(kRate, frames);

    const auto row = VantrelFactoryPresets::readRow(5);
    for (int k = 0; k < 7; ++k)
        effect.setIndexedParameter(VantrelMonoParam::amplitudeVariation + k, row.sound[k]);
    effect.setIndexedParameter(VantrelMonoParam::gain, row.gain);

    SineBlocks blocks(frames);

    // A second of audio before timing: the source glides to its place.
    blocks.warmUp(effect, 1.0);

    blocks.time(state, effect);
}
} // namespace

BENCHMARK(VantrelMonoProcessBlock)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
