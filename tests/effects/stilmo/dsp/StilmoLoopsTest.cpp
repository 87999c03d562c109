// The loop voices: how long a loop lasts for its span and speed, how Pitch Offset spreads the
// speeds, the loop count going up to 128 and back, and the phase requests' one-block fades.

#include "StilmoRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace stilmoTest;

namespace
{
/** Samples between two restarts of voice 0, from the third restart on (the first loops start at
    the hold). Restarts are where the position jumps back to the loop's begin. */
std::vector<int64_t> restartGaps(Rig& rig, int64_t samples)
{
    std::vector<int64_t> restarts;
    double last = rig.path->voices().position(0);
    for (int64_t n = 0; n < samples; ++n)
    {
        rig.run(1, 1, noise);
        const double p = rig.path->voices().position(0);
        if (p < last)
            restarts.push_back(rig.processed);
        last = p;
    }
    std::vector<int64_t> gaps;
    for (size_t i = 2; i < restarts.size(); ++i)
        gaps.push_back(restarts[i] - restarts[i - 1]);
    return gaps;
}
} // namespace

TEST(StilmoLoops, ALoopLastsItsSpanAtTheVoiceSpeedAndOneFadeOut)
{
    struct Case
    {
        float begin, end;
        double semitones;
        double speed; // 2^(s/12)
    };
    const Case cases[] = {
        { 0.25f, 0.26f, 0.0, 1.0 },
        { 0.25f, 0.26f, 12.0, 2.0 },
        { 0.5f, 0.52f, -12.0, 0.5 },
        { 0.1f, 0.13f, 7.0, 1.4983070768766815 },
    };
    // At 44.1 kHz from the start a fade lasts 1 / 0.002 = 500 samples.
    constexpr double fadeOut = 500.0;

    for (const auto& c : cases)
    {
        Rig rig(1, 2);
        rig.controls.begin = c.begin;
        rig.controls.end = c.end;
        rig.controls.pitch = pitchOf(c.semitones);
        rig.recordThenHold(2000, noise);

        const double span = ((double) c.end - (double) c.begin) * (double) rig.length();
        const double expected = std::ceil(span / c.speed) + fadeOut;
        const auto gaps = restartGaps(rig, (int64_t) (4.5 * expected));
        ASSERT_GE(gaps.size(), 2u) << c.semitones;
        for (auto gap : gaps)
            EXPECT_NEAR((double) gap, expected, 2.0) << "begin " << c.begin << " semitones " << c.semitones;
    }
}

TEST(StilmoLoops, PitchOffsetAddsAStepOfOffsetOverTwentyPerVoice)
{
    const float offsets[] = { 0.0f, 0.3f, 1.0f };
    for (float offset : offsets)
    {
        Rig rig(1, 2);
        rig.controls.pitch = pitchOf(-12.0);
        rig.controls.pitchOffset = offset;
        rig.controls.loops = 1.0f;
        rig.run(64, 64, noise);
        ASSERT_EQ(rig.path->voices().loopCount(), 128);
        for (int k = 0; k < 128; ++k)
            EXPECT_NEAR(rig.path->voices().speed(k), 0.5 + k * offset / 20.0, 1e-6) << "voice " << k;
    }
}

TEST(StilmoLoops, RandomPitchSpreadsTheSpeedsEvenlyAroundThePitch)
{
    Rig rig(1, 2);
    rig.controls.randomPitch = 0.5f;
    rig.controls.loops = 1.0f;
    rig.run(64, 64, noise);
    double low = 2.0, high = 0.0, sum = 0.0;
    for (int k = 0; k < 128; ++k)
    {
        const double v = rig.path->voices().speed(k);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
    }
    // Uniform within 1 +- 0.25: the extremes of 128 draws lie near the edges, the mean near 1.
    EXPECT_GE(low, 0.75);
    EXPECT_LT(high, 1.25);
    EXPECT_GT(high - low, 0.4);
    EXPECT_NEAR(sum / 128.0, 1.0, 0.05);
}

