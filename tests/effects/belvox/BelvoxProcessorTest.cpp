// The Belvox processor around its filter bank: layouts, rates, the start of the sound and the
// display's filter report.

#include "BelvoxValues.h"
#include "TickedBelvox.h"

#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace zarqtest;
using namespace BelvoxParam;

namespace
{
/** Frequency in Hz of filter j's coefficient at `rate`. */
double filterFrequency(const Belvox& b, int j, double rate)
{
    // Inverts coefficient = 2 sin(pi f / rate), giving f = asin(coefficient / 2) * rate / pi.
    return std::asin(b.getBankControls().coefficient[j].load() / 2.0) * rate / 3.14159265358979;
}

/** `blocks` blocks of noise through `b`; false once a sample is not finite. */
bool runNoise(Belvox& b, int channels, int blocks, int length = 512)
{
    juce::AudioBuffer<float> buffer(channels, length);
    juce::MidiBuffer midi;
    // A fixed seed, so every run feeds the same noise.
    MyRandom r(3);
    for (int k = 0; k < blocks; ++k)
    {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample(c, i, r.next() - 0.5f);
        // Checks run after each block, and the function returns at the first block that produced a
        // non-finite sample.
        b.processBlock(buffer, midi);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                if (! std::isfinite(buffer.getSample(c, i)))
                    return false;
    }
    return true;
}
} // namespace

TEST(BelvoxProcessor, EachBuildAcceptsItsOwnLayouts)
{
    struct Case
    {
        int in, out;
        bool plugIn, app;
    };
    // Only the app build, constructed with true, accepts 1 in; neither build accepts 2 in with 1
    // out or more than 2 outputs.
    const Case cases[] = { { 2, 2, true, true },  { 1, 2, false, true }, { 1, 1, false, true },
                           { 2, 1, false, false }, { 1, 8, false, false }, { 2, 8, false, false },
                           { 2, 6, false, false } };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(c.in));
        layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(c.out));
        TickedBelvox plugIn;
        TickedBelvox app(true);
        EXPECT_EQ(plugIn.checkBusesLayoutSupported(layout), c.plugIn) << c.in << " in, " << c.out << " out";
        EXPECT_EQ(app.checkBusesLayoutSupported(layout), c.app) << c.in << " in, " << c.out << " out";
    }
}

TEST(BelvoxProcessor, ANewRateKeepsTheFiltersAtTheirFrequencies)
{
    TickedBelvox b;
    ASSERT_TRUE(b.prepare(2, 2, 44100.0));
    b.setIndexedParameter(filterCount, 0.5f);
    juce::AudioBuffer<float> noFrames(2, 0);
    juce::MidiBuffer midi;
    b.processBlock(noFrames, midi); // the bank takes the count at the next block
    // The bank has 2 * n coefficients, n per channel.
    const int n = b.getBankControls().filtersPerChannel.load();
    std::vector<double> before;
    for (int j = 0; j < 2 * n; ++j)
        before.push_back(filterFrequency(b, j, 44100.0));

    for (double rate : { 48000.0, 96000.0, 22050.0 })
    {
        // Each prepare recomputes the coefficients for the new rate, so the frequency from the
        // same index must match the 44.1 kHz one within 1e-4.
        ASSERT_TRUE(b.prepare(2, 2, rate));
        // At or below 22 kHz the coefficients are computed for 44.1 kHz.
        const double conversion = rate > 22000.0 ? rate : 44100.0;
        for (int j = 0; j < 2 * n; ++j)
            EXPECT_NEAR(filterFrequency(b, j, conversion) / before[(size_t) j], 1.0, 1e-4) << rate << " Hz, filter " << j;
    }
}

TEST(BelvoxProcessor, TheSoundIsFiniteFromTheFirstBlock)
{
    // High at 15 kHz starts the top filters at coefficient 1.753 (44.1 kHz) or 1.8 (capped).
    struct Case
    {
        double rate;
        float high;
        float random;
    };
    const Case cases[] = { { 44100.0, 1.0f, 0.0f }, { 48000.0, 1.0f, 0.0f }, { 44100.0, 1.0f, 1.0f },
                           { 30000.0, 1.0f, 0.5f }, { 96000.0, 0.9f, 1.0f }, { 22050.0, 1.0f, 0.0f } };
    for (const auto& c : cases)
    {
        TickedBelvox b;
        b.setIndexedParameter(high, c.high);
        b.setIndexedParameter(low, 0.6f);
        // The full 64 filters, a high resonance and the fastest sample-and-hold rate push the
        // start toward the capped top coefficients.
        b.setIndexedParameter(filterCount, 1.0f);
        b.setIndexedParameter(resonance, 0.91f);
        b.setIndexedParameter(BelvoxParam::random, c.random);
        b.setIndexedParameter(sampleHoldRate, 1.0f);
        ASSERT_TRUE(b.prepare(2, 2, c.rate));
        b.step(); // the agitator ran before the first block
        EXPECT_TRUE(runNoise(b, 2, 40)) << c.rate << " Hz, High " << c.high << ", Random " << c.random;
    }
}

