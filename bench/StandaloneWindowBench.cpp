// The standalone main window's cost on the message thread, under a display (xvfb-run) with a
// private JACK server (dummy driver, 48 kHz, 256 frames):
// - StandaloneWindowOpen: from the window's constructor (effect, device, settings, strip, editor)
//   to its first complete paint.
// - StandaloneIdle: the share of one core that the open window adds to the effect with its
//   device running and no file (the 50 ms strip refresh, the editor, the device callback),
//   measured as process CPU time over wall time, minus the same for the effect alone.
// Compare with TolvaneEditorOpen and TolvaneEditorIdle.

#include "EditorBenchSupport.h"
#include "HostAdapter.h"
#include "PrivateJackServer.h"
#include "StandaloneFilterWindow.h"
#include "StoredSettings.h"
#include "Tolvane.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace EditorBenchSupport;

AppIdentity tolvaneApp()
{
    AppIdentity identity;
    identity.displayName = "Zarq Tolvane Bench";
    identity.createEffect = [] {
        DeliverableInfo info;
        info.name = "Zarq Tolvane";
        info.code = fourCharCode("Tolv");
        info.format = DeliverableInfo::Format::standalone;
        return static_cast<juce::AudioProcessor*>(new HostAdapter<Tolvane>(info));
    };
    return identity;
}

/** A private JACK server and a settings file in a temp folder that selects it. */
class BenchSetting
{
public:
    BenchSetting() : server(48000, 256)
    {
        folder = juce::File::createTempFile("zarq-bench");
        folder.createDirectory();
        setenv("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
        auto jack = std::unique_ptr<juce::AudioIODeviceType>(juce::AudioIODeviceType::createAudioIODeviceType_JACK());
        for (int attempt = 0; attempt < 200 && ! ready; ++attempt)
        {
            jack->scanForDevices();
            ready = server.started() && ! jack->getDeviceNames(false).isEmpty();
            if (! ready)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        }
        StoredSettings::getInstance()->init(tolvaneApp().displayName);
        juce::XmlElement setup("DEVICESETUP");
        setup.setAttribute("deviceType", "JACK");
        setup.setAttribute("audioOutputDeviceName", "system");
        auto* settings = StoredSettings::getInstance()->getProps();
        settings->setValue("audioSetup", &setup);
        settings->saveIfNeeded();
    }

    ~BenchSetting()
    {
        StoredSettings::deleteInstance();
        folder.deleteRecursively();
    }

    bool ready = false;

private:
    zarqtest::PrivateJackServer server;
    juce::File folder;
};

std::unique_ptr<StandaloneFilterWindow> openWindow()
{
    auto window = std::make_unique<StandaloneFilterWindow>(tolvaneApp(), juce::Colours::lightgrey);
    if (auto* peer = window->getPeer())
        peer->performAnyPendingRepaintsNow();
    return window;
}

void StandaloneWindowOpen(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    BenchSetting setting;
    if (! setting.ready)
    {
        state.SkipWithError("needs jackd");
        return;
    }
    // The JACK client handshake alone (a scan and an open, as the window's device manager makes
    // them), to tell the window's own cost from the server's.
    double deviceMs = 0.0;
    for (auto _ : state)
    {
        auto window = openWindow();
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        const double t0 = juce::Time::getMillisecondCounterHiRes();
        {
            juce::AudioDeviceManager manager;
            auto setup = StoredSettings::getInstance()->getProps()->getXmlValue("audioSetup");
            manager.initialise(2, 2, setup.get(), true);
            deviceMs += juce::Time::getMillisecondCounterHiRes() - t0;
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        state.ResumeTiming();
    }
    state.counters["device_open_ms"] = deviceMs / (double) state.iterations();
}
BENCHMARK(StandaloneWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

void StandaloneIdle(benchmark::State& state)
{
    if (! requireDisplay(state))
        return;
    BenchSetting setting;
    if (! setting.ready)
    {
        state.SkipWithError("needs jackd");
        return;
    }
    const double seconds = (double) state.range(0);
    double effectOnly = 0.0, withWindow = 0.0;
    for (auto _ : state)
    {
        {
            std::unique_ptr<juce::AudioProcessor> effect(tolvaneApp().createEffect());
            effect->prepareToPlay(48000.0, 256);
            juce::MessageManager::getInstance()->runDispatchLoopUntil(300); // agitator thread up
            effectOnly = cpuPercentWhileRunning(seconds);
        }
        auto window = openWindow();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
        withWindow = cpuPercentWhileRunning(seconds);
    }
    state.counters["effect_cpu_pct"] = effectOnly;
    state.counters["with_window_cpu_pct"] = withWindow;
    state.counters["window_cpu_pct"] = withWindow - effectOnly;
}
BENCHMARK(StandaloneIdle)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
