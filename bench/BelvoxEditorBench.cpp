// The Belvox editor's cost on the message thread, under a display (xvfb-run):
// - BelvoxEditorOpen: from createEditor to the first complete paint of the window.
// - BelvoxEditorWithAudio: the share of one core that an open editor adds while audio runs at the
//   pace of a 48 kHz device with 64 filters, so that the filter display redraws 64 bars at every
//   50 ms tick (the pad idle): process CPU time over wall time with the editor open, minus the
//   same without it.

#include "Belvox.h"
#include "BelvoxEditor.h"
#include "BelvoxParameters.h"
#include "EditorBenchSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <thread>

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
    if (! haveDisplay())
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Belvox effect(benchInfo());
    effect.prepareToPlay(48000.0, 512);
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
        showAndPaint(*editor);
        benchmark::DoNotOptimize(editor.get());
        state.PauseTiming();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        state.ResumeTiming();
    }
}
BENCHMARK(BelvoxEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void BelvoxEditorWithAudio(benchmark::State& state)
{
    if (! haveDisplay())
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    const double seconds = (double) state.range(0);
    double effectOnly = 0.0, withEditor = 0.0;
    for (auto _ : state)
    {
        Belvox effect(benchInfo());
        // The most filters: 64 bars at every tick.
        effect.setParameterNotifyingHost(BelvoxParam::filterCount, 1.0f);
        EditorBenchSupport::PacedAudio audio(effect);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300); // agitator thread up
        effectOnly = cpuPercentWhileRunning(seconds);

        std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
        showAndPaint(*editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        withEditor = cpuPercentWhileRunning(seconds);
        editor.reset();
    }
    state.counters["effect_cpu_pct"] = effectOnly;
    state.counters["with_editor_cpu_pct"] = withEditor;
    state.counters["editor_cpu_pct"] = withEditor - effectOnly;
}
BENCHMARK(BelvoxEditorWithAudio)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
