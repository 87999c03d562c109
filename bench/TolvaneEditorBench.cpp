// The Tolvane editor's cost on the message thread, under a display (xvfb-run):
// - TolvaneEditorOpen: from createEditor to the first complete paint of the window.
// - TolvaneEditorIdle: the share of one core that an open, idle editor adds to the effect (the
//   engine's 50 ms timer, the refreshes and repaints), measured as process CPU time over wall
//   time with the editor open minus the same without it.

#include "Tolvane.h"
#include "TolvaneEditor.h"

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

std::unique_ptr<juce::AudioProcessorEditor> showEditor(Tolvane& effect)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
    EditorBenchSupport::showAndPaint(*editor);
    return editor;
}

void TolvaneEditorOpen(benchmark::State& state)
{
    if (! haveDisplay())
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Tolvane effect(benchInfo());
    effect.prepareToPlay(48000.0, 512);
    for (auto _ : state)
    {
        auto editor = showEditor(effect);
        benchmark::DoNotOptimize(editor.get());
        state.PauseTiming();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        state.ResumeTiming();
    }
}
BENCHMARK(TolvaneEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void TolvaneEditorIdle(benchmark::State& state)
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
        Tolvane effect(benchInfo());
        effect.prepareToPlay(48000.0, 512);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300); // agitator thread up
        effectOnly = cpuPercentWhileRunning(seconds);

        auto editor = showEditor(effect);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        withEditor = cpuPercentWhileRunning(seconds);
        editor.reset();
    }
    state.counters["effect_cpu_pct"] = effectOnly;
    state.counters["with_editor_cpu_pct"] = withEditor;
    state.counters["editor_cpu_pct"] = withEditor - effectOnly;
}
BENCHMARK(TolvaneEditorIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
