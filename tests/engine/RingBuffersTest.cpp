/*
 * Tests MyRingBuffers, a float ring with several audio channels and an optional extra channel that
 * carries a time for each frame. Put and Get take an array of channel pointers with the extra
 * channel last, and move at most the frames that fit. A length of 64 or more is used, and four
 * frames always stay free. Get can read past the writer and return stale frames, and with its
 * latest flag it returns the newest frames instead of the next ones. The fixture builds a 64-frame
 * stereo ring with times, and Frames gives each channel distinct values, so order and channel
 * mix-ups show up as mismatches.
 */
#include "MyRingBuffers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace
{
/** Frames numbered from 'first' on channel 0, the same plus 1000 on channel 1, their times on the extra channel. */
struct Frames
{
    std::vector<float> left, right, time;

    // For example, Frames(3, 50) holds left 50, 51, 52, right 1050, 1051, 1052, and time 0.5,
    // 0.51, 0.52.
    explicit Frames(unsigned int n, float first = 0.0f) : left(n), right(n), time(n)
    {
        for (unsigned int i = 0; i < n; ++i)
        {
            left[i] = first + static_cast<float>(i);
            right[i] = left[i] + 1000.0f;
            time[i] = left[i] / 100.0f;
        }
    }

    // The order left, right, time matches the ring's channel order, with the extra time channel at
    // index 2.
    std::vector<float*> pointers() { return { left.data(), right.data(), time.data() }; }
};

std::vector<float> sequence(unsigned int n, float first)
{
    std::vector<float> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

class StereoRingWithTimes : public ::testing::Test
{
protected:
    // The ring was built with 64 frames and the extra channel enabled. Setting two channels here
    // gives three pointers per frame.
    StereoRingWithTimes() { ring.SetNumChannels(2); }

    unsigned int put(unsigned int n, float first)
    {
        Frames f(n, first);
        auto p = f.pointers();
        return ring.Put(p.data(), n, false);
    }

    Frames get(unsigned int n, bool latest = false, unsigned int* taken = nullptr)
    {
        // The output is prefilled with Frames(n, -1), so any slot that Get does not write keeps a
        // recognisable value. It is then trimmed to the count Get returned.
        Frames out(n, -1.0f);
        auto p = out.pointers();
        const unsigned int m = ring.Get(p.data(), n, latest);
        if (taken != nullptr)
            *taken = m;
        out.left.resize(m);
        out.right.resize(m);
        out.time.resize(m);
        return out;
    }

    MyRingBuffers ring { 64, true };
};
} // namespace

TEST(RingBuffers, LengthIsAtLeast64AndFourFramesStayFree)
{
    MyRingBuffers small(10, false);
    // The requested length of 10 is raised to the minimum of 64. Without the extra channel, a
    // default ring has one channel.
    EXPECT_EQ(small.getLength(), 64u);
    EXPECT_EQ(small.getNumChannels(), 1u);
    EXPECT_EQ(small.AvailForGet(), 0u);
    // 64 frames less the four kept free leave 60 frames of room.
    EXPECT_EQ(small.AvailForPut(), 60u);

    EXPECT_EQ(small.Put(0.5f, 59), 59u);
    EXPECT_EQ(small.AvailForPut(), 1u);
    EXPECT_EQ(small.Put(0.5f, 1), 1u);
    EXPECT_EQ(small.AvailForPut(), 0u);
    EXPECT_EQ(small.Put(0.5f, 1), 0u);
    EXPECT_EQ(small.AvailForGet(), 60u);
}

TEST_F(StereoRingWithTimes, APutLargerThanTheRoomWritesOnlyTheRoom)
{
    // Only 60 frames fit, so the remaining 40 are dropped, and Put reports 60.
    EXPECT_EQ(put(100, 0.0f), 60u);
    EXPECT_EQ(ring.AvailForGet(), 60u);

    const Frames out = get(100);
    EXPECT_EQ(out.left, sequence(60, 0.0f));
    EXPECT_EQ(out.right, sequence(60, 1000.0f));
}

TEST_F(StereoRingWithTimes, FramesWrittenAcrossTheEndComeBackInOrderOnEveryChannel)
{
    for (int round = 0; round < 5; ++round)
    {
        // Each round moves 50 frames through a 64-frame ring. Round 1 writes indexes 50..63 and
        // then wraps to 0..35, so every round after the first crosses the end.
        const float first = static_cast<float>(round) * 50.0f;
        ASSERT_EQ(put(50, first), 50u);
        const Frames expected(50, first);
        const Frames out = get(50);
        EXPECT_EQ(out.left, expected.left) << "round " << round;
        EXPECT_EQ(out.right, expected.right) << "round " << round;
        EXPECT_EQ(out.time, expected.time) << "round " << round;
        EXPECT_EQ(ring.AvailForGet(), 0u);
    }
}

TEST_F(StereoRingWithTimes, LatestReadReturnsTheNewestFramesWhateverWasReadBefore)
{
    put(30, 0.0f);
    put(20, 30.0f); // 50 frames, none read
    // With 50 unread frames, asking for the latest 8 returns frames 42..49 and moves the read
    // index up to the writer, leaving nothing to read.
    EXPECT_EQ(get(8, true).left, sequence(8, 42.0f));
    EXPECT_EQ(ring.AvailForGet(), 0u);

    // Wrap the write index, then read the whole ring: oldest frame first, ending with the newest.
    put(40, 50.0f);
    unsigned int taken = 0;
    // The write index moves from 50 to 90 mod 64 = 26. A latest read of 64 returns the whole ring,
    // ending at frame 89.
    const Frames all = get(64, true, &taken);
    EXPECT_EQ(taken, 64u);
    std::vector<float> tail(all.left.end() - 40, all.left.end());
    EXPECT_EQ(tail, sequence(40, 50.0f));
}

TEST_F(StereoRingWithTimes, ReadingAnEmptyRingReturnsStaleFramesAndPassesTheWriter)
{
    put(10, 0.0f);
    get(10);
    unsigned int taken = 0;
    get(16, false, &taken);
    EXPECT_EQ(taken, 16u);
    EXPECT_EQ(ring.AvailForGet(), 64u - 16u);

    // Never more than the ring holds, whatever is asked.
    ring.Reset(0, 0);
    Frames big(500, -1.0f);
    auto p = big.pointers();
    // The request is capped at the ring length of 64, not at the 500 frames that were asked for.
    EXPECT_EQ(ring.Get(p.data(), 500, false), 64u);
}

TEST_F(StereoRingWithTimes, ForceLenghtLeavesExactlyTheNewestFramesReadable)
{
    put(50, 0.0f);
    get(45);
    // After 50 frames written and 45 read, the read index is moved to 20 frames behind the writer,
    // so frames 30..49 become readable again.
    ring.ForceLenght(20);
    EXPECT_EQ(ring.AvailForGet(), 20u);
    EXPECT_EQ(get(100).left, sequence(20, 30.0f));

    // A negative length counts as 0. 1000 is clamped to 64, where the two indexes coincide, which
    // reads as an empty ring.
    ring.ForceLenght(-5);
    EXPECT_EQ(ring.AvailForGet(), 0u);
    ring.ForceLenght(1000); // clamped to the length, where the indexes meet
    EXPECT_EQ(ring.AvailForGet(), 0u);
}

TEST_F(StereoRingWithTimes, ConstantFillMarksTheExtraChannelWithoutATime)
{
    // A constant fill writes the value to each audio channel and -1 to the time channel. Like any
    // Put, it is limited to the 60 frames of room.
    EXPECT_EQ(ring.Put(0.25f, 100), 60u);
    const Frames out = get(60);
    EXPECT_EQ(out.left, std::vector<float>(60, 0.25f));
    EXPECT_EQ(out.right, std::vector<float>(60, 0.25f));
    EXPECT_EQ(out.time, std::vector<float>(60, -1.0f));
}

TEST_F(StereoRingWithTimes, NullChannelPointersAreSkipped)
{
    Frames in(10, 0.0f);
    float* source[3] = { in.left.data(), nullptr, in.time.data() };
    // A null source skips its channel, but the frames still count. Channel 1 keeps the zeros the
    // ring started with.
    EXPECT_EQ(ring.Put(source, 10, false), 10u);

    Frames out(10, -1.0f);
    float* destination[3] = { nullptr, out.right.data(), out.time.data() };
    EXPECT_EQ(ring.Get(destination, 10, false), 10u);
    EXPECT_EQ(out.left, sequence(10, -1.0f)) << "destination left untouched";
    EXPECT_EQ(out.right, std::vector<float>(10, 0.0f)) << "channel 1 was never written";
    EXPECT_EQ(out.time, in.time);
}

TEST_F(StereoRingWithTimes, IgnoringTheReaderOverfillsButNeverReportsNegativeRoom)
{
    put(30, 0.0f);
    Frames in(32, 100.0f);
    auto p = in.pointers();
    // With its third argument true, Put writes all 32 frames even though only 30 fit. The two
    // extra frames go into the four kept free, so AvailForGet reads 62, and AvailForPut stops at 0
    // instead of wrapping below zero.
    EXPECT_EQ(ring.Put(p.data(), 32, true), 32u);
    EXPECT_EQ(ring.AvailForGet(), 62u); // two frames into the guard
    EXPECT_EQ(ring.AvailForPut(), 0u);
}

TEST(RingBuffers, ChannelCountChangesEmptyAndZeroTheRing)
{
    MyRingBuffers ring(64, true);
    ring.Put(0.75f, 20);
    // The channel count is capped at 65. Any change of count empties the ring and zeroes its
    // storage.
    ring.SetNumChannels(100);
    EXPECT_EQ(ring.getNumChannels(), 65u);
    EXPECT_EQ(ring.AvailForGet(), 0u);

    std::vector<std::vector<float>> channels(66, std::vector<float>(8, 9.0f));
    std::vector<float*> pointers;
    for (auto& c : channels)
        pointers.push_back(c.data());
    // 65 audio channels plus the extra channel make 66 pointers, and the storage is all zeros
    // after the reset.
    EXPECT_EQ(ring.Get(pointers.data(), 8, true), 8u);
    for (const auto& c : channels)
        EXPECT_EQ(c, std::vector<float>(8, 0.0f));

    ring.Put(0.75f, 4);
    // Setting the current count again does nothing: the 4 frames just written stay readable.
    ring.SetNumChannels(65); // same count: nothing happens
    EXPECT_EQ(ring.AvailForGet(), 4u);

    ring.SetNumChannels(0);
    EXPECT_EQ(ring.getNumChannels(), 0u);
    // With zero audio channels, frames still pass through on the extra channel and are counted.
    EXPECT_EQ(ring.Put(0.75f, 4), 4u); // only the extra channel travels
}

TEST(RingBuffers, OneWriterAndOneReaderOnTwoThreadsPassEveryFrameInOrder)
{
    MyRingBuffers ring(256, false);
    constexpr unsigned int total = 200000;
    std::vector<float> received;
    received.reserve(total);

    // The writer uses blocks of 37 and the reader blocks of 53, so block boundaries drift across
    // the wrap point of the 256-frame ring.
    std::thread writer([&] {
        std::vector<float> block(37);
        unsigned int next = 0;
        while (next < total)
        {
            const unsigned int n = std::min<unsigned int>(37, total - next);
            for (unsigned int i = 0; i < n; ++i)
                block[i] = static_cast<float>(next + i);
            float* p[1] = { block.data() };
            // next advances only by what Put accepted. The block is refilled from next on the
            // following pass, so frames that were refused are sent again.
            next += ring.Put(p, n, false);
            if (ring.AvailForPut() == 0)
                std::this_thread::yield();
        }
    });

    std::vector<float> block(53);
    while (received.size() < total)
    {
        const unsigned int available = ring.AvailForGet();
        if (available == 0)
        {
            std::this_thread::yield();
            continue;
        }
        float* p[1] = { block.data() };
        // Reading no more than AvailForGet keeps Get from returning stale frames, which it would
        // do on an empty ring.
        const unsigned int m = ring.Get(p, std::min<unsigned int>(53, available), false);
        received.insert(received.end(), block.begin(), block.begin() + m);
    }
    writer.join();

    ASSERT_EQ(received.size(), total);
    for (unsigned int i = 0; i < total; ++i)
        ASSERT_EQ(received[i], static_cast<float>(i)) << "frame " << i;
}
