// The tick clock read by several threads while the audio thread advances it: the agitator thread
// and the message thread call TickCount as the audio thread processes blocks (in offline renders
// the audio thread calls it too). Run under ThreadSanitizer as well.

#include "TestEffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using zarqtest::TestEffect;

TEST(TickClockThreads, ReadersSeeOneAudioClockThatNeverRunsBackWhileBlocksArrive)
{
    TestEffect effect;
    effect.setRateAndBufferSizeDetails(44100.0, 441);
    effect.prepareToPlay(44100.0, 441);

    juce::AudioBuffer<float> buffer(2, 441);
    buffer.clear();
    juce::MidiBuffer midi;
    effect.processBlock(buffer, midi);
    ASSERT_DOUBLE_EQ(effect.TickCount(), 0.6);
    ASSERT_TRUE(effect.tickClockIsAudio);

    constexpr int kBlocks = 20000;
    std::atomic<bool> done { false };
    std::thread audio([&] {
        juce::AudioBuffer<float> b(2, 441);
        b.clear();
        juce::MidiBuffer m;
        for (int i = 0; i < kBlocks; ++i)
            effect.processBlock(b, m);
        done = true;
    });

    // Every block carries samples, so the clock must stay on the audio ticks: a reader that
    // mistook a block for an empty one would fall back to the wall clock and jump.
    const auto read = [&](std::vector<double>& seen) {
        while (! done)
            seen.push_back(effect.TickCount());
    };
    std::vector<double> seenA, seenB;
    seenA.reserve(1 << 20);
    seenB.reserve(1 << 20);
    std::thread readerA([&] { read(seenA); });
    read(seenB);
    readerA.join();
    audio.join();

    const double end = 0.6 * (kBlocks + 1);
    for (const auto* seen : { &seenA, &seenB })
    {
        double last = 0.6;
        int backwards = 0, outside = 0;
        for (double t : *seen)
        {
            backwards += t < last ? 1 : 0;
            outside += t > end + 1e-6 ? 1 : 0;
            last = t;
        }
        EXPECT_EQ(backwards, 0);
        EXPECT_EQ(outside, 0) << "a reading beyond the audio processed is the wall clock";
    }
    EXPECT_NEAR(effect.TickCount(), end, 1e-6);
    EXPECT_TRUE(effect.tickClockIsAudio);
    EXPECT_LE(effect.lastInterpolationTick, (int64_t) end);
    EXPECT_LE(effect.lastAgitationTick, (int64_t) end);
}
