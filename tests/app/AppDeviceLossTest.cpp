#include "AppWindowFixture.h"

#include "MessageLoop.h"

using namespace zarqtest;

namespace
{
/** Its own JACK server, which the test kills. */
class AppWindowDeviceLoss : public AppWindowTest
{
};
} // namespace

TEST_F(AppWindowDeviceLoss, AServerKilledMidTakeIsReportedTheTakeKeptAndARestartedServerPlaysAgain)
{
    const auto voice = soundFile("voice.wav", 20.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    openWindow();
    window().actionListenerCallback("Start&Record");
    ASSERT_TRUE(waitFor([&] { return streamer().isRecording() && streamer().getRecordTime() != "  0: 0:  0"; }));

    server->stop();
    ASSERT_TRUE(waitFor([&] { return ! closer->shown.empty(); })) << "the loss is reported";
    EXPECT_EQ(closer->shown[0].title, "Audio device");
    EXPECT_EQ(closer->shown[0].text, StandaloneFilterWindow::deviceStoppedText());
    EXPECT_TRUE(waitFor([&] { return ! streamer().isRecording(); }));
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
    window().actionListenerCallback("Pause");
    window().actionListenerCallback("Start");
    const float before = streamer().getPlayPosition();
    EXPECT_TRUE(waitFor([&] { return streamer().isPlaying() && streamer().getPlayPosition() > before + 0.1f; }))
        << "plays again";
}

TEST_F(AppWindowDeviceLoss, WithoutAnyDeviceTheWarningAndTheDialogComeFirstThenTheApplicationRuns)
{
    server->stop();
    settings().saveIfNeeded();
    appWindow = std::make_unique<TestWindow>(tolvaneIdentity(), juce::Colours::lightgrey);
    if (appWindow->getDeviceManager()->getCurrentAudioDevice() != nullptr)
        GTEST_SKIP() << "this machine has an ALSA device";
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
