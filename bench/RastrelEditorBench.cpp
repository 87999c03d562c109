// The Rastrel editor's cost on the message thread, under a display (xvfb-run):
// - RastrelEditorOpen: from createEditor to the first complete paint of the window.
// - RastrelEditorIdle: the share of one core that an open editor adds to the effect while audio
//   runs (the engine's 50 ms timer: refreshes, the level meter, the spectrum and its curve),
//   measured as process CPU time over wall time with the editor open minus the same without it.
//   The audio runs at its real-time pace on its own thread in both measurements.

#include "EditorBenchSupport.h"
#include "Rastrel.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Vrek Stereo";
    info.code = fourCharCode("ZV5S");
    return info;
}

void RastrelEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Rastrel effect(benchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(RastrelEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void RastrelEditorIdle(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    measureEditorCpu(state, [] { return std::make_unique<Rastrel>(benchInfo()); }, Audio::paced);
}
BENCHMARK(RastrelEditorIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
