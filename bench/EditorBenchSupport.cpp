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
} // namespace EditorBenchSupport
