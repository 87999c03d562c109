// The 53 Rastrel parameters: names, steps and flags, texts and typed entries, and what each setter
// changes in the program record and in the comb bank.

#include "TickedRastrel.h"

#include "RastrelValues.h"

#include "engine/MyValueFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using zarqtest::TickedRastrel;
namespace P = RastrelParam;

namespace
{
// Every test in this file builds its effect here, at 44100 Hz with 512-sample blocks; the delay
// check below passes that same 44100.0f to FloatToVrekDelay, so the two rates have to stay equal.
std::unique_ptr<TickedRastrel> makeEffect()
{
    auto effect = std::make_unique<TickedRastrel>();
    effect->prepareToPlay(44100.0, 512);
    return effect;
}

// Text of the value the effect currently stores for the index, as a std::string so gtest can
// compare it directly.
std::string text(TickedRastrel& e, int index)
{
    return e.getIndexedParameterText(index).toStdString();
}

// Text for a value the caller supplies rather than the stored one; later checks show that the two
// can differ for the same number.
std::string textOf(TickedRastrel& e, int index, float v)
{
    return e.getIndexedParameterTextFromValue(index, v, 64).toStdString();
}
} // namespace

// Checks one sampled row at a time: name, step count, discrete, meta, stat and default value.
// Names such as "Gain    " and "Resonance 1   " are compared with their trailing spaces, so that
// padding is part of the expected name.
TEST(RastrelParameters, NamesStepsFlagsAndDefaultsAreThoseOfEachIndex)
{
    struct Case
    {
        int index;
        const char* name;
        int steps;
        bool discrete;
        bool meta;
        bool stat;
        float defaultValue;
    };
    // For each family of five, only the first and last member are sampled (6 and 10, 12 and 16, 18
    // and 22, 28 and 44's neighbours), not all 53 indices.
    const Case cases[] = {
        { 0, "Preset", 16, true, true, false, 0.0f },
        { 1, "SuperSlider", 1024, false, true, false, 0.0f },
        { 2, "InterSpeed", 1024, false, false, false, 1.0f / 15.0f },
        { 3, "Mix", 1024, false, false, false, 1.0f },
        { 4, "Gain    ", 1024, false, false, false, 1.0f },
        { 5, "Master Frequency", 1024, false, false, true, 0.25f },
        { 6, "Frequency 1", 1024, false, false, true, 0.5014357f },
        { 10, "Frequency 5", 1024, false, false, true, 0.5014357f },
        { 11, "Master Resonance", 1024, false, false, true, 0.5f },
        { 12, "Resonance 1   ", 1024, false, false, true, 0.5950201f },
        { 16, "Resonance 5   ", 1024, false, false, true, 0.5950201f },
        { 17, "Master Low-pass", 1024, false, false, true, 0.8333333f },
        { 18, "Low-pass 1", 1024, false, false, true, 0.95f },
        { 22, "Low-pass 5", 1024, false, false, true, 0.95f },
        { 23, "LoadSpeed", 2, true, false, false, 0.0f },
        { 24, "Agitation 1 Ampl", 1024, false, false, false, 0.0f },
        { 25, "Agitation 1 Speed", 1024, false, false, false, 0.0f },
        { 26, "Agitation", 2, true, false, false, 0.0f },
        { 27, "Master Freq Agit", 8, true, false, false, 0.0f },
        { 28, "Freq1 Agit", 8, true, false, false, 0.0f },
        { 33, "Master Res Agit", 8, true, false, false, 0.0f },
        { 38, "Res5 Agit", 8, true, false, false, 0.0f },
        { 39, "Master LP Agit", 8, true, false, false, 0.0f },
        { 44, "LP5 Agit", 8, true, false, false, 0.0f },
        { 45, "Mix Agit", 8, true, false, false, 0.0f },
        { 46, "Gain Agit", 8, true, false, false, 0.0f },
        { 47, "Agitation 2 Ampl", 1024, false, false, false, 0.0f },
        { 49, "Agitation 4 Ampl", 1024, false, false, false, 0.0f },
        { 50, "Agitation 2 Speed", 1024, false, false, false, 0.0f },
        { 52, "Agitation 4 Speed", 1024, false, false, false, 0.0f },
    };
    auto e = makeEffect();
    EXPECT_EQ(e->getMyNumParameters(), 53);
    for (const auto& c : cases)
    {
        EXPECT_EQ(e->getIndexedParameterName(c.index).toStdString(), c.name) << c.index;
        EXPECT_EQ(e->getIndexedParameterNumSteps(c.index), c.steps) << c.index;
        EXPECT_EQ(e->getIndexedParameterDiscrete(c.index), c.discrete) << c.index;
        EXPECT_EQ(e->isMetaIndexedParameter(c.index), c.meta) << c.index;
        EXPECT_EQ(e->getIndexedParameterStat(c.index), c.stat) << c.index;
        EXPECT_NEAR(e->getIndexedDefaultValue(c.index), c.defaultValue, 1e-6f) << c.index;
    }
    // Index 53 is one past the last valid index (0..52). It gives an empty name, the text " " and
    // a value of 0, and index -1 gives the same " " through the given-value path.
    EXPECT_EQ(e->getIndexedParameterName(53).toStdString(), "");
    EXPECT_EQ(text(*e, 53), " ");
    EXPECT_EQ(textOf(*e, -1, 0.5f), " ");
    EXPECT_EQ(e->getIndexedParameter(53), 0.0f);
    // Of all 53 indices, only 24 and 25 report as agitator parameters; the later agitation
    // amplitudes and speeds (47..52) do not.
    for (int i = 0; i < 53; ++i)
        EXPECT_EQ(e->isAgitatorParam(i), i == 24 || i == 25) << i;
}

