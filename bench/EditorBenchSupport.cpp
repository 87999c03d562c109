#include "EditorBenchSupport.h"

#include <dlfcn.h>
#include <sys/resource.h>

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
} // namespace

bool haveDisplay()
{
    tolerateXErrors();
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + 1e-6 * (double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_sec
           + 1e-6 * (double) usage.ru_stime.tv_usec;
}

double cpuPercentWhileRunning(double seconds)
{
    const double cpu0 = processCpuSeconds();
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    juce::MessageManager::getInstance()->runDispatchLoopUntil((int) (seconds * 1000.0));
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
    double effectOnly = 0.0, withEditor = 0.0;
    for (auto _ : state)
    {
        auto effect = makeEffect();
        std::unique_ptr<PacedAudio> pacedAudio;
        if (audio == Audio::paced)
            pacedAudio = std::make_unique<PacedAudio>(*effect);
        else
            effect->prepareToPlay(48000.0, 512);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300); // agitator thread up
        effectOnly = cpuPercentWhileRunning(seconds);

        std::unique_ptr<juce::AudioProcessorEditor> editor(effect->createEditorIfNeeded());
        showAndPaint(*editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        withEditor = cpuPercentWhileRunning(seconds);
        editor.reset();
    }
    state.counters["effect_cpu_pct"] = effectOnly;
    state.counters["with_editor_cpu_pct"] = withEditor;
    state.counters["editor_cpu_pct"] = withEditor - effectOnly;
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
