// The Lumeria editor's cost on the message thread, under a display (xvfb-run):
// - LumeriaEditorOpen: from createEditor to the first complete paint of the window.
// - LumeriaEditorIdle: the share of one core that an open editor adds to the effect while audio
//   runs and no parameter moves, measured as process CPU time over wall time with the editor open
//   minus the same without it (EditorBenchSupport::measureEditorCpu). Nothing changes, so no
//   refresh runs and nothing repaints: what remains is the wake-ups of the window's own repaint
//   timer, which every editor pays alike.

#include "EditorBenchSupport.h"
#include "Lumeria.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo lumeriaBenchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Lumeria Stereo";
    info.code = fourCharCode("ZLus");
    return info;
}

void LumeriaEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Lumeria effect(lumeriaBenchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(LumeriaEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void LumeriaEditorIdle(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    const auto makeEffect = [] { return std::make_unique<Lumeria>(lumeriaBenchInfo()); };
    measureEditorCpu(state, makeEffect, Audio::paced);
}
BENCHMARK(LumeriaEditorIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
