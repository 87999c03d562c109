// The capture's length by sample rate and buffer option, what a rate change keeps, the fade
// lengths before and after the first rate change, and a large capture that cannot be had.

#include "StilmoRig.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

using namespace stilmoTest;

namespace
{
/** Refuses anything larger than the standard capture at 44.1 kHz in stereo. */
float* smallOnly(std::size_t count)
{
    if (count > (std::size_t) (2 * (StilmoCapture::standardBase + 1)))
        return nullptr;
    return new (std::nothrow) float[count]();
}

float* nothing(std::size_t)
{
    return nullptr;
}
} // namespace

TEST(StilmoCapture, LengthFollowsTheRateSoAPlaceShowsTheSameTime)
{
    constexpr int64_t base = StilmoCapture::standardBase;
    constexpr int64_t large = StilmoCapture::largeBase;
    struct Case
    {
        double rate;
        bool large;
        int64_t length;
    };
    const Case cases[] = {
        { 44100.0, false, base },     { 48000.0, false, base },      { 88200.0, false, 2 * base },
        { 96000.0, false, 2 * base }, { 176400.0, false, 4 * base }, { 192000.0, false, 4 * base },
        // Rates a host should not give are taken as 44.1 kHz.
        { 8000.0, false, base },      { 0.0, false, base },          { -1.0, false, base },
        { 44100.0, true, large },     { 96000.0, true, 2 * large },
    };
    for (const auto& c : cases)
    {
        Rig rig(2, 2, 1, c.large);
        EXPECT_TRUE(rig.path->prepare(c.rate));
        EXPECT_EQ(rig.length(), c.length) << c.rate << (c.large ? " large" : "");
        EXPECT_EQ(rig.path->hasLargeCapture(), c.large);
    }
}

TEST(StilmoCapture, ALargeCaptureThatCannotBeHadFallsBackToTheStandardLength)
{
    Rig rig(2, 2, 1, true, smallOnly);
    EXPECT_FALSE(rig.path->hasLargeCapture());
    EXPECT_EQ(rig.length(), StilmoCapture::standardBase);

    // At 96 kHz even the standard length is refused here: the capture stays as it was.
    EXPECT_TRUE(rig.path->prepare(96000.0));
    EXPECT_EQ(rig.length(), StilmoCapture::standardBase);
    rig.run(1000, 100, noise);
    EXPECT_TRUE(std::isfinite(rig.out[0].back()));
}

TEST(StilmoCapture, WithoutAnyCaptureTheOutputIsSilence)
{
    Rig rig(1, 2, 1, false, nothing);
    EXPECT_FALSE(rig.path->prepare(48000.0));
    std::vector<float> in(100, 0.5f), left(100, 7.0f), right(100, 7.0f);
    float* slots[8] = { left.data(), right.data() };
    StilmoSignalPath::Block b;
    b.left = in.data();
    b.slots = slots;
    b.numFrames = 100;
    rig.path->process(b, rig.controls);
    EXPECT_EQ(left, std::vector<float>(100, 0.0f));
    EXPECT_EQ(right, std::vector<float>(100, 0.0f));
}

TEST(StilmoCapture, ARateChangeKeepsTheSoundWhenTheLengthStaysAndSilencesANewLength)
{
    Rig rig(1, 2);
    rig.controls.begin = 0.1f;
    rig.controls.end = 0.9f;
    rig.recordThenHold(rig.length(), noise, 1024);
    const std::vector<float> held(rig.path->captured().frames(), rig.path->captured().frames() + rig.length());

    // 44.1 to 48 kHz: the same length, the held sound stays (a session reopened at 48 kHz
    // keeps the sound it loaded before the host prepared it).
    rig.path->prepare(48000.0);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), rig.path->captured().frames()));

    // 96 kHz: twice the length, silent; the loops follow the new length at the next block.
    rig.path->prepare(96000.0);
    ASSERT_EQ(rig.length(), 2 * StilmoCapture::standardBase);
    for (int64_t i = 0; i < rig.length(); ++i)
        ASSERT_EQ(rig.path->captured().sample(0, i), 0.0f);
    rig.run(64, 64, noise);
    const auto& v = rig.path->voices();
    for (int k = 0; k < v.loopCount(); ++k)
    {
        EXPECT_EQ(v.begin(k), (double) 0.1f * (double) rig.length()) << "voice " << k;
        EXPECT_EQ(v.end(k), (double) 0.9f * (double) rig.length()) << "voice " << k;
        EXPECT_LT(v.position(k), (double) rig.length()) << "voice " << k;
    }
    EXPECT_TRUE(rig.path->hold().isHeld());
}

TEST(StilmoCapture, FadesLast500SamplesUntilTheFirstRateChangeThenOneMillisecond)
{
    struct Case
    {
        std::vector<double> rates;
        float step;
    };
    const Case cases[] = {
        { {}, 0.002f },
        { { 44100.0 }, 0.002f },
        { { 48000.0 }, (float) (1000.0 / 48000.0) },
        { { 48000.0, 44100.0 }, (float) (1000.0 / 44100.0) },
        { { 96000.0, 96000.0 }, (float) (1000.0 / 96000.0) },
    };
    for (const auto& c : cases)
    {
        Rig rig(1, 2);
        for (double r : c.rates)
            rig.path->prepare(r);
        EXPECT_FLOAT_EQ(rig.path->voices().envelopeStep(), c.step) << c.rates.size() << " changes";
    }
}
