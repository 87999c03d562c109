/*
 * Runs the real standalone window against one private JACK server shared by the suite, with HOME
 * and XDG_CONFIG_HOME moved into a temp folder for each test. SetUpTestSuite starts the server and
 * polls until JACK lists a device. SetUp then skips or fails when that did not happen, swaps the
 * environment and drops the settings singleton. A test seeds the stored JACK setup through
 * settings(), calls openWindow() to save it and wait until the device plays, and calls
 * closeWindow() to delete the window and the holder and read back the written file. Meanwhile
 * ModalCloser dismisses each modal box on a timer and records what it showed.
 */
#include "AppWindowFixture.h"

#include "HostAdapter.h"
#include "MessageLoop.h"
#include "SettingsFileSave.h"
#include "StoredSettings.h"
#include "TestEffect.h"
#include "TolerantXErrors.h"
#include "Tolvane.h"

#include <cstdlib>

namespace zarqtest
{
// Static, so every test of the suite shares them; they are set in SetUpTestSuite and cleared in
// TearDownTestSuite.
std::unique_ptr<PrivateJackServer> AppWindowTest::server;
bool AppWindowTest::serverReady = false;

ModalCloser::ModalCloser(int a) : answer(a)
{
    // Ticks every 20 ms on the message thread, so with maxTicksOpen at 500 a box held open by
    // mayClose still closes after about 10 s.
    startTimer(20);
}

ModalCloser::~ModalCloser()
{
    stopTimer();
}

void ModalCloser::timerCallback()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (modal == nullptr)
        return;
    // A different modal component restarts the count, so time spent waiting on one box never
    // shortens the next one's wait.
    if (modal != waitingFor)
    {
        waitingFor = modal;
        ticksOpen = 0;
    }
    // Because of short-circuiting, the tick count rises only when mayClose is set and refuses; the
    // box closes once it agrees or the count reaches maxTicksOpen.
    if (mayClose != nullptr && ! mayClose(*modal) && ++ticksOpen < maxTicksOpen)
        return;
    waitingFor = nullptr;
    if (auto* alert = dynamic_cast<juce::AlertWindow*>(modal))
    {
        const auto title = alert->getName();
        // Keeps only what follows "title. " in the description: title "Error" with "Error. No
        // device" gives "No device", and a description without that prefix gives an empty text.
        shown.push_back({ title, alert->getDescription().fromFirstOccurrenceOf(title + ". ", false, false) });
        alert->exitModalState(answer);
    }
    else if (auto* dialog = dynamic_cast<juce::DialogWindow*>(modal))
    {
        shown.push_back({ dialog->getName(), {} });
        if (whileOptionsOpen != nullptr && dialog->getContentComponent() != nullptr)
            whileOptionsOpen(*dialog->getContentComponent());
        dialog->exitModalState(0);
    }
    else if (auto* window = dynamic_cast<juce::TopLevelWindow*>(modal))
    {
        // AlertWindow and DialogWindow both derive from TopLevelWindow, so this catch-all must be
        // tested last or it would swallow them.
        shown.push_back({ window->getName(), {} });
        window->exitModalState(0);
    }
}

void AppWindowTest::SetUpTestSuite()
{
    // No server is started here, and SetUp skips every test in this case.
    if (sanitizerTree)
        return;
    server = std::make_unique<PrivateJackServer>(rate, period);
    if (! server->started())
        return;
    // Wait until the server takes clients.
    auto jack = std::unique_ptr<juce::AudioIODeviceType>(juce::AudioIODeviceType::createAudioIODeviceType_JACK());
    // On timeout serverReady stays false, so SetUp fails the test instead of skipping it.
    serverReady = runMessageLoopUntil([&] {
        jack->scanForDevices();
        return ! jack->getDeviceNames(false).isEmpty();
    });
}

void AppWindowTest::TearDownTestSuite()
{
    server.reset();
    serverReady = false;
}

void AppWindowTest::SetUp()
{
    if (sanitizerTree)
        GTEST_SKIP() << "the JACK client library is not instrumented";
    if (server == nullptr || ! server->started())
        GTEST_SKIP() << "no jackd";
    ASSERT_TRUE(serverReady) << "the private JACK server takes no clients";
    installTolerantXErrorHandler();
    // An empty old HOME is left overwritten in TearDown, while an empty old XDG_CONFIG_HOME is
    // unset there.
    oldHome = juce::SystemStats::getEnvironmentVariable("HOME", {});
    oldConfig = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
    setenv("HOME", home.get().getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.file(".config").getFullPathName().toRawUTF8(), 1);
    // The next settings() call then creates the holder under the temp config folder rather than
    // reusing one from an earlier test.
    StoredSettings::deleteInstance();
    closer = std::make_unique<ModalCloser>();
}

