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
