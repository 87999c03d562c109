// The Stilmo editor's cost on the message thread, under a display (xvfb-run):
// - StilmoEditorOpen: from createEditor to the first complete paint of the window.
// - StilmoEditorWithAudio: the share of one core that an open editor adds while the effect
//   records audio at the pace of a 48 kHz device, so that the waveform view redraws its
//   1024-point envelope at every 50 ms tick: process CPU time over wall time with the editor
//   open, minus the same without it.

#include "Stilmo.h"
#include "EditorBenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

DeliverableInfo stilmoEditorBenchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Stilmo Stereo";
    info.code = fourCharCode("ZSms");
    return info;
}

void StilmoEditorOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    Stilmo effect(stilmoEditorBenchInfo());
    measureEditorOpen(state, effect);
}
BENCHMARK(StilmoEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void StilmoEditorWithAudio(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    // Recording (not held): the envelope moves at every tick.
    const auto makeEffect = [] { return std::make_unique<Stilmo>(stilmoEditorBenchInfo()); };
    measureEditorCpu(state, makeEffect, Audio::paced);
}
BENCHMARK(StilmoEditorWithAudio)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
