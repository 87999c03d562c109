// The Tolvane editor's cost on the message thread, under a display (xvfb-run):
// - TolvaneEditorOpen: from createEditor to the first complete paint of the window.
// - TolvaneEditorIdle: the share of one core that an open, idle editor adds to the effect (the
//   engine's 50 ms timer, the refreshes and repaints), measured as process CPU time over wall
//   time with the editor open minus the same without it.

#include "Tolvane.h"

#include "EditorBenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Tolvane Stereo";
    info.code = fourCharCode("ZTos");
    return info;
}

void TolvaneEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Tolvane effect(benchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(TolvaneEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void TolvaneEditorIdle(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    measureEditorCpu(state, [] { return std::make_unique<Tolvane>(benchInfo()); }, Audio::preparedOnly);
}
BENCHMARK(TolvaneEditorIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
