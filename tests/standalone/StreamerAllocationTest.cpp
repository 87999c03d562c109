/*
 * Counts heap allocations inside the audio callback while a generated stereo sine file plays
 * through the streamer and a hosted plug-in on a fake device. A helper thread runs callbacks until
 * startPlay returns; then the test thread drives 200 blocks itself, each waiting first until the
 * reader's FIFO holds a full block. It expects no allocation, continued play, no new underruns and
 * output that is not silent.
 */
#include "AllocationCounter.h"
#include "AudioFilterStreamer.h"
#include "FakeAudioDevice.h"
#include "HostAdapter.h"
#include "SoundFiles.h"
#include "Tolvane.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace zarqtest;

namespace
{
// The identity the host adapter is built with, as a VST deliverable.
DeliverableInfo tolvaneInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Tolvane Stereo";
    info.code = fourCharCode("ZTos");
    info.format = DeliverableInfo::Format::vst;
    return info;
}
} // namespace

TEST(AudioFilterStreamer, TheDeviceCallbackAllocatesNothingWhileAFilePlaysThroughTolvane)
{
    constexpr int frames = 512;
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), 48000.0, 2, 96000, 24,
                               [](int c, juce::int64 i) { return 0.4f * (float) std::sin(0.03 * (double) (i + 7 * c)); }));
    HostAdapter<Tolvane> tolvane(tolvaneInfo());
    AudioFilterStreamer streamer(&tolvane, nullptr);
    FakeAudioDevice device(48000.0, frames, 2, 2);
    streamer.audioDeviceAboutToStart(&device);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("in.wav")));
    streamer.setFileReady(true);
    // 200 blocks of 512 frames are 102400 frames, more than the file's 96000, so playback wraps
    // round.
    streamer.setLoop(true);
    streamer.setGain(0.7f); // a gain other than unity: the scaling runs too

    juce::AudioBuffer<float> output(2, frames);
    const juce::AudioIODeviceCallbackContext context {};
    auto runBlock = [&] {
        streamer.audioDeviceIOCallbackWithContext(nullptr, 0, output.getArrayOfWritePointers(), 2, frames, context);
    };
    // The reader's thread fills the FIFO; a block waits for its frames so that none underruns.
    auto framesReady = [&] {
        // A block waits at most two seconds for its frames.
        const double deadline = juce::Time::getMillisecondCounterHiRes() + 2000.0;
        while (streamer.getReader()->getFramesReady() < frames)
        {
            if (juce::Time::getMillisecondCounterHiRes() > deadline)
                return false;
            juce::Thread::yield();
        }
        return true;
    };

    // startPlay waits for the callback to take the request: the device thread runs meanwhile.
    std::atomic<bool> started { false };
    // The helper is joined before the test thread calls the callback, so only one thread runs it
    // at a time.
    std::thread audio([&] {
        while (! started.load())
            runBlock();
    });
    streamer.startPlay();
    started = true;
    audio.join();
    ASSERT_TRUE(streamer.isPlaying());
    ASSERT_TRUE(framesReady());
    // One block outside the counted ones.
    runBlock(); // warm-up

    const auto underrunsBefore = streamer.getReader()->getUnderruns();
    long allocations = 0;
    float loudest = 0.0f;
    for (int block = 0; block < 200; ++block)
    {
        ASSERT_TRUE(framesReady()) << "block " << block;
        {
            // Only allocations during this single callback are counted.
            AllocationCounter counter;
            runBlock();
            allocations += counter.count();
        }
        loudest = juce::jmax(loudest, output.getMagnitude(0, frames));
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(streamer.isPlaying());
    EXPECT_EQ(streamer.getReader()->getUnderruns(), underrunsBefore) << "every block took file frames";
    EXPECT_GT(loudest, 0.01f) << "the file reached the output";
    streamer.audioDeviceStopped();
}
