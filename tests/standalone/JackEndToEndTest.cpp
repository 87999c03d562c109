/*
 * Runs the standalone streamer on a private JACK server in two end-to-end tests. The first plays a
 * generated file through the test effect on the live device while recording the output. It then
 * compares that take sample for sample with an offline render of the same file at the same rate
 * and period, aligning the two on the first non-silent frame of the second channel. The second
 * stops the server mid-take and checks that recording ends and leaves a readable, non-empty file.
 * Both skip in sanitizer builds or when no jackd starts, and both open the device before adding
 * the streamer as its callback.
 */
#include "AudioFilterStreamer.h"
#include "HostAdapter.h"
#include "MessageLoop.h"
#include "PrivateJackServer.h"
#include "SoundFiles.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
using Effect = HostAdapter<TestEffect>;

/** Opens the JACK device of the private server on `manager`, retrying while the server comes up. */
::testing::AssertionResult openJackDevice(juce::AudioDeviceManager& manager, int rate, int period)
{
    // Every device type is scanned; if more than one were named "JACK", the last one found would
    // be used.
    juce::AudioIODeviceType* jack = nullptr;
    for (auto* type : manager.getAvailableDeviceTypes())
        if (type->getTypeName() == "JACK")
            jack = type;
    if (jack == nullptr)
        return ::testing::AssertionFailure() << "JACK device type unavailable";
    manager.setCurrentAudioDeviceType("JACK", true);
    juce::String error;
    // The lambda is retried until it returns true or the 10000 limit passes. Each try rescans,
    // because the server's device may not be listed yet while it starts.
    const bool opened = runMessageLoopUntil(
        [&] {
            jack->scanForDevices();
            const auto names = jack->getDeviceNames(false);
            if (names.isEmpty())
                return false;
            juce::AudioDeviceManager::AudioDeviceSetup setup;
            setup.outputDeviceName = names[0];
            setup.useDefaultOutputChannels = true;
            setup.useDefaultInputChannels = false;
            setup.sampleRate = rate;
            setup.bufferSize = period;
            // `error` keeps the message of the latest try, which becomes the failure text if every
            // try fails.
            error = manager.setAudioDeviceSetup(setup, true);
            // A try counts only if the setup reported no error and a device is actually open.
            return error.isEmpty() && manager.getCurrentAudioDevice() != nullptr;
        },
        10000);
    return opened ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << error;
}
} // namespace