TEST(RastrelParameters, EachSelectorFilesItsOwnParameterIntoAGroup)
{
    const auto& table = rastrelParameterTable();
    // Parameter i-22 maps to selector i, so Master Frequency (5) maps to 27 and Low-pass 5 (22)
    // maps to 44; parameters 5..22 thus take selectors 27..44 in order.
    for (int i = 27; i <= 44; ++i)
        EXPECT_EQ(table.selectorOf(i - 22), i) << i;
    EXPECT_EQ(table.selectorOf(P::mix), 45);
    EXPECT_EQ(table.selectorOf(P::gain), 46);
    // Parameters without a selector, including the agitation ones, report -1.
    for (int i : { 0, 1, 2, 23, 24, 25, 26, 47, 52 })
        EXPECT_EQ(table.selectorOf(i), -1) << i;
}

TEST(RastrelParameters, TextsOfStoredAndGivenValues)
{
    auto e = makeEffect();
    // Slot value 1/15 is slot 1, shown 1-based with a leading space as " 2". Parsing "16" gives
    // 1.0, which is slot 15, the last one.
    e->setIndexedParameter(P::preset, 1.0f / 15.0f);
    EXPECT_EQ(text(*e, P::preset), " 2");
    EXPECT_FLOAT_EQ(e->getIndexedParameterValueFromText(P::preset, "16"), 1.0f);

    e->setIndexedParameter(P::gain, 0.0f);
    // At the same value of 0, the stored text is "-96 dB" but the given-value text is "-INF". A
    // tiny given value such as 1e-7 shows " -96 dB" with a leading space.
    EXPECT_EQ(text(*e, P::gain), "-96 dB") << "the stored floor shows the family's text";
    EXPECT_EQ(textOf(*e, P::gain, 0.0f), "-INF");
    EXPECT_EQ(textOf(*e, P::gain, 1e-7f), " -96 dB");
    EXPECT_FLOAT_EQ(e->getIndexedParameterValueFromText(P::gain, "-INF"), 0.0f);

    // LoadSpeed turns on at exactly 0.5. For a given value, Agitation reads "on" at anything above
    // 0, even 0.01.
    EXPECT_EQ(textOf(*e, P::loadSpeed, 0.5f), "on");
    EXPECT_EQ(textOf(*e, P::loadSpeed, 0.4999f), "off");
    EXPECT_EQ(textOf(*e, P::agitation, 0.0f), "off");
    EXPECT_EQ(textOf(*e, P::agitation, 0.01f), "on");
    EXPECT_EQ(text(*e, P::masterFrequencyAgit), "1 off");
    EXPECT_EQ(text(*e, P::gainAgit), "1 off");
    // Default texts: parameter 5's default of 0.25 reads "0.50", Frequency 1 reads " 1000 Hz",
    // Resonance 1 " 90.0 %", Low-pass 1 "19000 Hz".
    EXPECT_EQ(text(*e, 5), "0.50");
    EXPECT_EQ(text(*e, 6), " 1000 Hz");
    EXPECT_EQ(text(*e, 12), " 90.0 %");
    EXPECT_EQ(text(*e, 18), "19000 Hz");
    EXPECT_EQ(text(*e, P::mix), "100 %");

    // While InterSpeed follows the tempo its text is the note value; a given value never is.
    ASSERT_TRUE(e->SetSyncMode(P::interSpeed, true));
    ASSERT_TRUE(e->GetSyncMode(P::interSpeed));
    // Compares the synced text with plain FloatToInterSpeedStr output for the same stored value.
    // The two must differ for the stored path and match for the given-value path.
    const float speed = e->getIndexedParameter(P::interSpeed);
    char plain[64] = {};
    FloatToInterSpeedStr(speed, plain);
    EXPECT_NE(text(*e, P::interSpeed), plain);
    EXPECT_EQ(textOf(*e, P::interSpeed, speed), plain);
    // The sync flag is written into program 0's syncControls, not only into the live effect.
    EXPECT_TRUE(e->getProgram(0).syncControls[P::interSpeed].mode) << "the program keeps the sync state";
}

