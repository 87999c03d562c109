#include "VantrelValues.h"
#include "dsp/VantrelSignalPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr float speaker = 0.707f;

/** A path at `rate` with the sources standing still (no circle, no following lag), full mix and
    a gain of 2 (0 dB, doubled by the path). */
std::unique_ptr<VantrelSignalPath> staticPath(double rate)
{
    auto path = std::make_unique<VantrelSignalPath>();
    path->setCircleAmplitude(0.0f);
    path->setCircleFrequency(0.5f);
    path->setFollowingTime(0.0f);
    path->setMix(1.0f);
    path->setGain(8.0f / 9.0f);
    path->prepare(rate);
    return path;
}

struct Stereo
{
    std::vector<float> left, right;
};

/** Runs `n` samples of `in0` (and `in1`, or a missing second input) through the path in blocks. */
Stereo render(VantrelSignalPath& path, std::vector<float> in0, const std::vector<float>* in1, int block = 512)
{
    Stereo out { std::move(in0), in1 != nullptr ? *in1 : std::vector<float>() };
    if (in1 == nullptr)
        out.right.assign(out.left.size(), 123.0f); // what a channel the layout lacks may hold
    const int n = (int) out.left.size();
    for (int start = 0; start < n; start += block)
        path.process(out.left.data() + start, in1 != nullptr ? out.right.data() + start : nullptr,
                     out.left.data() + start, out.right.data() + start, std::min(block, n - start), false);
    return out;
}

/** Silence long enough for every glide (variation and distance at 0.0001 per sample) to arrive. */
void settle(VantrelSignalPath& path)
{
    std::vector<float> zeros(400000, 0.0f);
    render(path, zeros, &zeros, 4096);
}

struct Echo
{
    double delay = 0.0;
    double gain = 0.0;
};

/** Delay (centre of mass) and gain (sum) of the response of one output. Sample 0 is left out: it
    holds the dry leak of a mix glide that stops a float step short of 1, not the echo (at least 4
    samples late). */
Echo echoOf(const std::vector<float>& y)
{
    Echo e;
    for (size_t n = 1; n < y.size(); ++n)
    {
        e.gain += y[n];
        e.delay += (double) n * y[n];
    }
    if (e.gain != 0.0)
        e.delay /= e.gain;
    return e;
}

double attenuation(int i)
{
    const double a = 1.0 + i / 200.0;
    return 1.0 / (a * a);
}

double closeness(double a, double b)
{
    return 1.0 - std::min(std::fabs(a - b), 1.0);
}
} // namespace

//==================================================================================================
// Static sources

struct StaticCase
{
    float xPos, yPos, separation, amplitudeVariation, vantrelVariation;
    double rate;
    int64_t lineLength;
};

class StaticSource : public ::testing::TestWithParam<StaticCase>
{
};

