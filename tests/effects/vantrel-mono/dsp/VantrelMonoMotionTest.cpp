#include "VantrelMonoRig.h"

#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

using namespace vantrelmonotest;

namespace
{
float frequencyValue(const char* hertz)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s", hertz);
    return HzVantrelStrToFloat(text, nullptr);
}

/** Angle of the source around the listener, clockwise from the front, in turns. */
double angleOf(const VantrelMonoSignalPath& path)
{
    float x = 0.0f, y = 0.0f;
    path.getPosition(&x, &y);
    return std::atan2(2.0 * x - 1.0, 1.0 - 2.0 * y) / (2.0 * pi);
}

/** Turns of the source around the listener during `frames` samples, one sample at a time. */
double turnsDuring(VantrelMonoSignalPath& path, long frames)
{
    float sample = 0.0f;
    float* channels[] = { &sample };
    // The first sample takes the source from the listener onto its circle.
    path.process(channels, 1, 1, false);
    double turns = 0.0;
    double last = angleOf(path);
    for (long n = 0; n < frames; ++n)
    {
        path.process(channels, 1, 1, false);
        const double now = angleOf(path);
        double step = now - last;
        step -= std::round(step);
        turns += step;
        last = now;
    }
    return turns;
}

struct CircleCase
{
    double rate;
    const char* hertz;
};

void PrintTo(const CircleCase& c, std::ostream* os)
{
    *os << c.hertz << " Hz at " << c.rate << " Hz";
}

class VantrelMonoCircling : public ::testing::TestWithParam<CircleCase>
{
};
} // namespace

