// The five-comb bank on its own: line lengths, echo spacing (the read position truncates the
// gliding delay), recirculation through feedback and loop low-pass, the DC tracker, the mix glide
// and bypass fade, channels and the peak level.

#include "RastrelValues.h"
#include "dsp/CombBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kCombs = CombBank::numCombs;

/** A bank whose five combs share one delay target and loop, with unity input gain and full mix. */
std::unique_ptr<CombBank> makeBank(double rate, float delay, float feedback = 0.0f, float lowPass = 0.0f)
{
    auto bank = std::make_unique<CombBank>();
    bank->prepare(rate);
    for (int k = 0; k < kCombs; ++k)
    {
        bank->setDelayTarget(k, delay);
        bank->setFeedback(k, feedback);
        bank->setLowPass(k, lowPass);
    }
    bank->setInputGain(1.0f);
    bank->setMix(1.0f);
    return bank;
}

/** Runs `n` frames of `input` (or silence) through channel 0 in blocks of 512. */
std::vector<float> run(CombBank& bank, int n, const std::vector<float>* input = nullptr)
{
    std::vector<float> out = input != nullptr ? *input : std::vector<float>((size_t) n, 0.0f);
    for (int start = 0; start < n; start += 512)
    {
        float* channels[1] = { out.data() + start };
        bank.process(channels, 1, std::min(512, n - start), false);
    }
    return out;
}

/** Lets the delays glide from 0 to their targets (they stall just below them). */
void settle(CombBank& bank, float delay)
{
    const int frames = (int) (std::log(2.0 * std::max(1.0f, delay) + 1.0) / CombBank::glide) + 20000;
    run(bank, frames);
}

std::vector<float> impulse(int n)
{
    std::vector<float> x((size_t) n, 0.0f);
    x[0] = 1.0f;
    return x;
}

/** Index of the first sample after `from` whose magnitude exceeds `threshold`; -1 when none. */
int firstAbove(const std::vector<float>& x, int from, float threshold)
{
    for (int i = from; i < (int) x.size(); ++i)
        if (std::abs(x[(size_t) i]) > threshold)
            return i;
    return -1;
}
} // namespace

TEST(CombBank, LineLengthFollowsTheRate)
{
    struct Case
    {
        double rate;
        int64_t length;
    };
    for (const auto& c : { Case { 44100.0, 32768 }, Case { 48000.0, 32768 }, Case { 48001.0, 65536 },
                           Case { 96000.0, 65536 }, Case { 96001.0, 131072 }, Case { 192000.0, 131072 } })
    {
        CombBank bank;
        bank.prepare(c.rate);
        EXPECT_EQ(bank.getLineLength(), c.length) << c.rate;
    }
}

TEST(CombBank, TheEchoComesAfterTheTruncatedGlideAndAWholeTargetReadsOneShort)
{
    // delay target -> the sample at which an impulse comes back (no feedback: one echo only).
    // A whole-number target is approached from below and never reached, so it reads one short.
    struct Case
    {
        double rate;
        float frequencyValue;
        float masterValue;
        int echoAt;
    };
    const Case cases[] = {
        { 44100.0, 0.0f, 0.5f, 979 },  // 980 samples, whole: one short
        { 44100.0, 0.0f, 1.0f, 489 },  // 490 samples
        { 48000.0, 0.5f, 0.5f, 48 },   // 48.41 samples
        { 48000.0, 0.0f, 0.5f, 1066 }, // 1066.67 samples
        { 96000.0, 0.0f, 0.5f, 2133 }, // 2133.33 samples
        { 22050.0, 1.0f, 1.0f, 0 },    // raised to 1 sample: read one short, the write itself
    };
    for (const auto& c : cases)
    {
        const float delay = FloatToVrekDelay(c.frequencyValue, nullptr, c.masterValue, (float) c.rate);
        auto bank = makeBank(c.rate, delay);
        settle(*bank, delay);
        const auto x = impulse(4096);
        const auto y = run(*bank, 4096, &x);
        const int first = firstAbove(y, 0, 0.5f);
        EXPECT_EQ(first, c.echoAt) << "delay " << delay << " at " << c.rate;
        if (c.echoAt > 0)
        {
            EXPECT_NEAR(y[(size_t) c.echoAt], 5.0f, 1e-4f); // five combs, unity gain
            EXPECT_EQ(firstAbove(y, c.echoAt + 1, 1e-3f), -1) << "no feedback, no second echo";
        }
    }
}

