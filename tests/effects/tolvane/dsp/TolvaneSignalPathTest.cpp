/*
 * Exercises TolvaneSignalPath, FeedbackConditioner and PitchPeriodDetector by feeding them seeded
 * noise, sines and impulses and measuring what comes out. The checks cover line sizing per host
 * rate, transposition, bounded feedback, block-length independence, the mono downmix, gain floors,
 * bypass, non-finite parameters and reset. The helpers in the anonymous namespace build the
 * signals and drive process() block by block over buffers it overwrites in place. They then
 * measure peaks or the strongest frequency. Each test builds its own path, and setters are called
 * before or after prepare() as that test needs.
 */
#include "TolvaneValues.h"
#include "dsp/FeedbackConditioner.h"
#include "dsp/PitchPeriodDetector.h"
#include "dsp/TolvaneSignalPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace tolvane;

namespace
{
constexpr double pi = 3.14159265358979323846;

// Adds a 0.3 rad phase offset, so sample 0 is about 0.296 × amplitude rather than zero. With hertz
// = 1 and sampleRate = P, the tone repeats every P samples, which is how the detector test builds
// exact periods.
std::vector<float> sine(double hertz, double sampleRate, int n, float amplitude = 0.5f)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * pi * hertz * i / sampleRate + 0.3));
    return x;
}

// Gives the same noise for the same seed, with values in [-1, 1) times amplitude.
std::vector<float> noise(int n, unsigned seed, float amplitude = 1.0f)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (auto& v : x)
    {
        // Unsigned arithmetic wraps, so this is a linear congruential step modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 span [0, 2); subtracting 1 centres the value on zero.
        v = amplitude * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return x;
}

struct Output
{
    std::vector<float> left, right;
};

/** Runs the inputs through the path in blocks of `block` frames; without a right input the second channel starts silent. */
Output render(TolvaneSignalPath& path, const std::vector<float>& inL, const std::vector<float>* inR, int numIn,
              int numOut, int block, bool bypassed = false)
{
    // The outputs start as copies of the inputs because process() reads each channel pointer as
    // input and overwrites it with output. Without inR, the right channel is zeros of the same
    // length.
    Output out { inL, inR != nullptr ? *inR : std::vector<float>(inL.size(), 0.0f) };
    const int n = static_cast<int>(inL.size());
    for (int start = 0; start < n; start += block)
    {
        // Each pointer is offset to the current block, and the last block may be short. For
        // example, 44100 frames in blocks of 512 end with a block of 68.
        float* channels[2] = { out.left.data() + start, out.right.data() + start };
        path.process(channels, numIn, numOut, std::min(block, n - start), bypassed);
    }
    return out;
}

bool allFinite(const std::vector<float>& x)
{
    return std::all_of(x.begin(), x.end(), [](float v) { return std::isfinite(v); });
}

float peak(const std::vector<float>& x, size_t from = 0)
{
    float p = 0.0f;
    for (size_t i = from; i < x.size(); ++i)
        p = std::max(p, std::fabs(x[i]));
    return p;
}

