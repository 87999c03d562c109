#include "EditorBenchSupport.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>

namespace juce
{
// JUCE's own blocking dispatch of one message or event, which MessageManager::runDispatchLoop
// runs; runDispatchLoopUntil instead polls, sleeping a millisecond between empty polls, which no
// host does and which wakes the message thread a thousand times a second.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace EditorBenchSupport
{
namespace
{
void tolerateXErrors()
{
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler")))
            set([](void*, void*) { return 0; });
}

struct MeasuredWindow
{
    double cpuPct = 0.0;
    double switchesPerSecond = 0.0;
};

MeasuredWindow measureWindow(double seconds)
{
    const long switches0 = processContextSwitches();
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    MeasuredWindow w;
    w.cpuPct = cpuPercentWhileRunning(seconds);
    const double wall = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
    w.switchesPerSecond = (double) (processContextSwitches() - switches0) / wall;
    return w;
}

std::unique_ptr<juce::AudioProcessorEditor> openSettledEditor(juce::AudioProcessor& effect, int settleMs)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
    showAndPaint(*editor);
    runMessageLoop(settleMs);
    return editor;
}
} // namespace

bool haveDisplay()
{
    tolerateXErrors();
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

double processCpuSeconds()
{
    // The scheduler's exact run time of all threads; getrusage's user and system times are split
    // from it by tick samples and kept from ever going back, which moves a window's difference by
    // tenths of a percent.
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1e-9 * (double) now.tv_nsec;
}

long processContextSwitches()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

void runMessageLoop(int milliseconds)
{
    // The timer's message at the deadline ends the last blocking wait.
    auto done = std::make_shared<bool>(false);
    juce::Timer::callAfterDelay(milliseconds, [done] { *done = true; });
    while (! *done)
        juce::dispatchNextMessageOnSystemQueue(false);
}

double cpuPercentWhileRunning(double seconds)
{
    const double cpu0 = processCpuSeconds();
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    runMessageLoop((int) (seconds * 1000.0));
    const double wall = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
    return 100.0 * (processCpuSeconds() - cpu0) / wall;
}

void showAndPaint(juce::Component& editor)
{
    editor.setTopLeftPosition(40, 40);
    editor.addToDesktop(0);
    editor.setVisible(true);
    if (auto* peer = editor.getPeer())
        peer->performAnyPendingRepaintsNow();
}

bool requireDisplay(benchmark::State& state)
{
    if (haveDisplay())
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

void measureEditorOpen(benchmark::State& state, juce::AudioProcessor& effect)
{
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

void measureEditorCpu(benchmark::State& state,
                      const std::function<std::unique_ptr<juce::AudioProcessor>()>& makeEffect,
                      Audio audio)
{
    const double seconds = (double) state.range(0);
    MeasuredWindow before, after, withEditor;
    for (auto _ : state)
    {
        auto effect = makeEffect();
        std::unique_ptr<PacedAudio> pacedAudio;
        if (audio == Audio::paced)
            pacedAudio = std::make_unique<PacedAudio>(*effect);
        else
            effect->prepareToPlay(48000.0, 512);
        runMessageLoop(300); // agitator thread up

        // What an editor's first opening in the process does once (libraries loaded and bound,
        // fonts and pictures cached, the display probed) happens here, out of every window.
        openSettledEditor(*effect, 300).reset();
        runMessageLoop(300);

        before = measureWindow(seconds / 2.0);
        auto editor = openSettledEditor(*effect, 1000);
        withEditor = measureWindow(seconds);
        editor.reset();
        runMessageLoop(300);
        after = measureWindow(seconds / 2.0);
    }
    const double effectOnly = (before.cpuPct + after.cpuPct) / 2.0;
    const double effectSwitches = (before.switchesPerSecond + after.switchesPerSecond) / 2.0;
    state.counters["effect_cpu_pct"] = effectOnly;
    state.counters["with_editor_cpu_pct"] = withEditor.cpuPct;
    state.counters["editor_cpu_pct"] = withEditor.cpuPct - effectOnly;
    state.counters["editor_switches_per_s"] = withEditor.switchesPerSecond - effectSwitches;
}

PacedAudio::PacedAudio(juce::AudioProcessor& e) : effect(e)
{
    effect.prepareToPlay(48000.0, 512);
    thread = std::thread([this] { run(); });
}

PacedAudio::~PacedAudio()
{
    running = false;
    thread.join();
    effect.releaseResources();
}

void PacedAudio::run()
{
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    juce::Random random(1);
    const double blockMs = 512.0 * 1000.0 / 48000.0;
    double next = juce::Time::getMillisecondCounterHiRes();
    while (running)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample(ch, i, 0.3f * (random.nextFloat() - 0.5f));
        {
            const juce::ScopedLock lock(effect.getCallbackLock());
            effect.processBlock(buffer, midi);
        }
        next += blockMs;
        const double wait = next - juce::Time::getMillisecondCounterHiRes();
        if (wait > 0.0)
            std::this_thread::sleep_for(std::chrono::microseconds((int64_t) (wait * 1000.0)));
    }
}
} // namespace EditorBenchSupport