TEST(RastrelParameters, SwitchesTurnOnAtTheirThresholds)
{
    auto e = makeEffect();
    // 0.5 snaps the stored value to 1.0 and the program's integer loadSpeed to 1; 0.4999 snaps
    // both to 0.
    e->setIndexedParameter(P::loadSpeed, 0.5f);
    EXPECT_EQ(e->getIndexedParameter(P::loadSpeed), 1.0f);
    EXPECT_EQ(e->getProgram(0).loadSpeed, 1);
    e->setIndexedParameter(P::loadSpeed, 0.4999f);
    EXPECT_EQ(e->getIndexedParameter(P::loadSpeed), 0.0f);
    EXPECT_EQ(e->getProgram(0).loadSpeed, 0);

    // A stored Agitation needs more than 0.5: 0.5 stays "off" and 0.51 turns "on". This is unlike
    // the given-value text, where 0.01 already reads "on".
    e->setIndexedParameter(P::agitation, 0.5f);
    EXPECT_EQ(text(*e, P::agitation), "off");
    e->setIndexedParameter(P::agitation, 0.51f);
    EXPECT_EQ(text(*e, P::agitation), "on");

    // With InterSpeed 0, interpolationStep becomes 1.0, so a glide completes in a single step.
    e->setIndexedParameter(P::interSpeed, 0.0f);
    EXPECT_EQ(e->interpolationStep, 1.0f) << "InterSpeed 0: one step, no division by zero";
}

