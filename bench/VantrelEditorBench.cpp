// The Vantrel editor's cost on the message thread, under a display (xvfb-run):
// - VantrelEditorOpen: from createEditor to the first complete paint of the window.
// - VantrelEditorRunning: the share of one core that an open editor adds to the effect while
//   audio runs and both sources circle (the pad fed and repainted on every 50 ms tick), measured
//   as process CPU time over wall time with the editor open minus the same without it.

#include "EditorBenchSupport.h"
#include "Vantrel.h"
#include "VantrelEditor.h"
#include "VantrelParameters.h"

#include <benchmark/benchmark.h>

namespace
{
DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Vantrel Stereo";
    info.code = fourCharCode("ZQVS");
    return info;
}

void VantrelEditorOpen(benchmark::State& state)
{
    if (! EditorBenchSupport::haveDisplay())
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Vantrel effect(benchInfo());
    effect.prepareToPlay(48000.0, 512);
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
        EditorBenchSupport::showAndPaint(*editor);
        benchmark::DoNotOptimize(editor.get());
        state.PauseTiming();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        state.ResumeTiming();
    }
}
BENCHMARK(VantrelEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void VantrelEditorRunning(benchmark::State& state)
{
    if (! EditorBenchSupport::haveDisplay())
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    const double seconds = (double) state.range(0);
    double effectOnly = 0.0, withEditor = 0.0;
    for (auto _ : state)
    {
        Vantrel effect(benchInfo());
        // Both sources circle around their base points, well apart.
        effect.setParameterNotifyingHost(VantrelParam::circleAmplitude, 0.8f);
        effect.setParameterNotifyingHost(VantrelParam::circleFrequency, 0.6f);
        effect.setParameterNotifyingHost(VantrelParam::separation, 0.8f);
        EditorBenchSupport::PacedAudio audio(effect);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300); // agitator thread up
        effectOnly = EditorBenchSupport::cpuPercentWhileRunning(seconds);

        std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
        EditorBenchSupport::showAndPaint(*editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        withEditor = EditorBenchSupport::cpuPercentWhileRunning(seconds);
        editor.reset();
    }
    state.counters["effect_cpu_pct"] = effectOnly;
    state.counters["with_editor_cpu_pct"] = withEditor;
    state.counters["editor_cpu_pct"] = withEditor - effectOnly;
}
BENCHMARK(VantrelEditorRunning)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