TEST_P(StaticSource, IsHeardOnceWithTheDelayAndGainOfItsDistanceAndSide)
{
    const auto c = GetParam();
    auto path = staticPath(c.rate);
    ASSERT_EQ(path->getLineLength(), c.lineLength);
    path->setXPos(c.xPos);
    path->setYPos(c.yPos);
    path->setSeparation(c.separation);
    path->setAmplitudeVariation(c.amplitudeVariation);
    path->setVantrelVariation(c.vantrelVariation);
    settle(*path);

    // Source 1 hears input 0, source 2 input 1 (silent here).
    std::vector<float> impulse((size_t) c.lineLength + 64, 0.0f);
    impulse[0] = 1.0f;
    const std::vector<float> silence(impulse.size(), 0.0f);
    const auto out = render(*path, impulse, &silence);

    const double x = 2.0 * c.xPos - c.separation - 1.0;
    const double y = 2.0 * c.yPos - 1.0;
    const int distanceEntry = std::min((int) ((float) (x * x + y * y) * 2048.0f), 4095);
    const double d = std::sqrt(distanceEntry / 4096.0);
    const double L = (double) c.lineLength;
    const double expectedDelay = std::min(std::max(c.vantrelVariation * d * L + 1.0, 4.0), L - 1.0);
    const double level = attenuation(std::min((int) (d * c.amplitudeVariation * 4096.0), 4095));
    const double gain = 2.0 * std::pow(10.0, 5.4 * (8.0 / 9.0) - 4.8);
    const double yWeight = closeness(y, 0.0);
    const double expected[2] = { closeness(x, -speaker) * yWeight * level * gain,
                                 closeness(x, speaker) * yWeight * level * gain };

    // The float glides of the variation and the distance (0.0001 per sample) stop where a step
    // falls below half a float step: about 2^-24 / 0.0001 (3e-4, twice that with the rounding of
    // the step itself) short.
    const double glideShortfall = 6.0e-4 * L * (c.vantrelVariation + d) + 0.05;

    const std::vector<float>* outputs[2] = { &out.left, &out.right };
    for (int k = 0; k < 2; ++k)
    {
        const auto echo = echoOf(*outputs[k]);
        EXPECT_NEAR(echo.gain, expected[k], 1e-3 + 1e-3 * expected[k]) << "output " << k;
        if (expected[k] > 1e-3)
        {
            EXPECT_NEAR(echo.delay, expectedDelay, glideShortfall) << "output " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StaticSource,
    ::testing::Values(
        // At the origin: 0.293 each side, the shortest delay of 4 samples.
        StaticCase { 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 44100.0, 16384 },
        // On the left speaker: output 0 only.
        StaticCase { 0.1465f, 0.5f, 0.0f, 0.3f, 0.5f, 44100.0, 16384 },
        // |y| >= 1 is silent, in front and behind.
        StaticCase { 0.5f, 1.0f, 0.0f, 0.3f, 0.5f, 44100.0, 16384 },
        StaticCase { 0.5f, 0.0f, 0.0f, 0.3f, 0.5f, 44100.0, 16384 },
        // Separation moves source 1 left of X pos.
        StaticCase { 0.7f, 0.6f, 0.2f, 0.5f, 0.8f, 44100.0, 16384 },
        // The delay in samples follows L, not the rate within a bracket.
        StaticCase { 0.8f, 0.3f, 0.1f, 1.0f, 1.0f, 48000.0, 16384 },
        StaticCase { 0.8f, 0.3f, 0.1f, 1.0f, 1.0f, 44100.0, 16384 },
        StaticCase { 0.8f, 0.3f, 0.1f, 1.0f, 1.0f, 96000.0, 32768 },
        StaticCase { 0.8f, 0.3f, 0.1f, 1.0f, 1.0f, 192000.0, 65536 },
        // Amplitude Variation 0: no attenuation at any distance; Vantrel Variation 0: 4 samples.
        StaticCase { 0.2f, 0.4f, 0.0f, 0.0f, 0.0f, 44100.0, 16384 },
        // Beyond the left speaker.
        StaticCase { 0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 44100.0, 16384 }));

TEST(VantrelSignalPath, AMissingSecondInputLeavesSourceTwoAndOutputOneSilent)
{
    auto path = staticPath(44100.0);
    // Source 1 on the left speaker, source 2 on the right one.
    path->setXPos(0.5f);
    path->setSeparation(0.707f);
    path->setMix(0.5f);
    std::vector<float> signal(200000);
    for (size_t n = 0; n < signal.size(); ++n)
        signal[n] = (float) std::sin(0.05 * (double) n);
    const auto out = render(*path, signal, nullptr);

    double left = 0.0, right = 0.0;
    for (size_t n = signal.size() / 2; n < signal.size(); ++n)
    {
        left += std::fabs(out.left[n]);
        right += std::fabs(out.right[n]);
    }
    EXPECT_GT(left, 1000.0);
    EXPECT_EQ(right, 0.0);
}

TEST(VantrelSignalPath, MixZeroGivesTheDryInputWhileTheLinesKeepRunning)
{
    auto path = staticPath(44100.0);
    path->setXPos(0.3f);
    path->setVantrelVariation(1.0f);
    settle(*path);
    path->setMix(0.0f);
    settle(*path);

    std::vector<float> signal(4096);
    for (size_t n = 0; n < signal.size(); ++n)
        signal[n] = (float) std::sin(0.01 * (double) n);
    const auto dry = render(*path, signal, &signal);
    for (size_t n = 0; n < signal.size(); ++n)
        ASSERT_NEAR(dry.left[n], signal[n], 1e-5f) << n;

    // The lines went on filling (the delay is about 4600 samples): with silence in, the wet
    // signal comes back from them at once when the mix rises.
    path->setMix(1.0f);
    const std::vector<float> silence(4000, 0.0f);
    const auto wet = render(*path, silence, &silence);
    double energy = 0.0;
    for (float v : wet.left)
        energy += (double) v * v;
    EXPECT_GT(energy, 1e-3);
}

//==================================================================================================
// Motion

namespace
{
/** Angle of source 1 around the origin, clockwise from the front, in turns; pad units. */
double angleOfSourceOne(const VantrelSignalPath& path)
{
    float x1, y1, x2, y2;
    path.getPosition(&x1, &y1, &x2, &y2);
    const double x = 2.0 * x1 - 1.0;
    const double y = 1.0 - 2.0 * y1;
    return std::atan2(x, y) / (2.0 * pi);
}

/** Turns of source 1 around the origin during `seconds`, one sample at a time. */
double turnsDuring(VantrelSignalPath& path, double rate, double seconds)
{
    float in = 0.0f, out0 = 0.0f, out1 = 0.0f;
    // The first sample takes the source from its starting point to its circle.
    path.process(&in, &in, &out0, &out1, 1, false);
    double turns = 0.0;
    double last = angleOfSourceOne(path);
    for (long n = 0; n < (long) (seconds * rate); ++n)
    {
        path.process(&in, &in, &out0, &out1, 1, false);
        const double now = angleOfSourceOne(path);
        double step = now - last;
        step -= std::round(step);
        turns += step;
        last = now;
    }
    return turns;
}

std::unique_ptr<VantrelSignalPath> circlingPath(double rate, float frequency)
{
    // Set before prepare: the increment follows the new rate.
    auto prepared = std::make_unique<VantrelSignalPath>();
    prepared->setCircleAmplitude(0.5f);
    prepared->setFollowingTime(0.0f);
    prepared->setSeparation(0.0f);
    prepared->setCircleFrequency(frequency);
    prepared->prepare(rate);
    return prepared;
}

float frequencyValue(const char* hertz)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s", hertz);
    return HzVantrelStrToFloat(text, nullptr);
}
} // namespace

TEST(VantrelSignalPath, PositionsBeforeTheFirstBlockAreLeftAndRightOfTheListener)
{
    VantrelSignalPath path;
    float x1, y1, x2, y2;
    path.getPosition(&x1, &y1, &x2, &y2);
    EXPECT_FLOAT_EQ(x1, 0.25f);
    EXPECT_FLOAT_EQ(y1, 0.5f);
    EXPECT_FLOAT_EQ(x2, 0.75f);
    EXPECT_FLOAT_EQ(y2, 0.5f);
}

struct CircleCase
{
    double rate;
    const char* hertz;
};

class Circling : public ::testing::TestWithParam<CircleCase>
{
};

TEST_P(Circling, TurnsAsOftenAsItsFrequencySaysInTheDirectionOfItsSign)
{
    const auto c = GetParam();
    const float v = frequencyValue(c.hertz);
    auto path = circlingPath(c.rate, v);
    const double seconds = 2.0;
    const double expected = circleFrequencyHz(v) * seconds;
    // Counted in samples of the conversion rate: a host rate of 22000 Hz or less runs at 44100.
    EXPECT_NEAR(turnsDuring(*path, path->getConversionRate(), seconds), expected, 0.002 + 0.001 * std::fabs(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Circling,
                         ::testing::Values(CircleCase { 44100.0, "1" }, CircleCase { 48000.0, "1" },
                                           CircleCase { 96000.0, "1" }, CircleCase { 44100.0, "-2" },
                                           CircleCase { 48000.0, "-2" }, CircleCase { 96000.0, "7.5" },
                                           CircleCase { 48000.0, "100" }, CircleCase { 22000.0, "3" }));

TEST(VantrelSignalPath, ZeroHertzStandsStillAndZeroAmplitudeStaysOnTheBasePoint)
{
    // 0 Hz: source 1 stays in front of its base point.
    auto still = circlingPath(44100.0, 0.5f);
    EXPECT_EQ(still->getPhaseIncrement(), 0.0f);
    EXPECT_NEAR(turnsDuring(*still, 44100.0, 0.5), 0.0, 1e-9);
    float x1, y1, x2, y2;
    still->getPosition(&x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 0.5f, 1e-6f);
    EXPECT_NEAR(y1, 0.25f, 1e-6f);

    // Circle Amplitude 0: on the base point, however fast the phase runs.
    auto fixed = circlingPath(44100.0, 1.0f);
    fixed->setCircleAmplitude(0.0f);
    fixed->setXPos(0.7f);
    fixed->setYPos(0.4f);
    std::vector<float> zeros(20000, 0.0f);
    render(*fixed, zeros, &zeros, 333);
    fixed->getPosition(&x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 0.5f * (2.0f * 0.7f - 1.0f) + 0.5f, 1e-5f);
    EXPECT_NEAR(y1, 0.5f - 0.5f * (2.0f * 0.4f - 1.0f), 1e-5f);
    EXPECT_NEAR(x2, x1, 1e-6f);
    EXPECT_NEAR(y2, y1, 1e-6f);
}

TEST(VantrelSignalPath, APositiveFrequencyMovesClockwiseAndPhaseOffsetsTheSecondSource)
{
    auto path = circlingPath(44100.0, frequencyValue("2"));
    path->setPhase(0.75f); // +90 degrees
    float in = 0.0f, o0 = 0.0f, o1 = 0.0f;
    for (int n = 0; n < 200; ++n)
        path->process(&in, &in, &o0, &o1, 1, false);
    float x1, y1, x2, y2;
    path->getPosition(&x1, &y1, &x2, &y2);
    EXPECT_GT(x1, 0.5f); // moved right of the front
    EXPECT_LT(y1, 0.5f); // still in front (pad y down)
    // A quarter turn further: right of the listener, on its axis.
    EXPECT_NEAR(x2, 0.75f, 0.01f);
    EXPECT_NEAR(y2, 0.5f, 0.02f);
}

//==================================================================================================
// Following

struct FollowCase
{
    float followingTime;
    double rate;
    double conversionRate;
};

class Following : public ::testing::TestWithParam<FollowCase>
{
};

TEST_P(Following, TheBasePointCovers63PerCentOfAMoveInOneTimeConstant)
{
    const auto c = GetParam();
    VantrelSignalPath path;
    path.setCircleAmplitude(0.0f);
    path.setCircleFrequency(0.5f);
    path.setFollowingTime(c.followingTime);
    path.setSeparation(0.0f);
    path.setXPos(0.75f); // target x 0.5
    path.prepare(c.rate); // set before: the coefficient follows the new rate

    const double tau = (0.001 + 2.999 * c.followingTime) * c.conversionRate;
    float in = 0.0f, o0 = 0.0f, o1 = 0.0f;
    long n = 0;
    for (;; ++n)
    {
        float x1, y1, x2, y2;
        path.getPosition(&x1, &y1, &x2, &y2);
        if ((2.0 * x1 - 1.0) >= 0.5 * (1.0 - std::exp(-1.0)) || n > (long) (10 * tau) + 10)
            break;
        path.process(&in, &in, &o0, &o1, 1, false);
    }
    EXPECT_NEAR((double) n, tau, 1.0 + 0.01 * tau);
}

INSTANTIATE_TEST_SUITE_P(Table, Following,
                         ::testing::Values(FollowCase { 0.0f, 44100.0, 44100.0 }, FollowCase { 0.1f, 44100.0, 44100.0 },
                                           FollowCase { 0.1f, 48000.0, 48000.0 }, FollowCase { 0.02f, 96000.0, 96000.0 },
                                           FollowCase { 0.05f, 16000.0, 44100.0 }));

//==================================================================================================
// Rates and lines

TEST(VantrelSignalPath, LinesAreSizedByRateBracketAndLowRatesKeepThem)
{
    struct Case
    {
        double rate;
        int64_t lineLength;
        float conversionRate;
        double storedRate;
    };
    const Case cases[] = {
        { 22050.0, 16384, 22050.0f, 22050.0 },  { 48000.0, 16384, 48000.0f, 48000.0 },
        { 48001.0, 32768, 48001.0f, 48001.0 },  { 96000.0, 32768, 96000.0f, 96000.0 },
        { 192000.0, 65536, 192000.0f, 192000.0 }, { 22000.0, 65536, 44100.0f, 192000.0 }, // kept
        { 8000.0, 65536, 44100.0f, 192000.0 },
    };
    VantrelSignalPath path;
    EXPECT_EQ(path.getLineLength(), 16384);
    for (const auto& c : cases)
    {
        path.prepare(c.rate);
        EXPECT_EQ(path.getLineLength(), c.lineLength) << c.rate;
        EXPECT_EQ(path.getConversionRate(), c.conversionRate) << c.rate;
        EXPECT_EQ(path.getStoredRate(), c.storedRate) << c.rate;
    }
}

TEST(VantrelSignalPath, TheSameRateKeepsTheDelayedSignalAndANewRateEmptiesTheLines)
{
    auto path = staticPath(48000.0);
    path->setXPos(0.9f);
    path->setVantrelVariation(1.0f);
    settle(*path);
    const auto delayLeft = [&](VantrelSignalPath& p) {
        std::vector<float> tail(16384, 0.0f);
        const auto out = render(p, tail, &tail);
        double energy = 0.0;
        for (float v : out.left)
            energy += (double) v * v;
        for (float v : out.right)
            energy += (double) v * v;
        return energy;
    };
    std::vector<float> burst(1000, 0.5f);
    render(*path, burst, &burst);
    path->prepare(48000.0);
    EXPECT_GT(delayLeft(*path), 1e-3);

    render(*path, burst, &burst);
    path->prepare(44100.0);
    EXPECT_EQ(delayLeft(*path), 0.0);
}

TEST(VantrelSignalPath, AReadPositionJustBehindTheWriteIndexStaysInsideTheLine)
{
    struct Case
    {
        uint64_t w;
        float delay;
        uint64_t index;
        float fraction;
    };
    // 4 - 4.0002 wraps to 16383.9998, which a float holds as 16384: entry 0 again.
    const Case cases[] = {
        { 4, 4.0002f, 0, 0.0f },       { 4, 4.0f, 0, 0.0f },         { 100, 4.25f, 95, 0.75f },
        { 2, 4.5f, 16381, 0.5f },      { 0, 16383.0f, 1, 0.0f },
    };
    for (const auto& c : cases)
    {
        const auto r = VantrelSignalPath::readPosition(c.w, c.delay, 16384.0f, 16383);
        EXPECT_EQ(r.index, c.index) << c.w << " - " << c.delay;
        EXPECT_NEAR(r.fraction, c.fraction, 1e-3f) << c.w << " - " << c.delay;
    }
}

TEST(VantrelSignalPath, ExtremeSettingsNeverReadOutsideTablesOrLines)
{
    for (float frequency : { 0.0f, 0.499999f, 0.500001f, 1.0f })
        for (float phase : { 0.0f, 1.0f })
        {
            auto path = staticPath(192000.0);
            path->setCircleAmplitude(1.0f);
            path->setCircleFrequency(frequency);
            path->setPhase(phase);
            path->setXPos(1.0f);
            path->setSeparation(1.0f);
            path->setAmplitudeVariation(1.0f);
            path->setVantrelVariation(1.0f);
            std::vector<float> noise(100000);
            unsigned seed = 1;
            for (auto& v : noise)
            {
                seed = seed * 1664525u + 1013904223u;
                v = (float) (seed >> 8) / 8388608.0f - 1.0f;
            }
            const auto out = render(*path, noise, &noise, 1000);
            for (size_t n = 0; n < out.left.size(); ++n)
                ASSERT_TRUE(std::isfinite(out.left[n]) && std::isfinite(out.right[n]) && std::fabs(out.left[n]) < 20.0f)
                    << frequency << " " << phase << " " << n;
        }
}
