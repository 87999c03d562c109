// The Lumeria mono editor's cost on the message thread, under a display (xvfb-run):
// - LumeriaMonoEditorOpen: from createEditor to the first complete paint of the window.
// - LumeriaMonoEditorIdle: the share of one core that an open editor adds to the effect while
//   audio runs and nothing moves (every 50 ms refresh still sets every widget from its value).
// - LumeriaMonoEditorAgitated: the same while agitation moves the band on every step (the pad,
//   the edge sliders, their labels and the band view repainted).
// Measured as process CPU time over wall time with the editor open minus the same without it.

#include "EditorBenchSupport.h"
#include "LumeriaMono.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo lumeriaMonoBenchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Lumeria Mono";
    info.code = fourCharCode("LuMo");
    return info;
}

void LumeriaMonoEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    LumeriaMono effect(lumeriaMonoBenchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(LumeriaMonoEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void LumeriaMonoEditorIdle(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    measureEditorCpu(state, [] { return std::make_unique<LumeriaMono>(lumeriaMonoBenchInfo()); }, Audio::paced);
}
BENCHMARK(LumeriaMonoEditorIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

void LumeriaMonoEditorAgitated(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    const auto makeEffect = [] {
        using namespace LumeriaMonoParam;
        auto effect = std::make_unique<LumeriaMono>(lumeriaMonoBenchInfo());
        effect->setParameterNotifyingHost(centerAgit, effect->getIndexedParameterValueFromText(centerAgit, "1 on"));
        effect->setParameterNotifyingHost(agitation1Ampl, 0.8f);
        effect->setParameterNotifyingHost(agitation1Speed, 0.6f);
        effect->setParameterNotifyingHost(agitation, 1.0f);
        return effect;
    };
    measureEditorCpu(state, makeEffect, Audio::paced);
}
BENCHMARK(LumeriaMonoEditorAgitated)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
