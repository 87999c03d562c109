// The Rastrel editor's cost on the message thread, under a display (xvfb-run):
// - RastrelEditorOpen: from createEditor to the first complete paint of the window.
// - RastrelEditorIdle: the share of one core that an open editor adds to the effect while audio
//   runs (the engine's 50 ms timer: refreshes, the level meter, the spectrum and its curve),
//   measured as process CPU time over wall time with the editor open minus the same without it.
//   The audio runs at its real-time pace on its own thread in both measurements.

#include "EditorBenchSupport.h"
#include "Rastrel.h"
#include "RastrelEditor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <dlfcn.h>
#include <sys/resource.h>
#include <thread>

namespace
{
DeliverableInfo benchInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Vrek Stereo";
    info.code = fourCharCode("ZV5S");
    return info;
}

/** Without a window manager the X server reports protocol errors that Xlib's default handler
    turns into exit(); a host would have installed a tolerant handler. */
void tolerateXErrors()
{
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler")))
            set([](void*, void*) { return 0; });
}

bool haveDisplay()
{
    tolerateXErrors();
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** Process CPU time (all threads), seconds. */
double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + 1e-6 * (double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_sec
           + 1e-6 * (double) usage.ru_stime.tv_usec;
}

/** Runs the message loop for `seconds` and returns the CPU used meanwhile, in % of one core. */
double cpuPercentWhileIdle(double seconds)
{
    const double cpu0 = processCpuSeconds();
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    juce::MessageManager::getInstance()->runDispatchLoopUntil((int) (seconds * 1000.0));
    const double wall = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
    return 100.0 * (processCpuSeconds() - cpu0) / wall;
}

std::unique_ptr<juce::AudioProcessorEditor> showEditor(Rastrel& effect)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
    editor->setTopLeftPosition(40, 40);
    editor->addToDesktop(0);
    editor->setVisible(true);
    if (auto* peer = editor->getPeer())
        peer->performAnyPendingRepaintsNow();
    return editor;
}

void RastrelEditorOpen(benchmark::State& state)
{
    if (! haveDisplay())
    {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Rastrel effect(benchInfo());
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
BENCHMARK(RastrelEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

void RastrelEditorIdle(benchmark::State& state)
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
        Rastrel effect(benchInfo());
        EditorBenchSupport::PacedAudio audio(effect);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300); // agitator thread up
        effectOnly = cpuPercentWhileIdle(seconds);

        auto editor = showEditor(effect);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        withEditor = cpuPercentWhileIdle(seconds);
        editor.reset();
    }
    state.counters["effect_cpu_pct"] = effectOnly;
    state.counters["with_editor_cpu_pct"] = withEditor;
    state.counters["editor_cpu_pct"] = withEditor - effectOnly;
}
BENCHMARK(RastrelEditorIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
