// The Belvox filter bank alone: where its filters resonate, which outputs it taps, how it places
// them and that it starts stable.

#include "BelvoxValues.h"
#include "dsp/BelvoxDetuning.h"
#include "dsp/BelvoxFilterBank.h"
#include "dsp/BelvoxPlacements.h"

#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** A bank tuned from Low, High and curve for `count` filters per channel, at `rate`. */
struct Bank
{
    std::unique_ptr<BelvoxBankControls> controls = std::make_unique<BelvoxBankControls>();
    std::unique_ptr<BelvoxFilterBank> bank = std::make_unique<BelvoxFilterBank>();
    // Eight output buffers; slots hands the bank a pointer to each one in use and null for the
    // rest.
    std::vector<float> out[8];
    float* slots[8] = {};
    bool stereoInput = true;
    int outputs = 2;

    // Builds the controls the way a row would: base coefficients from FloatToFreq, held detune
    // factors, level and damping from the resonance, and placements at stereo 0.
    Bank(int count, float low, float high, float curve, float rate, float resonance, bool stereo = true)
        : stereoInput(stereo)
    {
        // FloatToFreq fills a plain array, which is then copied one entry at a time into the
        // controls.
        float c[BelvoxBankControls::numFilters] = {};
        belvox::FloatToFreq(low, high, curve, c, (float) count, stereo, rate);
        for (int j = 0; j < BelvoxBankControls::numFilters; ++j)
            controls->baseCoefficient[j] = c[j];
        controls->filtersPerChannel = count;
        BelvoxDetuning::applyHeldFactors(*controls, count, stereo);
        controls->levelTarget = belvox::FloatToAmp(resonance, (float) count);
        controls->dampingTarget = belvox::FloatToRes(resonance);
        SharedRandom random;
        // Stereo 0 places every filter in the centre, as StereoZeroPlacesEveryFilterInTheCentre
        // checks, for two outputs.
        BelvoxPlacements::draw(*controls, 0.0f, outputs, stereo, random);
    }

    /** Runs `n` frames of left / right input with the bank's mix target at 1. */
    void run(const std::vector<float>& left, const std::vector<float>& right, float type, float mix = 1.0f)
    {
        const int n = (int) left.size();
        for (int s = 0; s < 8; ++s)
        {
            out[s].assign((size_t) n, 0.0f);
            // Buffers below `outputs` are connected; with four or more outputs all eight are.
            slots[s] = s < outputs || (outputs >= 4 && s < 8) ? out[s].data() : nullptr;
        }
        BelvoxFilterBank::Block b;
        b.left = left.data();
        // A mono bank gets no right channel; a stereo bank with an empty right vector reuses left.
        b.right = stereoInput ? (right.empty() ? left.data() : right.data()) : nullptr;
        b.slots = slots;
        b.numFrames = n;
        b.outputs = outputs;
        b.mixTarget = mix;
        b.type = type;
        bank->process(b, *controls);
    }

    float peakOf(int j) const { return controls->peak[j].load(); }
    void clearPeaks()
    {
        for (auto& p : controls->peak)
            p = 0.0f;
    }
};

