/*
 * Checks how the application window handles losing its audio device: a JACK server killed during
 * recording or playback, no device at all at start, and a fake device stopped by a thread of its
 * own. AppWindowDeviceLoss gives each test a running suite server it may stop, and drives the
 * options dialog through the closer's hook. LosableDevice lets a test decide when its stopping
 * thread finishes and when it calls again. This checks that the window lets go of the device only
 * after that thread is done with it.
 */
#include "AppWindowFixture.h"

#include "FakeDeviceType.h"
#include "MessageLoop.h"
#include "MyAudioDeviceSelectorComponent.h"

#include <atomic>
#include <thread>

using namespace zarqtest;

namespace
{
/** Its own JACK server, which the test kills. */
class AppWindowDeviceLoss : public AppWindowTest
{
protected:
    // A server stopped by an earlier test is replaced by rerunning the whole suite setup before
    // the base SetUp uses it.
    void SetUp() override
    {
        // A test before this one, in the same process, may have stopped the suite's server.
        if (server != nullptr && ! server->started())
        {
            TearDownTestSuite();
            SetUpTestSuite();
        }
        AppWindowTest::SetUp();
    }

    /** The user opens the options dialog and picks the output device `name`. */
    void chooseOutputInTheOptions(const juce::String& name)
    {
        // The hook runs while the dialog is open. Setting the box's text with synchronous
        // notification lets the panel's listeners act on the new device at once.
        closer->whileOptionsOpen = [name](juce::Component& dialogContent) {
            auto* tabs = dynamic_cast<juce::TabbedComponent*>(&dialogContent);
            ASSERT_NE(tabs, nullptr);
            auto* panel = dynamic_cast<MyAudioDeviceSelectorComponent*>(tabs->getTabContentComponent(0));
            ASSERT_NE(panel, nullptr);
            ASSERT_NE(panel->getSettingsPanel(), nullptr);
            panel->getSettingsPanel()->getOutputDeviceBox()->setText(name, juce::sendNotificationSync);
        };
        // The hook is cleared after the menu call so it does not act on later dialogs.
        window().menuItemSelected(1, 1); // "Audio & Midi Settings..."
        closer->whileOptionsOpen = nullptr;
    }
};

/** A device stopped by a thread of its own, as JUCE's JACK device is when its server goes away:
    the thread clears the callback (the device no longer plays), and only then, when the test lets
    it go on, tells the callback and closes the device. Like a JACK client, whose shutdown handlers
    run twice (the server's farewell, then its failed socket), the thread calls the device once
    more when the test asks for it. */
class LosableDevice : public FakeChannelDevice
{
public:
    // current lets the test reach the device that the device manager created.
    LosableDevice(const FakeDeviceSpec& spec, const juce::String& type) : FakeChannelDevice(spec, type) { current = this; }
    ~LosableDevice() override
    {
        // Records whether the stopping thread was still at work, then releases both of its waits
        // so it can end and be joined.
        deletedWhileStopping = stopping.load();
        goOn.signal();
        secondCall.signal();
        if (stopper.joinable())
            stopper.join();
        current = nullptr;
    }

    void start(juce::AudioIODeviceCallback* cb) override
    {
        // The callback is prepared before it is published under the lock.
        if (cb != nullptr)
            cb->audioDeviceAboutToStart(this);
        const juce::ScopedLock lock(callbackLock);
        callback = cb;
    }
    void stop() override
    {
        juce::AudioIODeviceCallback* old = nullptr;
        {
            const juce::ScopedLock lock(callbackLock);
            // The callback is taken out under the lock, but audioDeviceStopped is called outside
            // it.
            std::swap(old, callback);
        }
        if (old != nullptr)
            old->audioDeviceStopped();
    }
    bool isPlaying() override
    {
        const juce::ScopedLock lock(callbackLock);
        return callback != nullptr;
    }
    // The device reports closed once its thread has finished stopping.
    bool isOpen() override { return ! closedBySelf && FakeChannelDevice::isOpen(); }

    void lose()
    {
        stopping = true;
        // The thread first removes the callback, so isPlaying turns false at once. It then waits
        // for goOn before telling the callback and marking the device closed. Last, it waits for
        // secondCall and marks it closed again, as the repeated shutdown call. Each wait gives up
        // after defaultTimeoutMs.
        stopper = std::thread([this] {
            juce::AudioIODeviceCallback* old = nullptr;
            {
                const juce::ScopedLock lock(callbackLock);
                std::swap(old, callback);
            }
            goOn.wait(defaultTimeoutMs);
            if (old != nullptr)
                old->audioDeviceStopped();
            closedBySelf = true;
            secondCall.wait(defaultTimeoutMs);
            closedBySelf = true; // the second shutdown call, on the device it was given
            // stopping clears only after the second call, so a deletion before then is recorded.
            stopping = false;
        });
    }
    void letTheStopFinish() { goOn.signal(); }
    /** The thread's second call; returns once the thread has ended. */
    void callAgain()
    {
        secondCall.signal();
        if (stopper.joinable())
            stopper.join();
    }