TEST(CombBank, EachRecirculationIsThePreviousEchoTimesFeedbackAndLowPass)
{
    struct Case
    {
        float feedback;
        float lowPass;
    };
    const Case cases[] = { { 0.9f, 0.999f }, { 1.0f, 0.5f }, { 0.5f, 0.3f }, { 0.97f, 0.8f } };
    constexpr float delay = 400.5f; // stalls above 400: the loop period is 400
    for (const auto& c : cases)
    {
        auto bank = makeBank(48000.0, delay, c.feedback, c.lowPass);
        settle(*bank, delay);
        const auto x = impulse(4 * 400 + 10);
        const auto y = run(*bank, (int) x.size(), &x);
        const float ratio = c.feedback * c.lowPass;
        // The comb output is the line 400 samples back: the impulse itself, then its recirculations.
        EXPECT_NEAR(y[400], 5.0f, 1e-4f) << c.feedback << " " << c.lowPass;
        for (int k = 2; k <= 4; ++k)
            EXPECT_NEAR(y[(size_t) (k * 400)] / y[(size_t) ((k - 1) * 400)], ratio, 5e-4f) << k;
    }
}

TEST(CombBank, ADelayOfTheWholeLineGlidesTowardTheLineLengthAndStallsJustShortOfIt)
{
    // An infinite delay (Master Frequency 0) is the line length; approached from below in float
    // steps of 0.0005 of the distance, the glide stops within two samples of it, and the loop
    // recirculates over the truncated delay.
    auto bank = makeBank(48000.0, std::numeric_limits<float>::infinity(), 1.0f, 0.5f);
    const auto length = (float) bank->getLineLength();
    EXPECT_EQ(bank->getDelayTarget(0), length);
    settle(*bank, length);
    const int period = (int) bank->getSmoothedDelay(0);
    EXPECT_GE(period, (int) length - 2);
    EXPECT_LE(period, (int) length - 1);

    const int n = (int) length + 8;
    const auto x = impulse(n);
    const auto y = run(*bank, n, &x);
    EXPECT_EQ(firstAbove(y, 0, 1e-3f), period);
    EXPECT_NEAR(y[(size_t) period], 5.0f, 1e-4f);
}

TEST(CombBank, AConstantInputLeavesNoOffsetOnceTheTrackerHasSettled)
{
    // The tracker's time constant is (1 - loop gain) / 0.000001 samples: 0.1 gives 100000. Kept as
    // a float, it stops where its step of 0.000001 of the written value no longer changes it: each
    // comb keeps less than half an ulp of the offset it holds (about g x) / 0.000001.
    auto bank = makeBank(48000.0, 1000.5f, 0.9f, 0.999f);
    constexpr float gain = 0.2f, input = 0.5f;
    bank->setInputGain(gain);
    const int n = 2000000;
    const std::vector<float> dc((size_t) n, input);
    const auto y = run(*bank, n, &dc);
    double early = 0.0, late = 0.0;
    for (int i = 0; i < 48000; ++i)
    {
        early += y[(size_t) (100000 + i)];
        late += y[(size_t) (n - 48000 + i)];
    }
    const float held = gain * input;
    const double stall = kCombs * (std::nextafter(held, 1.0f) - held) / 2.0 / CombBank::dcTracking;
    EXPECT_GT(std::abs(early / 48000.0), 1.0) << "the offset builds up (5 without the tracker) before it is taken";
    EXPECT_LT(std::abs(late / 48000.0), stall);
}

TEST(CombBank, TheWetSignalFadesInAndABypassFadesItOut)
{
    auto bank = makeBank(48000.0, 100.5f);
    settle(*bank, 100.5f);
    bank->setSmoothedMix(0.0f); // as after construction
    const int n = 20000;
    const std::vector<float> ones((size_t) n, 1.0f);
    auto y = ones;
    float* ch[1] = { y.data() };
    bank->process(ch, 1, n, false);
    // Frame i mixes with m_i = 1 - 0.9995^(i + 1); the comb is silent until its echo arrives.
    EXPECT_NEAR(y[0], 1.0f - 0.0005f, 1e-6f);
    EXPECT_NEAR(bank->getSmoothedMix(), 1.0f - std::pow(1.0 - CombBank::glide, n), 1e-4);

    y = ones;
    bank->process(ch, 1, n, true);
    EXPECT_NEAR(bank->getSmoothedMix(), (1.0 - 1e-4) * std::pow(1.0 - CombBank::glide, n), 1e-3);
    EXPECT_NEAR(y[(size_t) n - 1], 1.0f, 1e-3f) << "bypassed: the output converges to the dry input";

    bank->setMix(1e-15f);
    y = ones;
    bank->process(ch, 1, 1000, false);
    EXPECT_NEAR(y[999], 1.0f, 1e-6f) << "Mix 0: dry";
}

