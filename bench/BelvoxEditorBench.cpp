// The Belvox editor's cost on the message thread, under a display (xvfb-run):
// - BelvoxEditorOpen: from createEditor to the first complete paint of the window.
// - BelvoxEditorWithAudio: the share of one core that an open editor adds while audio runs at the
//   pace of a 48 kHz device with 64 filters, so that the filter display redraws 64 bars at every
//   50 ms tick (the pad idle): process CPU time over wall time with the editor open, minus the
//   same without it.

#include "Belvox.h"
#include "BelvoxParameters.h"
#include "EditorBenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Belvox Stereo";
    info.code = fourCharCode("ZQFs");
    return info;
}

void BelvoxEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Belvox effect(benchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(BelvoxEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void BelvoxEditorWithAudio(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    const auto makeEffect = [] {
        auto effect = std::make_unique<Belvox>(benchInfo());
        // The most filters: 64 bars at every tick.
        effect->setParameterNotifyingHost(BelvoxParam::filterCount, 1.0f);
        return effect;
    };
    measureEditorCpu(state, makeEffect, Audio::paced);
}
BENCHMARK(BelvoxEditorWithAudio)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