void AppWindowTest::TearDown()
{
    // The window goes before the settings holder, whose deletion writes the file; closer is
    // released last.
    appWindow.reset();
    StoredSettings::deleteInstance();
    closer.reset();
    if (oldHome.isNotEmpty())
        setenv("HOME", oldHome.toRawUTF8(), 1);
    if (oldConfig.isNotEmpty())
        setenv("XDG_CONFIG_HOME", oldConfig.toRawUTF8(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

AppIdentity AppWindowTest::tolvaneIdentity()
{
    AppIdentity identity;
    identity.displayName = "Zarq Tolvane";
    identity.maxOutputChannels = 2;
    identity.createEffect = [] {
        DeliverableInfo info;
        info.name = "Zarq Tolvane";
        info.code = fourCharCode("Tolv");
        info.format = DeliverableInfo::Format::standalone;
        return static_cast<juce::AudioProcessor*>(new HostAdapter<Tolvane>(info));
    };
    return identity;
}

AppIdentity AppWindowTest::eightOutputIdentity()
{
    AppIdentity identity;
    identity.displayName = "Zarq Test Effect";
    identity.maxOutputChannels = 8;
    identity.createEffect = [] {
        auto info = TestEffect::makeInfo();
        info.maxOutputChannels = 8;
        info.format = DeliverableInfo::Format::standalone;
        return static_cast<juce::AudioProcessor*>(new HostAdapter<TestEffect>(info));
    };
    return identity;
}

juce::PropertiesFile& AppWindowTest::settings()
{
    auto* stored = StoredSettings::getInstance();
    // Only the first call initialises and seeds the device setup; the nested saveSettings() calls
    // settings() again, which then finds props set and returns without recursing further.
    if (stored->getProps() == nullptr)
    {
        stored->init(displayName);
        juce::XmlElement setup("DEVICESETUP");
        setup.setAttribute("deviceType", "JACK");
        setup.setAttribute("audioOutputDeviceName", "system");
        setup.setAttribute("audioInputDeviceName", "system");
        stored->getProps()->setValue("audioSetup", &setup);
        saveSettings();
    }
    return *stored->getProps();
}

void AppWindowTest::saveSettings()
{
    // The holder's PropertiesFile has no file of its own: saved as the holder saves it.
    auto& props = settings();
    // Writes only when something changed since the last save.
    if (props.needsToBeSaved())
    {
        ASSERT_TRUE(SettingsFileSave::save(props, StoredSettings::getInstance()->getFile()));
    }
}

void AppWindowTest::openWindow(const AppIdentity& identity)
{
    saveSettings();
    // Built after the save so the window reads the seeded device setup from disk.
    appWindow = std::make_unique<TestWindow>(identity, juce::Colours::lightgrey);
    ASSERT_TRUE(runMessageLoopUntil([&] {
        auto* device = appWindow->getDeviceManager()->getCurrentAudioDevice();
        return device != nullptr && device->isPlaying();
    })) << "the JACK device runs";
    // Messages the start-up posted (the restored loop) arrive before the test's own.
    ASSERT_TRUE(drainMessageQueue());
}

std::unique_ptr<juce::PropertiesFile> AppWindowTest::closeWindow()
{
    appWindow.reset();
    StoredSettings::deleteInstance();
    // A fresh PropertiesFile read from disk, so the test sees what the window's holder actually
    // wrote.
    return std::make_unique<juce::PropertiesFile>(StoredSettings::fileFor(displayName),
                                                  StoredSettings::optionsFor(displayName));
}

bool AppWindowTest::waitFor(const std::function<bool()>& done)
{
    return runMessageLoopUntil(done);
}

juce::File AppWindowTest::soundFile(const juce::String& name, double seconds, int channels)
{
    const auto file = home.file(name);
    // Frame count is seconds × rate: the default 2.0 s gives 96000 frames at 16 bits.
    EXPECT_TRUE(writeSoundFile(file, rate, channels, (juce::int64) (seconds * rate), 16)) << name;
    return file;
}
} // namespace zarqtest