TEST(CombBank, TwoChannelsKeepTheirOwnLoopsAndOneChannelTouchesOnlyChannelZero)
{
    auto bank = makeBank(48000.0, 50.5f, 0.8f, 0.9f);
    settle(*bank, 50.5f);
    std::vector<float> left(400, 0.0f), right(400, 0.0f);
    left[0] = 1.0f;
    float* both[2] = { left.data(), right.data() };
    bank->process(both, 2, 400, false);
    EXPECT_GT(std::abs(left[50]), 0.1f);
    EXPECT_EQ(*std::max_element(right.begin(), right.end()), 0.0f) << "the right loop never saw the impulse";

    std::vector<float> mono(400, 0.0f), untouched(400, 0.25f);
    mono[0] = 1.0f;
    float* one[2] = { mono.data(), untouched.data() };
    bank->process(one, 1, 400, false);
    EXPECT_EQ(untouched, std::vector<float>(400, 0.25f));
}

TEST(CombBank, ThePeakIsTheLargestWetSumSinceItWasLastTaken)
{
    auto bank = makeBank(48000.0, 10.5f);
    EXPECT_EQ(bank->takePeak(), -1.0f) << "nothing ran yet";
    settle(*bank, 10.5f);
    bank->takePeak();
    std::vector<float> x(64, 0.0f);
    x[3] = -0.02f; // five combs: a wet sum of 0.1
    float* ch[1] = { x.data() };
    bank->process(ch, 1, 64, false);
    EXPECT_NEAR(bank->takePeak(), 0.1f, 1e-6f);
    EXPECT_EQ(bank->takePeak(), -1.0f);
}

TEST(CombBank, ANewRateRestartsTheDelaysFromZeroAndTheSameRateOnlyClears)
{
    auto bank = makeBank(48000.0, 300.5f, 0.9f, 0.9f);
    settle(*bank, 300.5f);
    const auto x = impulse(100);
    run(*bank, 100, &x);

    bank->prepare(48000.0);
    EXPECT_GT(bank->getSmoothedDelay(0), 299.0f) << "same rate: the glide stays where it was";
    EXPECT_EQ(bank->getDelayTarget(0), 300.5f);
    EXPECT_EQ(firstAbove(run(*bank, 2000), 0, 0.0f), -1) << "lines and loops cleared";

    bank->prepare(96000.0);
    EXPECT_EQ(bank->getSmoothedDelay(0), 0.0f);
    EXPECT_EQ(bank->getDelayTarget(0), 0.0f);
    EXPECT_EQ(bank->getFeedback(0), 0.9f) << "loop settings are kept";
}

TEST(CombBank, ARecirculatingCombPeaksAtMultiplesOfRateOverItsPeriod)
{
    constexpr double rate = 48000.0;
    constexpr int period = 100; // delay 100.5 stalls above 100
    auto bank = makeBank(rate, 100.5f, 0.95f, 0.999f);
    settle(*bank, 100.5f);
    const int n = 16384;
    const auto x = impulse(n);
    const auto y = run(*bank, n, &x);
    const auto magnitude = [&y](double hz) {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < y.size(); ++i)
        {
            const double phase = 2.0 * 3.14159265358979323846 * hz * (double) i / rate;
            re += y[i] * std::cos(phase);
            im -= y[i] * std::sin(phase);
        }
        return std::sqrt(re * re + im * im);
    };
    for (int k = 1; k <= 5; ++k)
    {
        const double peak = magnitude(k * rate / period);
        const double between = magnitude((k + 0.5) * rate / period);
        EXPECT_GT(peak, 10.0 * between) << "partial " << k;
    }
}
