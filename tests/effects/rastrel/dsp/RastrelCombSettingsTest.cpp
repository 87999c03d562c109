// What Rastrel's rows set on the comb bank: Gain and Mix at once; a comb's frequency, resonance or
// low-pass, or a master value for all five, reach the delays, feedback factors and coefficients
// at applyChanges, once, and only for the combs they feed.

#include "RastrelValues.h"
#include "dsp/RastrelCombSettings.h"

#include "engine/MyValueFunctions.h"
#include "engine/UnityGainValues.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rastrel_comb_settings_test
{
constexpr int kCombs = CombBank::numCombs;
constexpr float rate = 48000.0f;
/** Written into the bank by the test; recomputing a quantity overwrites it. */
constexpr float untouched = -7.0f;

/** The delay the bank holds for Frequency `x` under Master Frequency `m`: limited to its line. */
float delayFor(float x, float m)
{
    return std::clamp(FloatToVrekDelay(x, nullptr, m, rate), 1.0f, (float) CombBank::lineLengthForRate(rate));
}

struct Combs
{
    Combs() { bank.prepare(rate); }

    void markAll()
    {
        for (int k = 0; k < kCombs; ++k)
        {
            bank.setDelayTarget(k, 3.0f); // a delay the settings never give
            bank.setFeedback(k, untouched);
            bank.setLowPass(k, untouched);
        }
    }

    CombBank bank;
    RastrelCombSettings settings { bank };
};

TEST(RastrelCombSettings, GainAndMixReachTheBankAtOnce)
{
    Combs c;
    c.settings.setGain(0.8f);
    c.settings.setMix(0.3f);
    EXPECT_FLOAT_EQ(c.bank.getInputGain(), FloatToUnityGain(0.8f, nullptr) * 0.2f);
    EXPECT_FLOAT_EQ(c.bank.getSmoothedMix(), FloatToLinear(0.3f, nullptr));
}

TEST(RastrelCombSettings, ACombsValuesReachOnlyThatCombAtApplyChanges)
{
    Combs c;
    c.markAll();
    c.settings.setFrequency(1, 0.4f);
    c.settings.setResonance(2, 0.6f);
    c.settings.setLowPass(4, 0.3f);
    EXPECT_EQ(c.bank.getDelayTarget(1), 3.0f);
    EXPECT_EQ(c.bank.getFeedback(2), untouched);
    EXPECT_EQ(c.bank.getLowPass(4), untouched);

    c.settings.applyChanges(rate);
    for (int k = 0; k < kCombs; ++k)
    {
        EXPECT_EQ(c.bank.getDelayTarget(k), k == 1 ? delayFor(0.4f, 0.0f) : 3.0f) << k;
        EXPECT_EQ(c.bank.getFeedback(k), k == 2 ? FloatToVrekFeedback(0.6f, nullptr, 0.0f) : untouched) << k;
        EXPECT_EQ(c.bank.getLowPass(k), k == 4 ? FloatToVrekFiltre(0.3f, nullptr, 0.0f) : untouched) << k;
    }

    // Once: with nothing set since, applyChanges leaves the bank.
    c.markAll();
    c.settings.applyChanges(rate);
    for (int k = 0; k < kCombs; ++k)
    {
        EXPECT_EQ(c.bank.getDelayTarget(k), 3.0f) << k;
        EXPECT_EQ(c.bank.getFeedback(k), untouched) << k;
        EXPECT_EQ(c.bank.getLowPass(k), untouched) << k;
    }
}

TEST(RastrelCombSettings, AMasterValueRecomputesItsQuantityInEveryComb)
{
    Combs c;
    for (int k = 0; k < kCombs; ++k)
    {
        c.settings.setFrequency(k, 0.1f * (float) (k + 1));
        c.settings.setResonance(k, 0.15f * (float) (k + 1));
    }
    c.settings.applyChanges(rate);

    c.markAll();
    c.settings.setMasterFrequency(0.7f);
    c.settings.setMasterResonance(0.2f);
    c.settings.applyChanges(rate);
    for (int k = 0; k < kCombs; ++k)
    {
        EXPECT_EQ(c.bank.getDelayTarget(k), delayFor(0.1f * (float) (k + 1), 0.7f)) << k;
        EXPECT_EQ(c.bank.getFeedback(k), FloatToVrekFeedback(0.15f * (float) (k + 1), nullptr, 0.2f)) << k;
        EXPECT_EQ(c.bank.getLowPass(k), untouched) << k; // Master Low-pass was not set
    }
}
} // namespace rastrel_comb_settings_test
