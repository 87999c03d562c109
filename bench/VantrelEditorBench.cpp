// The Vantrel editor's cost on the message thread, under a display (xvfb-run):
// - VantrelEditorOpen: from createEditor to the first complete paint of the window.
// - VantrelEditorRunning: the share of one core that an open editor adds to the effect while
//   audio runs and both sources circle (the pad fed and repainted on every 50 ms tick), measured
//   as process CPU time over wall time with the editor open minus the same without it.

#include "EditorBenchSupport.h"
#include "Vantrel.h"
#include "VantrelParameters.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Vantrel Stereo";
    info.code = fourCharCode("ZQVS");
    return info;
}

void VantrelEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Vantrel effect(benchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(VantrelEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void VantrelEditorRunning(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    const auto makeEffect = [] {
        auto effect = std::make_unique<Vantrel>(benchInfo());
        // Both sources circle around their base points, well apart.
        effect->setParameterNotifyingHost(VantrelParam::circleAmplitude, 0.8f);
        effect->setParameterNotifyingHost(VantrelParam::circleFrequency, 0.6f);
        effect->setParameterNotifyingHost(VantrelParam::separation, 0.8f);
        return effect;
    };
    measureEditorCpu(state, makeEffect, Audio::paced);
}
BENCHMARK(VantrelEditorRunning)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