TEST_P(VantrelMonoCircling, TurnsOncePerPeriodInTheDirectionOfItsSign)
{
    const auto c = GetParam();
    // Set at the construction rate (44100 Hz); prepare() must convert again for the host rate.
    VantrelMonoSignalPath path;
    path.setCircleAmplitude(0.5f);
    path.setFollowingTime(0.0f);
    const float v = frequencyValue(c.hertz);
    path.setCircleFrequency(v);
    path.prepare(c.rate, 1);

    const double seconds = 2.0;
    const double expected = circleFrequencyHz(v) * seconds;
    // Counted in samples of the conversion rate: a host rate of 22000 Hz or less runs at 44100.
    const auto frames = (long) (seconds * path.getConversionRate());
    EXPECT_NEAR(turnsDuring(path, frames), expected, 0.002 + 0.001 * std::fabs(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, VantrelMonoCircling,
                         ::testing::Values(CircleCase { 44100.0, "1" }, CircleCase { 48000.0, "1" },
                                           CircleCase { 96000.0, "1" }, CircleCase { 44100.0, "-2" },
                                           CircleCase { 48000.0, "-2" }, CircleCase { 192000.0, "7.5" },
                                           CircleCase { 48000.0, "100" }, CircleCase { 48000.0, "-100" },
                                           CircleCase { 16000.0, "3" }));

TEST(VantrelMonoSignalPath, ZeroHertzStandsStillInFrontOfTheBasePoint)
{
    VantrelMonoSignalPath path;
    path.setCircleAmplitude(0.5f);
    path.setFollowingTime(0.0f);
    path.setCircleFrequency(frequencyValue("0"));
    path.prepare(44100.0, 2);
    EXPECT_EQ(path.getPhaseIncrement(), 0.0f);
    EXPECT_NEAR(turnsDuring(path, 20000), 0.0, 1e-9);
    float x = 0.0f, y = 0.0f;
    path.getPosition(&x, &y);
    EXPECT_NEAR(x, 0.5f, 1e-6f);
    EXPECT_NEAR(y, 0.25f, 1e-6f); // half a radius in front, pad y downwards
}

TEST(VantrelMonoSignalPath, PositionReadsInPadUnitsFrontUp)
{
    Rig rig(44100.0, 2);
    float x = -1.0f, y = -1.0f;
    rig.path->getPosition(&x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);

    // (0, 1), straight ahead, shows at the top of the pad.
    rig.path->setXPos(0.5f);
    rig.path->setYPos(1.0f);
    rig.render(std::vector<float>(20000, 0.0f));
    rig.path->getPosition(&x, &y);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_NEAR(y, 0.0f, 1e-5f);
    rig.path->getPosition(nullptr, nullptr); // either may be left out
}

namespace
{
struct FollowCase
{
    float followingTime;
    double rate;
    double conversionRate;
};

void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << "Following Time " << c.followingTime << " at " << c.rate << " Hz";
}

class VantrelMonoFollowing : public ::testing::TestWithParam<FollowCase>
{
};
} // namespace

TEST_P(VantrelMonoFollowing, TheSourceCovers63PerCentOfAMoveInOneTimeConstantOfTheHostRate)
{
    const auto c = GetParam();
    VantrelMonoSignalPath path;
    path.setCircleAmplitude(0.0f);
    path.setFollowingTime(c.followingTime); // at the construction rate: prepare() converts again
    path.setXPos(0.75f);                    // target x 0.5
    path.prepare(c.rate, 2);

    const double tau = (0.001 + 2.999 * c.followingTime) * c.conversionRate;
    EXPECT_NEAR(path.getFollowingCoefficient(), std::min(1.0, 1.0 / tau), 1e-6 / tau);
    float sample = 0.0f, other = 0.0f;
    float* channels[] = { &sample, &other };
    long n = 0;
    for (;; ++n)
    {
        float x = 0.0f;
        path.getPosition(&x, nullptr);
        if (2.0 * x - 1.0 >= 0.5 * (1.0 - std::exp(-1.0)) || n > (long) (10 * tau) + 10)
            break;
        path.process(channels, 2, 1, false);
    }
    EXPECT_NEAR((double) n, tau, 1.0 + 0.01 * tau);
}

INSTANTIATE_TEST_SUITE_P(Table, VantrelMonoFollowing,
                         ::testing::Values(FollowCase { 0.1f, 44100.0, 44100.0 }, FollowCase { 0.1f, 48000.0, 48000.0 },
                                           FollowCase { 0.02f, 96000.0, 96000.0 },
                                           FollowCase { 0.05f, 16000.0, 44100.0 }));

TEST(VantrelMonoSignalPath, ANewRateAboveTwentyTwoKilohertzSizesAnEmptyLineAndAnyOtherKeepsTheDelayedSignal)
{
    struct Case
    {
        double rate;
        int64_t lineLength;
        float conversionRate;
        bool keepsSignal;
    };
    // One after the other on one path, constructed for 44100 Hz. 22050 Hz is above 22000 Hz: a
    // rate of its own.
    const Case cases[] = {
        { 44100.0, 16384, 44100.0f, true },    { 96000.0, 32768, 96000.0f, false },
        { 96000.0, 32768, 96000.0f, true },    { 22000.0, 32768, 44100.0f, true },
        { 8000.0, 32768, 44100.0f, true },     { 192000.0, 65536, 192000.0f, false },
        { 22050.0, 16384, 22050.0f, false },   { 96001.0, 65536, 96001.0f, false },
        { 48000.0, 16384, 48000.0f, false },
    };

    // Far right at full Vantrel Variation: the echo comes 0.71 of the line late.
    Rig rig(44100.0, 2);
    rig.path->setXPos(1.0f);
    rig.path->setVantrelVariation(1.0f);
    rig.settle();
    const std::vector<float> burst(1000, 0.5f);
    for (const auto& c : cases)
    {
        rig.render(burst);
        rig.path->prepare(c.rate, 2);
        EXPECT_EQ(rig.path->getLineLength(), c.lineLength) << c.rate;
        EXPECT_EQ(rig.path->getConversionRate(), c.conversionRate) << c.rate;

        rig.render(std::vector<float>((size_t) c.lineLength, 0.0f));
        double energy = 0.0;
        for (const auto& ch : rig.channels)
            for (float v : ch)
                energy += (double) v * v;
        if (c.keepsSignal)
            EXPECT_GT(energy, 1e-3) << c.rate;
        else
            EXPECT_EQ(energy, 0.0) << c.rate;
    }
}