TEST(RastrelParameters, MasterValuesRecomputeTheirWholeFamilyAndSingleValuesOnlyTheirComb)
{
    auto e = makeEffect();
    const auto& bank = e->getCombBank();
    for (int k = 0; k < 5; ++k)
        e->setIndexedParameter(P::frequency1 + k, 0.1f * (float) (k + 1));
    e->applyToCombBank();

    // Master Frequency 0 puts every comb's delay target at 32768, whatever values the five comb
    // frequencies hold (0.1..0.5).
    e->setIndexedParameter(P::masterFrequency, 0.0f);
    e->applyToCombBank();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(bank.getDelayTarget(k), 32768.0f) << "Master Frequency 0: the whole line, comb " << k;

    e->setIndexedParameter(P::masterFrequency, 0.5f);
    e->applyToCombBank();
    // Snapshot taken at master 0.5, so the next check can prove that changing comb 2 leaves the
    // other four targets exactly as they were.
    float before[5];
    for (int k = 0; k < 5; ++k)
        before[k] = bank.getDelayTarget(k);
    e->setIndexedParameter(P::frequency1 + 2, 0.9f);
    e->applyToCombBank();
    for (int k = 0; k < 5; ++k)
    {
        // Comb 2's target comes from its own value 0.9, the master value 0.5 and the sample rate.
        const float expected = k == 2 ? FloatToVrekDelay(0.9f, nullptr, 0.5f, 44100.0f) : before[k];
        EXPECT_EQ(bank.getDelayTarget(k), expected) << k;
    }

    // Resonances 0, 0.2, 0.4, 0.6 and 0.8. With master 1.0, the expected feedback scales each by
    // 1.2, capped at 1. For comb 2: 0.4*1.2 = 0.48, 171.83*0.48 ≈ 82.48, ln(83.48) ≈ 4.424, times
    // 0.1941 ≈ 0.859. Comb 0 gets 0.
    for (int k = 0; k < 5; ++k)
        e->setIndexedParameter(P::resonance1 + k, 0.2f * (float) k);
    e->setIndexedParameter(P::masterResonance, 1.0f);
    e->setIndexedParameter(P::masterLowPass, 0.25f);
    e->applyToCombBank();
    const auto& program = e->getProgram(0);
    for (int k = 0; k < 5; ++k)
    {
        // The program keeps the unscaled per-comb resonance; the master's scaling appears only in
        // the bank.
        EXPECT_EQ(program.resonance[k], 0.2f * (float) k);
        EXPECT_NEAR(bank.getFeedback(k), 0.19408815483615705 * std::log(1.0 + 171.8281828459045 * std::min(1.0, 0.2 * k * 1.2)),
                    1e-5)
            << k;
        // With Master Low-pass at 0.25, each comb's default 0.95 is expected to become 0.95*0.3.
        EXPECT_NEAR(bank.getLowPass(k), 0.95f * 0.3f, 1e-6f) << k;
    }
    EXPECT_EQ(program.masterResonance, 1.0f);

    e->setIndexedParameter(P::gain, 0.5f);
    e->applyToCombBank();
    // Gain 0.5 is expected to give 10^(2.4-4.8)/5 = 10^-2.4/5, about 0.000796.
    EXPECT_NEAR(bank.getInputGain(), std::pow(10.0, 2.4 - 4.8) / 5.0, 1e-9);
}

TEST(RastrelParameters, ANonFiniteValueReachesNoSetterAsANumberOutsideTheRange)
{
    auto e = makeEffect();
    // NaN, infinity and two finite values outside 0..1 go to every index. Each stored value must
    // land in 0..1, so no setter passes such a value on to the bank.
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0f, 7.0f };
    for (float v : bad)
        for (int i = 0; i < 53; ++i)
        {
            e->setIndexedParameter(i, v);
            const float stored = e->getIndexedParameter(i);
            EXPECT_TRUE(stored >= 0.0f && stored <= 1.0f) << i << " took " << stored;
        }
    e->applyToCombBank();
    const auto& bank = e->getCombBank();
    for (int k = 0; k < 5; ++k)
    {
        // After all that input, feedback must stay finite and at most 1, and delay targets must
        // stay within 1..32768.
        EXPECT_TRUE(std::isfinite(bank.getFeedback(k)) && bank.getFeedback(k) <= 1.0f) << k;
        EXPECT_TRUE(std::isfinite(bank.getLowPass(k))) << k;
        EXPECT_TRUE(bank.getDelayTarget(k) >= 1.0f && bank.getDelayTarget(k) <= 32768.0f) << k;
    }
    EXPECT_TRUE(std::isfinite(bank.getInputGain()));
}

TEST(RastrelParameters, MidiNotesMapAsEachParameterReadsThem)
{
    struct Case
    {
        int index;
        int note;
        int reference;
        float value;
    };
    // Master Frequency with reference note 60: note 72 gives 1.0, 48 gives 0.25, 60 gives 0.5, and
    // 96 is held at 1.0. For comb frequencies, note 0 gives 0 and note 127 gives 1.
    const Case cases[] = {
        { P::masterFrequency, 72, 60, 1.0f },  { P::masterFrequency, 48, 60, 0.25f },
        { P::masterFrequency, 60, 60, 0.5f },  { P::masterFrequency, 96, 60, 1.0f },
        { P::frequency1, 69, 60, 0.36557f },   { P::frequency1, 0, 60, 0.0f },
        { P::frequency1 + 1, 127, 60, 1.0f },  { P::masterResonance, 127, 60, 1.0f },
        { P::mix, 0, 60, 0.0f },
    };
    auto e = makeEffect();
    for (const auto& c : cases)
        EXPECT_NEAR(e->convertKeyBoardValue(c.index, c.note, c.reference), c.value, 1e-5f)
            << c.index << " note " << c.note;
}