    static inline LosableDevice* current = nullptr;
    static inline std::atomic<bool> deletedWhileStopping { false };

private:
    juce::CriticalSection callbackLock;
    juce::AudioIODeviceCallback* callback = nullptr;
    std::atomic<bool> stopping { false }, closedBySelf { false };
    juce::WaitableEvent goOn, secondCall;
    std::thread stopper;
};

class LosableDeviceType : public FakeDeviceType
{
public:
    LosableDeviceType() : FakeDeviceType("Losable", { { "Dev", 2, 2 } }) {}
    juce::AudioIODevice* createDevice(const juce::String& output, const juce::String& input) override
    {
        // Only the name "Dev" makes a device; any other name gives null.
        return output == "Dev" || input == "Dev" ? new LosableDevice({ "Dev", 2, 2 }, getTypeName()) : nullptr;
    }
};
} // namespace

TEST_F(AppWindowDeviceLoss, AServerKilledMidTakeIsReportedTheTakeKeptAndARestartedServerPlaysAgain)
{
    const auto voice = soundFile("voice.wav", 20.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    openWindow();
    window().actionListenerCallback("Start&Record");
    // The server is stopped only after the record time has moved past zero, so the take has sound
    // in it.
    ASSERT_TRUE(waitFor([&] { return streamer().isRecording() && streamer().getRecordTime() != "  0: 0:  0"; }));

    server->stop();
    ASSERT_TRUE(waitFor([&] { return ! closer->shown.empty(); })) << "the loss is reported";
    EXPECT_EQ(closer->shown[0].title, "Audio device");
    EXPECT_EQ(closer->shown[0].text, StandaloneFilterWindow::deviceStoppedText());
    EXPECT_TRUE(waitFor([&] { return ! streamer().isRecording(); }));
    // A readable file with samples shows the take was finished on disk.
    const auto take = readSoundFile(window().getRecordFile());
    ASSERT_TRUE(take.ok) << "the take is complete on disk";
    EXPECT_GT(take.samples.getNumSamples(), 0);

    // Still responsive.
    window().actionListenerCallback("Gain 0.250000");
    EXPECT_FLOAT_EQ(streamer().getGain(), 0.25f);
    EXPECT_TRUE(letTimersFire(50, 3));
    EXPECT_EQ(closer->shown.size(), 1u) << "reported once";

    // The user chooses the restarted server.
    server = std::make_unique<PrivateJackServer>(rate, period);
    ASSERT_TRUE(server->started());
    auto& manager = *window().getDeviceManager();
    auto* jack = manager.getCurrentDeviceTypeObject();
    ASSERT_NE(jack, nullptr);
    ASSERT_TRUE(waitFor([&] {
        jack->scanForDevices();
        if (jack->getDeviceNames(false).isEmpty())
            return false;
        auto setup = manager.getAudioDeviceSetup();
        setup.outputDeviceName = jack->getDeviceNames(false)[0];
        manager.setAudioDeviceSetup(setup, true);
        return manager.getCurrentAudioDevice() != nullptr && manager.getCurrentAudioDevice()->isPlaying();
    }));
    // Pause and Start restart playback, and the position must advance past where it stood.
    window().actionListenerCallback("Pause");
    window().actionListenerCallback("Start");
    const float before = streamer().getPlayPosition();
    EXPECT_TRUE(waitFor([&] { return streamer().isPlaying() && streamer().getPlayPosition() > before + 0.1f; }))
        << "plays again";
}

TEST_F(AppWindowDeviceLoss, WithoutAnyDeviceTheWarningAndTheDialogComeFirstThenTheApplicationRuns)
{
    // The server is stopped before the window exists, so the app starts with no device.
    server->stop();
    saveSettings();
    appWindow = std::make_unique<TestWindow>(tolvaneIdentity(), juce::Colours::lightgrey);
    if (appWindow->getDeviceManager()->getCurrentAudioDevice() != nullptr)
        GTEST_SKIP() << "this machine has an ALSA device";
    // Two boxes appear, in order: the warning, then the options dialog.
    ASSERT_EQ(closer->shown.size(), 2u);
    EXPECT_EQ(closer->shown[0].title, "Audio device");
    EXPECT_EQ(closer->shown[0].text, "Could not initialize audio device\nSelect an audio device in Audio Option panel");
    EXPECT_EQ(closer->shown[1].title, "Options");
    EXPECT_TRUE(appWindow->isVisible());
    EXPECT_EQ(appWindow->getName(), "Zarq Tolvane");
    appWindow->actionListenerCallback("Open " + soundFile("voice.wav").getFullPathName());
    EXPECT_EQ(appWindow->getCurrentFile().getFileName(), "voice.wav");
    EXPECT_TRUE(letTimersFire(50, 3));
    auto written = closeWindow();
    EXPECT_TRUE(written->containsKey("filterState"));
}

TEST_F(AppWindowDeviceLoss, AfterTheServerIsBackAndTheOutputChosenAgainOneClickOnPlayPlays)
{
    const auto voice = soundFile("voice.wav", 20.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    openWindow();
    player().startButton.triggerClick();
    ASSERT_TRUE(waitFor([&] { return streamer().isPlaying() && streamer().getPlayPosition() > 0.2f; }));

    server->stop();
    ASSERT_TRUE(waitFor([&] { return ! closer->shown.empty(); })) << "the loss is reported";
    // The strip's start button shows the player stopped.
    EXPECT_TRUE(waitFor([&] { return ! player().startButton.getToggleState(); })) << "the strip shows the player stopped";
    const float lostAt = streamer().getPlayPosition();

    server = std::make_unique<PrivateJackServer>(rate, period);
    ASSERT_TRUE(server->started());
    chooseOutputInTheOptions("system");
    auto* device = window().getDeviceManager()->getCurrentAudioDevice();
    ASSERT_TRUE(device != nullptr && device->isPlaying()) << "the output runs again";
    EXPECT_TRUE(letTimersFire(50, 3));
    // The output runs, but nothing plays until the user clicks.
    EXPECT_FALSE(streamer().isPlaying()) << "nothing plays before the user asks";

    player().startButton.triggerClick();
    // Playback resumes from the position where the loss stopped it.
    EXPECT_TRUE(waitFor([&] { return streamer().isPlaying() && streamer().getPlayPosition() > lostAt + 0.2f; }))
        << "the first click plays on from where the loss left the file";
    EXPECT_GE(streamer().getPlayPosition(), lostAt);
}

TEST_F(AppWindowDeviceLoss, ALostDeviceIsLetGoOfOnceItsThreadStoppedItAndNeverDeletedUnderThatThread)
{
    auto identity = tolvaneIdentity();
    identity.makeDeviceTypes = [](juce::OwnedArray<juce::AudioIODeviceType>& types) { types.add(new LosableDeviceType()); };
    juce::XmlElement setup("DEVICESETUP");
    setup.setAttribute("deviceType", "Losable");
    setup.setAttribute("audioOutputDeviceName", "Dev");
    setup.setAttribute("audioInputDeviceName", "Dev");
    settings().setValue("audioSetup", &setup);
    // The flag is static, so it is reset before this test.
    LosableDevice::deletedWhileStopping = false;
    openWindow(identity);
    ASSERT_NE(LosableDevice::current, nullptr);

    LosableDevice::current->lose();
    ASSERT_TRUE(waitFor([&] { return ! closer->shown.empty(); })) << "the loss is reported";
    // The window's timers keep firing while the thread holds the device, and the device must not
    // be deleted meanwhile.
    EXPECT_TRUE(letTimersFire(50, 5)) << "the window refreshes while the device's thread is still stopping";
    EXPECT_FALSE(LosableDevice::deletedWhileStopping) << "deleted from under its thread";
    ASSERT_NE(LosableDevice::current, nullptr);

    LosableDevice::current->letTheStopFinish();
    // Once the thread lets go, the device manager drops the device, so choosing it again opens it
    // anew.
    EXPECT_TRUE(waitFor([&] { return window().getDeviceManager()->getCurrentAudioDevice() == nullptr; }))
        << "closed once the thread let go, so that choosing it again opens it anew";
    EXPECT_FALSE(LosableDevice::deletedWhileStopping) << "deleted while its thread can still call it";
    EXPECT_EQ(closer->shown.size(), 1u) << "reported once";
    // Releases the thread's second wait and joins the thread, if the device still exists.
    if (LosableDevice::current != nullptr)
        LosableDevice::current->callAgain();
}
