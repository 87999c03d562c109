#pragma once

// What the editor benchmarks share: a display check that tolerates a bare X server, the process's
// CPU share while the message loop runs, an editor shown on the desktop and painted, and audio
// through an effect at its real-time pace on its own thread.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <memory>
#include <sys/resource.h>
#include <thread>

namespace editorbench
{
/** Without a window manager the X server reports protocol errors that Xlib's default handler
    turns into exit(); a host would have installed a tolerant handler. True with a display. */
inline bool haveDisplay()
{
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler")))
            set([](void*, void*) { return 0; });
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** Process CPU time (all threads), seconds. */
inline double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + 1e-6 * (double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_sec
           + 1e-6 * (double) usage.ru_stime.tv_usec;
}

/** Runs the message loop for `seconds` and returns the CPU used meanwhile, in % of one core. */
inline double cpuPercentWhileRunning(double seconds)
{
    const double cpu0 = processCpuSeconds();
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    juce::MessageManager::getInstance()->runDispatchLoopUntil((int) (seconds * 1000.0));
    const double wall = (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0;
    return 100.0 * (processCpuSeconds() - cpu0) / wall;
}

/** The effect's editor on the desktop, painted once. */
inline std::unique_ptr<juce::AudioProcessorEditor> showEditor(juce::AudioProcessor& effect)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(effect.createEditorIfNeeded());
    editor->setTopLeftPosition(40, 40);
    editor->addToDesktop(0);
    editor->setVisible(true);
    if (auto* peer = editor->getPeer())
        peer->performAnyPendingRepaintsNow();
    return editor;
}

/** Noise through the effect in 512-frame stereo blocks at the pace of 48 kHz, on its own thread
    (the effect is prepared by the caller). */
class PacedAudio
{
public:
    explicit PacedAudio(juce::AudioProcessor& e) : effect(e) { thread = std::thread([this] { run(); }); }
    ~PacedAudio()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        juce::Random random(3);
        const double blockMs = 512.0 * 1000.0 / 48000.0;
        double next = juce::Time::getMillisecondCounterHiRes();
        while (running)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(ch, i, 0.2f * (random.nextFloat() - 0.5f));
            {
                const juce::ScopedLock lock(effect.getCallbackLock());
                effect.processBlock(buffer, midi);
            }
            next += blockMs;
            const double wait = next - juce::Time::getMillisecondCounterHiRes();
            if (wait > 0.0)
                std::this_thread::sleep_for(std::chrono::microseconds((int) (wait * 1000.0)));
        }
    }

    juce::AudioProcessor& effect;
    std::atomic<bool> running { true };
    std::thread thread;
};
} // namespace editorbench