TEST(StandaloneOnJack, AFilePlayedAndRecordedEqualsTheOfflineRender)
{
    if (sanitizerTree)
        GTEST_SKIP() << "the JACK client library is not instrumented";
    constexpr int rate = 48000, period = 256;
    // Declared before the manager and streamer, so the server is destroyed after them.
    PrivateJackServer server(rate, period);
    if (! server.started())
        GTEST_SKIP() << "no jackd";

    TempFolder folder;
    const auto file = folder.file("in.wav");
    // 30000 stereo frames at 32 bits, played once per attempt below.
    ASSERT_TRUE(writeSoundFile(file, rate, 2, 30000, 32));

    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    juce::AudioDeviceManager manager;
    ASSERT_TRUE(openJackDevice(manager, rate, period));
    streamer.setDeviceManager(&manager);
    manager.addAudioCallback(&streamer);
    // The streamer shows "48 kHz" only once it sees the device running at the requested rate.
    ASSERT_TRUE(runMessageLoopUntil([&] { return streamer.getShortSampleRate() == "48 kHz"; }, 5000));

    // JUCE's JACK device restarts when it hears of its own port connections, which a loaded
    // machine may deliver late; a restart ends a take, so a take it cut short is made again.
    juce::File takeFile;
    bool whole = false;
    // At most 5 attempts, each into its own take file, so a cut-short take never mixes with a
    // later one.
    for (int attempt = 0; attempt < 5 && ! whole; ++attempt)
    {
        takeFile = folder.file("take" + juce::String(attempt) + ".wav");
        // The reader is set up again on each attempt so that every take starts from the file's
        // first frame.
        ASSERT_TRUE(streamer.initAudioReader(file));
        streamer.setFileReady(true);
        streamer.setRecordFile(takeFile);
        streamer.setRecordBits(2);
        ASSERT_TRUE(streamer.record(true));
        streamer.startPlay();
        // Playback must have ended and the reader's state must read 1 before the tail is waited
        // for.
        ASSERT_TRUE(runMessageLoopUntil([&] { return ! streamer.isPlaying() && streamer.getReader()->getState() == 1; }, 10000));
        // A few more periods so that the last frames pass the device.
        const auto recorded = streamer.getRecordTime();
        // Either more frames reach the take, or recording stops because the device restarted.
        runMessageLoopUntil([&] { return streamer.getRecordTime() != recorded || ! streamer.isRecording(); }, 5000);
        // Still recording here means no restart ended this take.
        whole = streamer.isRecording();
        if (whole)
        {
            ASSERT_NE(streamer.getRecordTime(), recorded) << "the take stopped growing";
        }
        streamer.record(false);
    }
    ASSERT_TRUE(whole) << "every take was ended by a device restart";
    // Underruns are read before the device closes, so the count covers only the played takes.
    const auto underruns = streamer.getReader()->getUnderruns();
    manager.removeAudioCallback(&streamer);
    manager.closeAudioDevice();
    EXPECT_EQ(underruns, 0);
    EXPECT_EQ(streamer.getDroppedFrames(), 0);

    Effect offlineEffect(TestEffect::makeInfo());
    juce::AudioBuffer<float> offline;
    AudioFilterStreamer::RenderOptions options;
    options.deviceRate = rate;
    // The offline render uses the live period and device rate, so the effect sees the same block
    // sizes and rate as on JACK.
    ASSERT_TRUE(AudioFilterStreamer::renderOffline(file, offlineEffect, period, options, offline));

    const auto take = readSoundFile(takeFile);
    ASSERT_TRUE(take.ok);
    // Returns the index of the first non-zero sample of channel 1, or -1 if the buffer is silent;
    // the live take's leading silence differs from the render's, so both are aligned on this.
    auto firstSound = [](const juce::AudioBuffer<float>& b) {
        for (int k = 0; k < b.getNumSamples(); ++k)
            if (b.getSample(1, k) != 0.0f)
                return k;
        return -1;
    };
    const int liveStart = firstSound(take.samples), offlineStart = firstSound(offline);
    ASSERT_GE(liveStart, 0);
    ASSERT_GE(offlineStart, 0);
    // Compares every frame the render holds after its first sound, and requires exact equality, so
    // live and offline paths must give identical floats.
    const int length = offline.getNumSamples() - offlineStart;
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < length; ++k)
            ASSERT_EQ(take.samples.getSample(c, liveStart + k), offline.getSample(c, offlineStart + k)) << c << " " << k;
}

TEST(StandaloneOnJack, AServerKilledMidTakeLeavesTheTakeCompleteOnDisk)
{
    if (sanitizerTree)
        GTEST_SKIP() << "the JACK client library is not instrumented";
    constexpr int rate = 48000, period = 256;
    PrivateJackServer server(rate, period);
    if (! server.started())
        GTEST_SKIP() << "no jackd";

    TempFolder folder;
    // 480000 frames are ten seconds at 48 kHz, long enough for the server to be stopped while the
    // take is still running.
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 480000, 16));
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    juce::AudioDeviceManager manager;
    ASSERT_TRUE(openJackDevice(manager, rate, period));
    streamer.setDeviceManager(&manager);
    manager.addAudioCallback(&streamer);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("in.wav")));
    streamer.setFileReady(true);
    streamer.setRecordFile(folder.file("take.wav"));
    ASSERT_TRUE(streamer.record(true));
    streamer.startPlay();
    // The record time leaves its starting display only once frames have reached the file.
    ASSERT_TRUE(runMessageLoopUntil([&] { return streamer.getRecordTime() != "  0: 0:  0"; }, 5000));

    server.stop();
    EXPECT_TRUE(runMessageLoopUntil([&] { return ! streamer.isRecording(); }, 10000)) << "the take ends with the device";
    streamer.record(false); // returns at once either way
    manager.removeAudioCallback(&streamer);

    // The file must still decode after its device vanished mid-write.
    const auto take = readSoundFile(folder.file("take.wav"));
    ASSERT_TRUE(take.ok);
    EXPECT_GT(take.samples.getNumSamples(), 0);
}