std::vector<float> sine(double hertz, double rate, int n, float amplitude = 0.5f)
{
    std::vector<float> x((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = amplitude * (float) std::sin(2.0 * pi * hertz * i / rate);
    return x;
}

// RMS from sample `from` on, which skips the onset; x.size() must exceed `from`.
double rms(const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt(sum / (double) (x.size() - from));
}

/** Position of filter i of m on the Low/High scale, from the curve law. */
double positionOf(int i, int m, double low, double high, double curve)
{
    // Curve 0 gives c = 4 and curve 1 gives -4; curve 0.5 gives 0, which would divide 0 by 0, so
    // 0.01 stands in and the spread is nearly even.
    double c = 8.0 * (0.5 - curve);
    if (c == 0.0)
        c = 0.01;
    // Example: filter 1 of 4 on 0..0.8 at curve 0.5 lands at about 0.8 / 3, close to 0.267.
    return low + (high - low) * (std::pow(2.0, c * i / (m - 1)) - 1.0) / (std::pow(2.0, c) - 1.0);
}

double frequencyOf(double position)
{
    // Position 1 is 15 kHz and each 0.125 lower halves it, so position 0 is 15000 / 256, about
    // 58.6 Hz.
    return 15000.0 * std::pow(2.0, 8.0 * (position - 1.0));
}
} // namespace

TEST(BelvoxFilterBank, BandPassPeaksSitAtTheSpreadFrequencies)
{
    struct Case
    {
        int count;
        float low, high, curve, rate;
    };
    const Case cases[] = {
        { 4, 0.0f, 0.8f, 0.5f, 44100.0f },
        { 6, 0.2f, 0.9f, 0.0f, 48000.0f },
        { 8, 0.3f, 0.7f, 1.0f, 96000.0f },
        { 2, 0.5f, 0.5f, 0.5f, 44100.0f },
    };
    // 49 tones, from 24/48 of an octave below to 24/48 above: half an octave either side.
    constexpr double gridStep = 1.0 / 48.0; // octaves
    constexpr float resonance = 0.3f;         // narrow enough to show its peak, short enough to settle
    for (const auto& c : cases)
    {
        for (int i = 0; i < c.count; ++i)
        {
            // The loudest tone within half an octave either side of where the filter should sit.
            const double expected = frequencyOf(positionOf(i, c.count, c.low, c.high, c.curve));
            double best = 0.0;
            float bestPeak = 0.0f;
            for (int k = -24; k <= 24; ++k)
            {
                const double f = expected * std::pow(2.0, k * gridStep);
                // A fresh bank for each tone, so no ringing carries over from the tone before.
                Bank b(c.count, c.low, c.high, c.curve, c.rate, resonance);
                // Half a second settles the filter; the peaks are then cleared and a quarter
                // second is measured.
                b.run(sine(f, c.rate, (int) c.rate / 2), {}, 0.5f);
                b.clearPeaks(); // the onset rings at the filter's own frequency
                b.run(sine(f, c.rate, (int) c.rate / 4), {}, 0.5f);
                // The peak at index 2 * i is the one compared with filter i's expected frequency.
                if (b.peakOf(2 * i) > bestPeak)
                {
                    bestPeak = b.peakOf(2 * i);
                    best = f;
                }
            }
            // The allowed error is two grid steps, 1/24 of an octave.
            EXPECT_NEAR(std::log2(best / expected), 0.0, 2.0 * gridStep)
                << c.count << " filters at " << c.rate << " Hz, filter " << i << ": " << best << " Hz, expected "
                << expected;
        }
    }
}

TEST(BelvoxFilterBank, LowAndHighPassTapTheSameFilters)
{
    // One frequency for every filter (Low = High); a tone three octaves below and one three above.
    const float rate = 48000.0f;
    // Position 0.55 is 15000 * 2^-3.6, about 1237 Hz, so the tones are about 155 Hz and 9.9 kHz.
    const double centre = frequencyOf(0.55);
    struct Case
    {
        float type;
        bool passesBelow;
        bool passesAbove;
    };
    // Type 0 should pass only the low tone, type 1 only the high one, and 0.5 neither.
    const Case cases[] = { { 0.0f, true, false }, { 1.0f, false, true }, { 0.5f, false, false } };
    for (const auto& c : cases)
    {
        double level[2] = {};
        for (int side = 0; side < 2; ++side)
        {
            Bank b(2, 0.55f, 0.55f, 0.5f, rate, 0.0f);
            const auto x = sine(side == 0 ? centre / 8.0 : centre * 8.0, rate, 24000);
            b.run(x, x, c.type);
            // Output over input RMS from sample 12000, a quarter second in at 48 kHz.
            level[side] = rms(b.out[0], 12000) / rms(x, 12000);
        }
        // Passed: about the filter's input level (0.9 at resonance 0); stopped: well below it.
        EXPECT_EQ(level[0] > 0.5, c.passesBelow) << "type " << c.type << ", below: " << level[0];
        EXPECT_EQ(level[1] > 0.5, c.passesAbove) << "type " << c.type << ", above: " << level[1];
    }
}

TEST(BelvoxFilterBank, StartsStableOnTheHighestCoefficient)
{
    // 15 kHz at 44.1 kHz (1.753) and the cap 1.8: with the start damping 0.4 these filters would
    // diverge within about 200 samples.
    struct Case
    {
        float rate;
        float resonance;
        float coefficient;
    };
    const Case cases[] = { { 44100.0f, 0.0f, 1.753f }, { 44100.0f, 0.83f, 1.753f }, { 30000.0f, 0.91f, 1.8f },
                           { 30000.0f, 1.0f, 1.8f } };
    for (const auto& c : cases)
    {
        // 36 filters per channel, all at position 1, that is 15 kHz.
        Bank b(36, 1.0f, 1.0f, 0.5f, c.rate, c.resonance);
        // This makes sure each case really runs at its stated coefficient before any noise goes
        // in.
        ASSERT_NEAR(b.controls->coefficient[0].load(), c.coefficient, 0.001f);
        std::vector<float> noise((size_t) 4096);
        MyRandom r(7);
        for (auto& s : noise)
            s = r.next() - 0.5f;
        // Ten blocks of 4096 frames, about 0.93 s at 44.1 kHz and 1.37 s at 30 kHz, well past 200
        // samples.
        for (int k = 0; k < 10; ++k)
        {
            b.run(noise, noise, 0.0f);
            for (int s = 0; s < 2; ++s)
                for (float y : b.out[s])
                    ASSERT_TRUE(std::isfinite(y)) << "rate " << c.rate << ", resonance " << c.resonance;
        }
    }
}

TEST(BelvoxFilterBank, EveryFilterOfAMonoInputIsHeard)
{
    // Filter 2k + 1 of a mono input has its own frequency and its own placement.
    const float rate = 48000.0f;
    const int count = 4;
    Bank probe(count, 0.3f, 0.8f, 0.5f, rate, 0.6f, false);
    for (int j = 0; j < 2 * count; ++j)
    {
        // The filter's frequency from its coefficient, f = asin(c / 2) * rate / pi, the inverse of
        // c = 2 sin(pi f / rate).
        const double f = std::asin(probe.controls->coefficient[j].load() / 2.0) * rate / pi;
        Bank b(count, 0.3f, 0.8f, 0.5f, rate, 0.6f, false);
        b.outputs = 2;
        const auto x = sine(f, rate, 24000);
        b.run(x, x, 0.5f);
        // At least 5 % of the input RMS must reach the two outputs together.
        EXPECT_GT(rms(b.out[0], 12000) + rms(b.out[1], 12000), 0.05 * rms(x, 12000)) << "filter " << j;
        EXPECT_GT(b.bank->placementGain(j, 0, false) + b.bank->placementGain(j, 2, false), 0.5f) << "filter " << j;
    }
}

TEST(BelvoxFilterBank, OneOutputCarriesTheMeanOfTheTwoWetSums)
{
    const float rate = 48000.0f;
    Bank one(6, 0.2f, 0.9f, 0.5f, rate, 0.5f, false);
    Bank two(6, 0.2f, 0.9f, 0.5f, rate, 0.5f, false);
    // The same seed 3 for both banks, so their placements at width 1 match.
    SharedRandom random(3);
    BelvoxPlacements::draw(*one.controls, 1.0f, 2, false, random);
    SharedRandom same(3);
    BelvoxPlacements::draw(*two.controls, 1.0f, 2, false, same);
    // Only `one` is cut down to a single output, after its placements were drawn for two.
    one.outputs = 1;
    MyRandom r(11);
    std::vector<float> x(20000);
    for (auto& s : x)
        s = r.next() - 0.5f;
    one.run(x, x, 0.5f, 0.7f);
    two.run(x, x, 0.5f, 0.7f);
    // Every 97th sample is compared, within 1e-5.
    for (size_t i = 0; i < x.size(); i += 97)
        EXPECT_NEAR(one.out[0][i], 0.5f * (two.out[0][i] + two.out[1][i]), 1e-5f) << i;
}

TEST(BelvoxFilterBank, StereoZeroPlacesEveryFilterInTheCentre)
{
    BelvoxBankControls controls;
    SharedRandom random;
    BelvoxPlacements::draw(controls, 0.0f, 2, true, random);
    for (int k = 0; k < BelvoxBankControls::numFilters; ++k)
        for (auto* bank : { &controls.firstPlacement, &controls.secondPlacement })
        {
            // Every filter of both placement banks gets 0.5 / 1.414 on slots 0 and 2.
            EXPECT_FLOAT_EQ((*bank)[k][0].load(), 0.5f / 1.414f) << k;
            EXPECT_FLOAT_EQ((*bank)[k][2].load(), 0.5f / 1.414f) << k;
        }

    // Full width: the two filters of a pair land at positions of their own.
    BelvoxPlacements::draw(controls, 1.0f, 2, true, random);
    int apart = 0;
    for (int k = 0; k < BelvoxBankControls::numFilters; ++k)
        apart += controls.firstPlacement[k][0].load() != controls.secondPlacement[k][0].load();
    // At full width, more than 100 pairs must differ on slot 0.
    EXPECT_GT(apart, 100);
}

TEST(BelvoxDetuning, HeldFactorsStayInTheirRangeAndRedrawOnlyWithTheHoldProbability)
{
    struct Case
    {
        float amount;
        float probability;
    };
    const Case cases[] = { { 1.0f, 1.0f }, { 0.3f, 0.5f }, { 0.5f, 0.0f } };
    for (const auto& c : cases)
    {
        auto controls = std::make_unique<BelvoxBankControls>();
        // With base 1.5, any factor above 1.2 meets the cap: at amount 1 a factor of 1.4 gives
        // 2.1, held at 1.8.
        for (auto& b : controls->baseCoefficient)
            b = 1.5f;
        controls->detuneAmount = c.amount;
        controls->holdProbability = c.probability;
        SetRandSeed(5);
        int redrawn = 0;
        for (int step = 0; step < 200; ++step)
        {
            // 64 filters per channel with false as the third argument, as for a mono bank; the
            // loop below checks 2 * 64 = 128 factors.
            BelvoxDetuning::step(*controls, 64, false, Rand);
            for (int j = 0; j < 128; ++j)
            {
                const float factor = controls->heldFactor[j].load();
                redrawn += factor != 1.0f;
                // Each factor lies in [1 - amount / 2, 1 + amount / 2): for amount 0.3 that is
                // [0.85, 1.15).
                ASSERT_GE(factor, 1.0f - c.amount / 2.0f);
                ASSERT_LT(factor, 1.0f + c.amount / 2.0f);
                // The product is capped at 1.8.
                ASSERT_LE(controls->coefficient[j].load(), 1.8f);
                ASSERT_FLOAT_EQ(controls->coefficient[j].load(), std::min(1.8f, 1.5f * factor));
            }
        }
        // Probability 0 must leave every factor at 1; the other two cases must redraw at least
        // once in 200 steps.
        if (c.probability == 0.0f)
            EXPECT_EQ(redrawn, 0) << "no redraw at hold probability 0";
        else
            EXPECT_GT(redrawn, 0);
    }

    // Random 0: the coefficients are the base ones, the factors are kept for later.
    auto controls = std::make_unique<BelvoxBankControls>();
    controls->heldFactor[0] = 1.2f;
    controls->baseCoefficient[0] = 0.5f;
    controls->detuneAmount = 0.0f;
    controls->holdProbability = 1.0f;
    BelvoxDetuning::step(*controls, 2, true, Rand);
    EXPECT_EQ(controls->coefficient[0].load(), 0.5f);
    EXPECT_EQ(controls->heldFactor[0].load(), 1.2f);
}