TEST(StilmoLoops, LoopCountGoesUpToAllVoicesAndBackWhileTheRestFadeOut)
{
    struct Step
    {
        float value;
        int loops;
    };
    const Step steps[] = { { 0.0f, 2 }, { 1.0f, 128 }, { 0.5f, 64 }, { loopsOf(30), 30 }, { 0.0f, 2 }, { 1.0f, 128 } };

    Rig rig(2, 2);
    rig.controls.begin = 0.1f;
    rig.controls.end = 0.6f;
    rig.recordThenHold(rig.length(), noise, 1024);
    for (const auto& s : steps)
    {
        rig.controls.loops = s.value;
        rig.run(64, 64, noise);
        EXPECT_EQ(rig.path->loopCount(), s.loops);
        // Voices above the count fade out (500 samples) and stop.
        rig.run(2000, 64, noise);
        const auto& v = rig.path->voices();
        EXPECT_EQ(v.sounding(), s.loops) << s.loops;
        for (int k = 0; k < 128; ++k)
        {
            EXPECT_EQ(v.isActive(k), k < s.loops) << "voice " << k << " of " << s.loops;
            if (k >= s.loops)
            {
                EXPECT_EQ(v.level(k), 0.0f) << "voice " << k << " of " << s.loops;
            }
        }
    }
    for (int s = 0; s < 2; ++s)
        for (float x : rig.out[s])
            ASSERT_TRUE(std::isfinite(x));
}

TEST(StilmoLoops, MoreLoopsAreNotLouder)
{
    // The voice sum is scaled by (2 / n)^0.65: the loudness of n voices of independent noise
    // grows as sqrt(n), so 128 voices come out near 2 voices' level, not 8 times louder.
    double rms[2] = {};
    const float counts[] = { 0.0f, 1.0f };
    for (int i = 0; i < 2; ++i)
    {
        // One output: every voice is heard at half its level, wherever it is placed.
        Rig rig(1, 1);
        rig.controls.begin = 0.0f;
        rig.controls.end = 1.0f;
        rig.controls.randomPitch = 0.2f;
        rig.controls.loops = counts[i];
        rig.recordThenHold(rig.length(), noise, 512);
        rig.run(48000, 512, noise);
        double sum = 0.0;
        const auto& out = rig.out[0];
        for (size_t n = out.size() - 24000; n < out.size(); ++n)
            sum += (double) out[n] * out[n];
        rms[i] = std::sqrt(sum / 24000.0);
    }
    EXPECT_NEAR(rms[1] / rms[0], std::sqrt(64.0) * std::pow(2.0 / 128.0, 0.65), 0.06);
}

TEST(StilmoLoops, PhaseRequestsFadeOutOverOneBlockMoveAndFadeInOverTheNext)
{
    struct Case
    {
        const char* what;
        bool reset, random;
    };
    const Case cases[] = { { "reset", true, false }, { "random", false, true }, { "both: random wins", true, true } };
    constexpr int block = 100;

    for (const auto& c : cases)
    {
        Rig rig(1, 1);
        rig.controls.begin = 0.2f;
        rig.controls.end = 0.3f;
        rig.controls.randomDur = 0.3f;
        rig.controls.loops = loopsOf(16);
        rig.recordThenHold(rig.length(), noise, 1024);
        rig.run(30000, 64, noise);

        const auto& v = rig.path->voices();
        rig.controls.resetPhases = c.reset;
        rig.controls.randomPhases = c.random;
        // Voices at full level reach silence exactly at the end of the block.
        rig.run(block, block, noise);
        const auto loudness = [&](int64_t from, int64_t to) {
            double sum = 0.0;
            for (int64_t i = from; i < to; ++i)
                sum += std::fabs(rig.out[0][(size_t) i]);
            return sum / (double) (to - from);
        };
        const int64_t end = rig.processed;
        EXPECT_LT(loudness(end - 10, end), 0.15 * loudness(end - 2 * block, end - block)) << c.what;
        EXPECT_FALSE(rig.controls.resetPhases.load()) << c.what;
        EXPECT_FALSE(rig.controls.randomPhases.load()) << c.what;
        int atBegin = 0;
        for (int k = 0; k < 16; ++k)
        {
            EXPECT_EQ(v.level(k), 0.0f) << c.what << " voice " << k;
            EXPECT_GE(v.position(k), v.begin(k)) << c.what << " voice " << k;
            EXPECT_LE(v.position(k), v.end(k)) << c.what << " voice " << k;
            atBegin += v.position(k) == v.begin(k) ? 1 : 0;
        }
        EXPECT_EQ(atBegin, c.random ? 0 : 16) << c.what;

        // Back to full level over the next block's length.
        rig.run(block / 2, block / 2, noise);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(v.level(k), 0.5f, 1e-4f) << c.what << " voice " << k;
        rig.run(block / 2, block / 2, noise);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(v.level(k), 1.0f, 1e-4f) << c.what << " voice " << k;
    }
}