/** Frequency of the strongest component between lo and hi (Hann-windowed Goertzel scan, 0.5 Hz grid). */
double strongestFrequency(const float* x, int n, double sampleRate, double lo, double hi)
{
    // A Hann taper falls to zero at both ends of the block, which keeps edge leakage from
    // outweighing nearby components. Dividing by n - 1 needs n > 1.
    std::vector<double> w(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        w[static_cast<size_t>(i)] = x[i] * (0.5 - 0.5 * std::cos(2.0 * pi * i / (n - 1)));

    double best = lo, bestPower = -1.0;
    // Scans from lo to hi inclusive in 0.5 Hz steps, so the answer can be off by up to 0.25 Hz.
    for (double f = lo; f <= hi; f += 0.5)
    {
        // Goertzel: one second-order recursion per candidate frequency over the whole windowed
        // block.
        const double coefficient = 2.0 * std::cos(2.0 * pi * f / sampleRate);
        double s1 = 0.0, s2 = 0.0;
        for (double v : w)
        {
            const double s0 = v + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // This is the squared magnitude at f. The strict comparison keeps the lowest frequency on
        // a tie.
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > bestPower)
        {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

// Maps semitones to the parameter value that setTranspose takes.
float transposeValue(double semitones)
{
    return static_cast<float>(transposeValueFromSemitones(semitones));
}

/** A path at 44100 Hz with voice B and the dry signal at their floors: voice A alone on the left. */
std::unique_ptr<TolvaneSignalPath> voiceAAlone()
{
    auto path = std::make_unique<TolvaneSignalPath>();
    path->prepare(44100.0, 512);
    // Voice B and the dry signal go to their floors, and feedback 0 keeps the lines holding only
    // the input, so the left output is a single pass of voice A.
    path->setGain(TolvaneSignalPath::voiceB, 0.0f);
    path->setDirect(0.0f);
    path->setFeedback(0.0f);
    return path;
}
} // namespace

//==================================================================================================
TEST(TolvaneSignalPath, LineLengthAndConversionRateFollowTheHostRate)
{
    struct Case
    {
        double rate;
        std::int64_t length;
        float conversionRate;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rates below 22050 Hz, including 0 and NaN, are converted at 44100 Hz with the shortest line.
    // The line doubles above 48000 Hz and again above 96000 Hz. A fractional 88200.5 Hz gives a
    // conversion rate of 88200.
    const std::vector<Case> cases = {
        { 8000.0, 131072, 44100.0f },  { 22000.0, 131072, 44100.0f }, { 22050.0, 131072, 22050.0f },
        { 44100.0, 131072, 44100.0f }, { 48000.0, 131072, 48000.0f }, { 48001.0, 262144, 48001.0f },
        { 88200.5, 262144, 88200.0f }, { 96000.0, 262144, 96000.0f }, { 96001.0, 524288, 96001.0f },
        { 192000.0, 524288, 192000.0f }, { 0.0, 131072, 44100.0f },  { nan, 131072, 44100.0f },
    };

    TolvaneSignalPath path;
    // Before any prepare() call the line already has its 44100 Hz length.
    EXPECT_EQ(path.getLineLength(), 131072);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(TolvaneSignalPath::lineLengthForSampleRate(c.rate), c.length);
        // The same path is prepared again and again, so each prepare() must resize the line, not
        // only the first.
        path.prepare(c.rate, 512);
        EXPECT_EQ(path.getLineLength(), c.length);
        EXPECT_EQ(path.getConversionRate(), c.conversionRate);
    }
}

TEST(TolvaneSignalPath, BelowTheLowestRateTheWindowIsCountedAt44100Hz)
{
    TolvaneSignalPath path;
    path.setWindow(0.0f); // 1 ms
    path.setXfade(1.0f);  // window period = half the window
    std::vector<float> silence(64, 0.0f);

    // At 16000 Hz the 1 ms window counts 44.1 samples, the 44100 Hz figure, and half of that is
    // 22.05. At 48000 Hz it counts 48, and half is 24. One block is rendered before each reading
    // of the period.
    path.prepare(16000.0, 64);
    render(path, silence, nullptr, 1, 1, 64);
    EXPECT_FLOAT_EQ(path.getWindowPeriod(), 22.05f);

    path.prepare(48000.0, 64);
    render(path, silence, nullptr, 1, 1, 64);
    EXPECT_FLOAT_EQ(path.getWindowPeriod(), 24.0f);
}

TEST(TolvaneSignalPath, ADelayValueIsTheSameFractionOfTheLineAtEveryRate)
{
    // At 0 semitones the voice splices onto its window and reads at the Delay distance, so an
    // impulse comes back Delay x line length samples later.
    for (const auto& [rate, expected] : std::vector<std::pair<double, int>> { { 44100.0, 32768 }, { 96000.0, 65536 } })
    {
        SCOPED_TRACE(rate);
        TolvaneSignalPath path;
        path.setGain(TolvaneSignalPath::voiceB, 0.0f);
        path.setDirect(0.0f);
        // 0.25 × 131072 gives 32768 samples at 44100 Hz, and 0.25 × 262144 gives 65536 at 96000
        // Hz. The 100000-frame input covers both.
        path.setDelay(TolvaneSignalPath::voiceA, 0.25f);
        path.prepare(rate, 512);

        std::vector<float> in(100000, 0.0f);
        in[0] = 1.0f;
        const auto out = render(path, in, nullptr, 1, 2, 512);

        // The search starts at sample 10000, skipping the impulse that passes at once through the
        // dry floor at sample 0.
        const auto first = out.left.begin() + 10000;
        const auto at = std::max_element(first, out.left.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_NEAR(static_cast<double>(at - out.left.begin()), expected, 2.0);
        EXPECT_GT(std::fabs(*at), 0.4f);
    }
}

TEST(TolvaneSignalPath, AVoiceTransposesASineBy2PowerSemitonesOver12)
{
    constexpr double rate = 44100.0;
    constexpr double input = 441.0;
    for (double semitones : { 12.0, -12.0, 7.0, 24.0 })
    {
        SCOPED_TRACE(semitones);
        auto path = voiceAAlone();
        path->setTranspose(TolvaneSignalPath::voiceA, transposeValue(semitones));
        path->setWindow(0.8f); // about 364 ms: few splices in the measured second

        // Right from the start: the first second after the gain has glided in, well before the
        // lines wrap.
        const auto out = render(*path, sine(input, rate, 2 * 44100), nullptr, 1, 2, 512);
        // Starts half a second in, at sample 22050, and measures the next 44100 samples, ending at
        // 66150 of the 88200 rendered.
        const float* measuredSecond = out.left.data() + 44100 / 2;

        const double expected = input * std::pow(2.0, semitones / 12.0);
        // The scan runs from 90.25 Hz to 1784 Hz, enough for -12 to +24 semitones. At +7, for
        // example, 441 × 2^(7/12) ≈ 660.8 Hz, with a 1% tolerance of about 6.6 Hz.
        const double measured = strongestFrequency(measuredSecond, 44100, rate, input / 4.0 - 20.0, input * 4.0 + 20.0);
        EXPECT_NEAR(measured, expected, expected * 0.01);
        // The voice itself sounds, not the dry signal at its -40 dB floor.
        EXPECT_GT(peak(std::vector<float>(measuredSecond, measuredSecond + 44100)), 0.3f);
    }
}

TEST(TolvaneSignalPath, FullFeedbackStaysBoundedUnderTheGainControl)
{
    TolvaneSignalPath path;
    path.prepare(44100.0, 256);
    path.setFeedback(1.0f);
    path.setTranspose(TolvaneSignalPath::voiceA, transposeValue(7.0));
    path.setTranspose(TolvaneSignalPath::voiceB, transposeValue(-5.0));
    path.setDirect(0.0f);

    // Full-scale noise for half a second, then ten seconds of the loop alone.
    auto in = noise(44100 / 2, 7u);
    // 44100 × 21 / 2 = 463050 frames: 22050 frames of noise followed by zeros.
    in.resize(static_cast<size_t>(44100 * 21 / 2), 0.0f);
    const auto out = render(path, in, nullptr, 1, 2, 256);

    ASSERT_TRUE(allFinite(out.left));
    ASSERT_TRUE(allFinite(out.right));
    // Each voice reads lines that hold the loop signal, which the AGC keeps near 0.45 and never
    // amplifies; two voices per output stay well inside 2.
    EXPECT_LT(peak(out.left, 44100), 2.0f);
    EXPECT_LT(peak(out.right, 44100), 2.0f);
    EXPECT_LT(path.getFeedbackConditioner().getGain(), 1.0f);
}

TEST(TolvaneSignalPath, GainControlHoldsLoudLoopsNear045AndNeverAmplifies)
{
    struct Case
    {
        float amplitude;
        float expectedLevel;
    };
    for (const auto& c : { Case { 2.0f, 0.45f }, Case { 0.9f, 0.45f }, Case { 0.1f, 0.1f } })
    {
        SCOPED_TRACE(c.amplitude);
        FeedbackConditioner conditioner;
        conditioner.reset();
        double level = 0.0;
        constexpr int n = 200000, measured = 20000;
        for (int i = 0; i < n; ++i)
        {
            // Alternating ±amplitude has a mean absolute value equal to the amplitude. The level
            // is the mean |output| over the last 20000 of 200000 samples, so the 2.0 and 0.9
            // inputs come down to 0.45, while 0.1, already below that, passes unchanged.
            const float fb = conditioner.process((i & 1) != 0 ? c.amplitude : -c.amplitude);
            if (i >= n - measured)
                level += std::fabs(fb) / measured;
        }
        EXPECT_NEAR(level, c.expectedLevel, 0.01);
        EXPECT_LE(conditioner.getGain(), 1.0f);
    }
}

TEST(TolvaneSignalPath, PitchDetectorFindsTheShortestPeriodMultipleAtOrAboveTheWindow)
{
    struct Case
    {
        const char* what;
        double period; // samples; 0 for silence
        float windowPeriod;
        float expected;
    };
    const std::vector<Case> cases = {
        { "period above the window", 400.0, 264.5f, 400.0f },
        { "period below the window counts its multiple", 100.0, 264.5f, 300.0f },
        { "slow input is held at four windows", 5000.0, 264.5f, 4.0f * 264.5f },
        { "no crossings for 2000 samples fall back to the window", 0.0, 600.0f, 600.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PitchPeriodDetector detector;
        detector.reset(32768.0f);
        // A 1 Hz sine at sampleRate = period has exactly `period` samples per cycle. The cases
        // run: 400 ≥ 264.5 stays 400; 100 becomes 3 × 100 = 300, the first multiple ≥ 264.5; 5000
        // is held at 4 × 264.5 = 1058; silence returns the window period, 600.
        const auto x = c.period > 0.0 ? sine(1.0, c.period, 40000, 0.8f) : std::vector<float>(40000, 0.0f);
        for (float v : x)
            detector.process(v, c.windowPeriod, true);
        EXPECT_NEAR(detector.getDetectedPeriod(), c.expected, 1.0f);
        EXPECT_NEAR(detector.getSmoothedPeriod(), c.expected, 1.0f);
    }

    // With detection off (third argument false), process() returns the window period it is given
    // on every sample.
    PitchPeriodDetector off;
    off.reset(32768.0f);
    for (float v : sine(1.0, 400.0, 4000))
        EXPECT_EQ(off.process(v, 264.5f, false), 264.5f);
}

TEST(TolvaneSignalPath, OutputDoesNotDependOnTheBlockLength)
{
    // Modulation is computed per block by design, so it is left at zero amplitude here; everything
    // else (loop, splices, detector, smoothing) runs per sample and must give identical samples.
    for (int numIn : { 1, 2 })
    {
        SCOPED_TRACE(numIn);
        std::vector<Output> outputs;
        for (int block : { 64, 1024 })
        {
            TolvaneSignalPath path;
            // Each path is prepared with its own block length as the maximum. The input is a left
            // impulse at 0 and a right value of -0.5 at frame 10.
            path.prepare(44100.0, block);
            path.setFeedback(0.7f);
            path.setTranspose(TolvaneSignalPath::voiceA, transposeValue(5.0));
            path.setTranspose(TolvaneSignalPath::voiceB, transposeValue(-7.0));
            path.setDelay(TolvaneSignalPath::voiceA, 0.01f);
            path.setDelay(TolvaneSignalPath::voiceB, 0.02f);
            path.setWindow(0.3f);
            path.setPitchDetector(1.0f);
            path.setStereo(0.4f);

            std::vector<float> in(44100, 0.0f);
            in[0] = 1.0f;
            std::vector<float> right(in.size(), 0.0f);
            right[10] = -0.5f;
            outputs.push_back(render(path, in, &right, numIn, 2, block));
        }
        EXPECT_GT(peak(outputs[0].left, 100), 0.01f); // the response is not trivially silent
        // Vector equality compares sample for sample, so the two block lengths must give
        // bit-identical output.
        EXPECT_EQ(outputs[0].left, outputs[1].left);
        EXPECT_EQ(outputs[0].right, outputs[1].right);
    }
}

TEST(TolvaneSignalPath, MonoOutputIsTheMeanOfTheTwoSides)
{
    const auto in = noise(20000, 3u, 0.5f);
    Output sides, mono;
    for (int numOut : { 2, 1 })
    {
        TolvaneSignalPath path;
        path.prepare(44100.0, 128);
        // Both runs use the same seed, so random modulation matches and only numOut differs
        // between them.
        path.setRandomSeed(42);
        path.setFeedback(0.5f);
        path.setTranspose(TolvaneSignalPath::voiceA, transposeValue(3.0));
        path.setStereo(0.3f);
        path.setPeriodicAmplitude(0.2f);
        path.setRandomAmplitude(0.1f);
        (numOut == 2 ? sides : mono) = render(path, in, nullptr, 1, numOut, 128);
    }
    // With one output channel, the result is in left; ASSERT_FLOAT_EQ allows a few ULPs of
    // rounding.
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_FLOAT_EQ(mono.left[i], (sides.left[i] + sides.right[i]) * 0.5f) << i;
}

TEST(TolvaneSignalPath, WithBothVoicesAtTheirFloorTheOutputIsTheDrySignal)
{
    TolvaneSignalPath path;
    path.prepare(44100.0, 256);
    // With both voices at their floors, feedback 1 adds nothing audible, and the dry signal, left
    // at its default, should pass alone.
    path.setGain(TolvaneSignalPath::voiceA, 0.0f);
    path.setGain(TolvaneSignalPath::voiceB, 0.0f);
    path.setFeedback(1.0f);

    const auto inL = noise(44100, 5u, 0.5f);
    const auto inR = noise(44100, 9u, 0.5f);
    const auto out = render(path, inL, &inR, 2, 2, 256);
    // The dry gain glides up from 0 with a 2000-sample time constant: settled after 30000 samples.
    for (size_t i = 30000; i < inL.size(); ++i)
    {
        // A single-precision glide stalls about 1e-4 short of its target.
        ASSERT_NEAR(out.left[i], inL[i], 1e-4f) << i;
        ASSERT_NEAR(out.right[i], inR[i], 1e-4f) << i;
    }
}

TEST(TolvaneSignalPath, AVoiceAtItsGainFloorFallsSilentAtOnce)
{
    auto path = voiceAAlone();
    const auto in = sine(441.0, 44100.0, 44100);
    auto out = render(*path, in, nullptr, 1, 2, 512);
    EXPECT_GT(peak(out.left, 40000), 0.4f);

    // The second render continues from the same state and is checked from sample 0. A gain that
    // glided down would leave voice A above the bound at the start. The bound is 0.01 × 0.5 for
    // the dry floor of a 0.5 sine, plus 1e-6.
    path->setGain(TolvaneSignalPath::voiceA, 0.0f);
    out = render(*path, in, nullptr, 1, 2, 512);
    EXPECT_LE(peak(out.left), 0.01f * 0.5f + 1e-6f); // the dry signal at its -40 dB floor only
}

TEST(TolvaneSignalPath, WhileBypassedTheOutputConvergesToTheDryInput)
{
    TolvaneSignalPath path;
    path.prepare(44100.0, 256);
    path.setFeedback(0.8f);
    path.setDirect(0.0f);
    path.setTranspose(TolvaneSignalPath::voiceA, transposeValue(4.0));

    const auto inL = noise(2 * 44100, 13u, 0.5f);
    const auto inR = noise(2 * 44100, 17u, 0.5f);
    // Bypass holds for the whole two seconds, but only the last 1000 frames are compared, leaving
    // room for a crossover from the processed sound.
    const auto out = render(path, inL, &inR, 2, 2, 256, true);
    for (size_t i = inL.size() - 1000; i < inL.size(); ++i)
    {
        ASSERT_NEAR(out.left[i], inL[i], 1e-4f) << i;
        ASSERT_NEAR(out.right[i], inR[i], 1e-4f) << i;
    }
}

TEST(TolvaneSignalPath, NonFiniteParametersAreHeldInRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN, both infinities, and finite values far outside the range are each sent to every setter.
    // The block of 333 frames is not a power of two.
    for (float bad : { nan, inf, -inf, -5.0f, 7.0f })
    {
        SCOPED_TRACE(bad);
        TolvaneSignalPath path;
        path.prepare(44100.0, 333);
        for (int v : { 0, 1 })
        {
            path.setTranspose(v, bad);
            path.setDelay(v, bad);
            path.setGain(v, bad);
        }
        path.setPeriodicFrequency(bad);
        path.setPeriodicAmplitude(bad);
        path.setPeriodicPhase(bad);
        path.setRandomFrequency(bad);
        path.setRandomAmplitude(bad);
        path.setRandomSmooth(bad);
        path.setFeedback(bad);
        path.setStereo(bad);
        path.setDirect(bad);
        path.setXfade(bad);
        path.setWindow(bad);
        path.setPitchDetector(bad);
        path.setModulationWaveform(bad);

        const auto in = noise(3 * 44100, 21u);
        const auto out = render(path, in, &in, 2, 2, 333);
        EXPECT_TRUE(allFinite(out.left));
        EXPECT_TRUE(allFinite(out.right));
        EXPECT_LT(peak(out.left), 4.0f);
    }
}

TEST(TolvaneSignalPath, ResetRecoversFromNonFiniteInput)
{
    TolvaneSignalPath path;
    path.prepare(44100.0, 256);
    path.setFeedback(0.9f);
    path.setPitchDetector(1.0f);

    auto poisoned = noise(4096, 23u, 0.5f);
    // Both non-finite samples fall in the first 256-frame block, which then circulates with
    // feedback 0.9 and the detector on.
    poisoned[100] = std::numeric_limits<float>::quiet_NaN();
    poisoned[200] = std::numeric_limits<float>::infinity();
    render(path, poisoned, &poisoned, 2, 2, 256);

    // After reset(), three seconds of sine must stay finite, so no NaN or infinity can remain in
    // the lines, the loop or the detector.
    path.reset();
    const auto in = sine(300.0, 44100.0, 3 * 44100);
    const auto out = render(path, in, &in, 2, 2, 256);
    EXPECT_TRUE(allFinite(out.left));
    EXPECT_TRUE(allFinite(out.right));
    // A peak above 0.1 after the first second shows that the path sounds again rather than staying
    // muted.
    EXPECT_GT(peak(out.left, 44100), 0.1f);
}

TEST(TolvaneSignalPath, BlocksAreSilentWhenNoChannelsAreConfigured)
{
    TolvaneSignalPath path;
    std::vector<float> l(64, 1.0f), r(64, 1.0f);
    float* channels[2] = { l.data(), r.data() };
    // The path was never prepared. With zero output channels requested, both buffers are cleared
    // to zero.
    path.process(channels, 2, 0, 64, false);
    EXPECT_EQ(peak(l), 0.0f);
    EXPECT_EQ(peak(r), 0.0f);
}