TEST(BelvoxProcessor, EveryFactoryPresetOfTheFirstProgramStartsFinite)
{
    for (double rate : { 44100.0, 48000.0 })
        for (int row = 0; row < Belvox::kNumPresets; ++row)
        {
            TickedBelvox b;
            ASSERT_TRUE(b.prepare(2, 2, rate));
            // Preset value row / 15 selects row, so row 15 is 1.0.
            b.setIndexedParameter(preset, (float) row / 15.0f);
            b.stepToEnd();
            EXPECT_TRUE(runNoise(b, 2, 20)) << rate << " Hz, preset " << row + 1;
        }
}

TEST(BelvoxProcessor, TheFilterReportGivesPositionsAndClearsTheLevels)
{
    TickedBelvox b;
    ASSERT_TRUE(b.prepare(2, 2, 48000.0));
    b.step();
    ASSERT_TRUE(runNoise(b, 2, 20));
    float positions[64] = {};
    float levels[64] = {};
    const auto n = b.getFrequencesBelvox(positions, levels);
    // At the default filter count the report gives 22 filters.
    EXPECT_EQ(n, 22);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_GT(levels[i], 0.0f) << i;
        // Pair i's position is converted from coefficient 2 * i, the first of the pair, at 48 kHz,
        // and must match that conversion exactly.
        const float expected = belvox::FloatPointeurToPos(b.getBankControls().coefficient[2 * i].load(), 48000.0f);
        EXPECT_EQ(positions[i], expected) << i;
    }
    EXPECT_NEAR(positions[0], b.getIndexedParameter(low), 2e-3f);
    EXPECT_NEAR(positions[n - 1], b.getIndexedParameter(high), 2e-3f);

    // A second report with no block in between gives zero levels, so each report clears the levels
    // it has read.
    b.getFrequencesBelvox(positions, levels);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(levels[i], 0.0f) << "second call without a block, pair " << i;
}

TEST(BelvoxProcessor, BypassFadesToTheDryInputAndBack)
{
    TickedBelvox b;
    ASSERT_TRUE(b.prepare(2, 2, 48000.0));
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    MyRandom r(9);
    /** Largest difference from the input over the last of `blocks` blocks. */
    const auto run = [&](int blocks, bool bypass) {
        float difference = 0.0f;
        for (int k = 0; k < blocks; ++k)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(c, i, r.next() - 0.5f);
            // A copy of the input before processing, for comparison with the output.
            juce::AudioBuffer<float> dry(buffer);
            if (bypass)
                b.processBlockBypassed(buffer, midi);
            else
                b.processBlock(buffer, midi);
            // Reset on each block, so the returned value describes the last block only.
            difference = 0.0f;
            for (int i = 0; i < 512; ++i)
                difference = std::max(difference, std::abs(buffer.getSample(0, i) - dry.getSample(0, i)));
        }
        return difference;
    };
    // 200 blocks are 102400 samples, long enough for the mix glide to finish in either direction.
    EXPECT_GT(run(200, false), 0.05f);
    // The mix glides by 0.0005 per sample: after 100000 samples the wet share is below 1e-20.
    EXPECT_LT(run(200, true), 1e-4f);
    // Ending bypass must bring the effect back.
    EXPECT_GT(run(200, false), 0.05f);
}

TEST(BelvoxProcessor, TheAppBuildPlaysAMonoInputOnOneOrTwoOutputs)
{
    for (int outputs : { 1, 2 })
    {
        TickedBelvox b(true);
        ASSERT_TRUE(b.prepare(1, outputs, 48000.0));
        b.step();
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        MyRandom r(13);
        double energy[2] = {};
        bool finite = true;
        for (int k = 0; k < 200; ++k)
        {
            // Each block is cleared and only channel 0 receives noise, so any sound on the second
            // output comes from the mono input.
            buffer.clear();
            for (int i = 0; i < 512; ++i)
                buffer.setSample(0, i, r.next() - 0.5f);
            b.processBlock(buffer, midi);
            for (int c = 0; c < outputs; ++c)
                for (int i = 0; i < 512; ++i)
                {
                    const float y = buffer.getSample(c, i);
                    finite = finite && std::isfinite(y);
                    energy[c] += (double) y * y;
                }
        }
        EXPECT_TRUE(finite) << outputs;
        for (int c = 0; c < outputs; ++c)
            EXPECT_GT(energy[c], 1.0) << outputs << " outputs, channel " << c;
    }
}
