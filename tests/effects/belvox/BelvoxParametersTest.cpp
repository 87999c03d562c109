// The 36 Belvox parameters through the effect's indexed operations: defaults, the frequency band,
// the stored Type, texts, MIDI keys and values from outside the range.

#include "BelvoxValues.h"
#include "HostListener.h"
#include "TickedBelvox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace zarqtest;
using namespace BelvoxParam;

// Each listed index is checked against a literal row for its name, default, step count and
// discreteness. Only 14 of the 36 indices are listed; the count assert and the spot checks below
// cover the rest.
TEST(BelvoxParameters, NamesDefaultsAndStepsAreThoseOfTheTable)
{
    TickedBelvox b;
    struct Case
    {
        int index;
        const char* name;
        float def;
        int steps;
        bool discrete;
    };
    const Case cases[] = {
        { preset, "Preset", 0.0f, 16, true },
        { interSpeed, "InterSpeed", 1.0f / 15.0f, 1024, false },
        { gain, "Gain", 0.8f, 1024, false },
        { low, "Low", 0.2344398f, 1024, false },
        { high, "High", 0.8161922f, 1024, false },
        { center, "Center", 0.525316f, 1024, false },
        { width, "Width", 0.5817524f, 1024, false },
        { filterCount, "Nr of Filters", 0.3225806f, 1024, false },
        { resonance, "Resonance", 0.32f, 1024, false },
        { type, "Type", 0.5f, 1024, false },
        { loadSpeed, "LoadSpeed", 0.0f, 2, true },
        { filtersAgit, "Filters Agit", 0.0f, 8, true },
        { sampleHoldAgit, "S&H Agit", 0.0f, 8, true },
        { agitation4Speed, "Agitation 4 Speed", 0.0f, 1024, false },
    };
    // ASSERT rather than EXPECT, so a wrong count stops the test before the loop reads indices
    // that may not exist.
    ASSERT_EQ(b.getMyNumParameters(), 36);
    for (const auto& c : cases)
    {
        EXPECT_EQ(b.getIndexedParameterName(c.index), c.name);
        // The tolerance is 2e-6 because defaults such as Low 0.2344398 are decimal roundings of
        // floats the effect computes.
        EXPECT_NEAR(b.getIndexedDefaultValue(c.index), c.def, 2e-6f) << c.name;
        EXPECT_EQ(b.getIndexedParameterNumSteps(c.index), c.steps) << c.name;
        EXPECT_EQ(b.getIndexedParameterDiscrete(c.index), c.discrete) << c.name;
    }
    // Center and Width are the band of the Low and High defaults, in float.
    const float l = b.getIndexedDefaultValue(low);
    const float h = b.getIndexedDefaultValue(high);
    // Exact comparison, so the effect must derive both views in float with these same expressions.
    // Traced: (0.2344398 + 0.8161922) * 0.5 = 0.525316 and 0.8161922 - 0.2344398 = 0.5817524, the
    // table's Center and Width.
    EXPECT_EQ(b.getIndexedDefaultValue(center), (l + h) * 0.5f);
    EXPECT_EQ(b.getIndexedDefaultValue(width), h - l);
    // Index 36 is one past the last parameter; asking for its name must not fail and gives an
    // empty name.
    EXPECT_EQ(b.getIndexedParameterName(36), "");
    EXPECT_TRUE(b.isMetaIndexedParameter(low));
    EXPECT_FALSE(b.isMetaIndexedParameter(center));
    EXPECT_TRUE(b.getIndexedParameterStat(stereo));
    EXPECT_FALSE(b.getIndexedParameterStat(type));
    EXPECT_TRUE(b.isAgitatorParam(agitation1Speed));
}

TEST(BelvoxParameters, LowAndHighNeverCrossAndCenterAndWidthMoveTheBand)
{
    TickedBelvox b;
    b.setIndexedParameter(high, 0.8f);
    // Low 1.0 above High 0.8 is clamped to 0.8, which leaves a zero-width band centred at 0.8.
    b.setIndexedParameter(low, 1.0f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(low), 0.8f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(width), 0.0f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(center), 0.8f);

    b.setIndexedParameter(low, 0.2f);
    // The mirror case: High 0.1 below Low 0.2 is clamped up to 0.2.
    b.setIndexedParameter(high, 0.1f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(high), 0.2f);

    // A clipped move: Center and Width keep what was set.
    b.setIndexedParameter(width, 0.4f);
    // Centre 0.9 with width 0.4 asks for 0.7..1.1. High clips to 1.0 and Low becomes 0.7, so the
    // real band is centred at 0.85 with width 0.3. The views still read 0.9 and 0.4, and the
    // program stores Center 0.9.
    b.setIndexedParameter(center, 0.9f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(high), 1.0f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(low), 0.7f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(center), 0.9f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(width), 0.4f);
    EXPECT_FLOAT_EQ(b.getProgram(0).center, 0.9f);
    EXPECT_FLOAT_EQ(b.getProgram(0).high, 1.0f);

    // Every filter then sits between Low and High, from the next block on.
    float positions[64] = {};
    float levels[64] = {};
    juce::AudioBuffer<float> noFrames(2, 0);
    juce::MidiBuffer midi;
    // A zero-frame block is enough for the bank to take the pending writes. n comes from the
    // report after this block, and the report after ComputeFreq and a second block is the one
    // checked.
    b.processBlock(noFrames, midi);
    const int n = (int) b.getFrequencesBelvox(positions, levels);
    b.ComputeFreq();
    b.processBlock(noFrames, midi);
    b.getFrequencesBelvox(positions, levels);
    for (int i = 0; i < n; ++i)
    {
        // The 1e-3 slack allows for positions that are converted back from filter coefficients.
        EXPECT_GE(positions[i], 0.7f - 1e-3f) << i;
        EXPECT_LE(positions[i], 1.0f) << i;
    }
}

// The cases pin the quantisation boundaries: 0.32 stores 0, 0.33 stores 0.5, and 0.66 stores 1.
// The exact compares require the stored value to be one of these three, both in the parameter and
// in program 0.
TEST(BelvoxParameters, TypeIsStoredAsOneOfThreeResponses)
{
    TickedBelvox b;
    const std::pair<float, float> cases[] = { { 0.0f, 0.0f }, { 0.32f, 0.0f }, { 0.33f, 0.5f }, { 0.5f, 0.5f },
                                              { 0.66f, 1.0f }, { 1.0f, 1.0f } };
    for (const auto& [set, stored] : cases)
    {
        b.setIndexedParameter(type, set);
        EXPECT_EQ(b.getIndexedParameter(type), stored) << set;
        EXPECT_EQ(b.getProgram(0).type, stored) << set;
    }
}

TEST(BelvoxParameters, TextsOfGivenValuesDifferFromTheShownTextWhereTheyShould)
{
    TickedBelvox b;
    b.setIndexedParameter(gain, 0.0f);
    // For the same zero gain, the text of a given value says -INF while the shown text of the
    // current value says -96.
    EXPECT_EQ(b.getIndexedParameterTextFromValue(gain, 0.0f, 64), "-INF");
    EXPECT_EQ(b.getIndexedParameterText(gain), "-96");
    // Parsing -INF gives gain 0 again, so the text round-trips.
    EXPECT_FLOAT_EQ(b.getIndexedParameterValueFromText(gain, "-INF"), 0.0f);

    b.setIndexedParameter(BelvoxParam::random, 0.5f);
    char full[64] = {};
    belvox::FloatToRandomStr(0.5f, full);
    EXPECT_EQ(b.getIndexedParameterText(BelvoxParam::random), full);
    // The shown Random text is the whole FloatToRandomStr output. The text of a given value is
    // that output without its first character.
    EXPECT_EQ(b.getIndexedParameterTextFromValue(BelvoxParam::random, 0.5f, 64), juce::String(full + 1));
    EXPECT_EQ(b.getIndexedParameterTextFromValue(sampleHoldRate, 1.0f, 64), "1.00");

    // Preset 1.0 reads 16, the last of the 16 presets, counted from 1.
    EXPECT_EQ(b.getIndexedParameterTextFromValue(preset, 1.0f, 64), "16");
    EXPECT_EQ(b.getIndexedParameterTextFromValue(loadSpeed, 0.5f, 64), "on");
    // Agitation's value text says on at 0.5, yet SwitchesTurnOnWhereTheirRulesSay shows off for
    // the same stored 0.5, so the two texts follow different rules.
    EXPECT_EQ(b.getIndexedParameterTextFromValue(agitation, 0.5f, 64), "on");
    EXPECT_EQ(b.getIndexedParameterTextFromValue(width, 0.25f, 64), "0.250");
    EXPECT_EQ(b.getIndexedParameterTextFromValue(type, 0.5f, 64), "band-pass");

    // Preset, Mix and Width are read as typed; the text entry clips them.
    EXPECT_FLOAT_EQ(b.getIndexedParameterValueFromText(mix, "150"), 1.5f);
    // Typed preset 17 maps to (17 - 1) / 15 = 16/15, above 1, because the conversion does not
    // clip.
    EXPECT_FLOAT_EQ(b.getIndexedParameterValueFromText(preset, "17"), 16.0f / 15.0f);
    EXPECT_FLOAT_EQ(b.getIndexedParameterValueFromText(width, "1.5"), 1.5f);
    EXPECT_FLOAT_EQ(b.getIndexedParameterValueFromText(type, "high-pass"), 1.0f);
}

TEST(BelvoxParameters, SwitchesTurnOnWhereTheirRulesSay)
{
    TickedBelvox b;
    // LoadSpeed at 0.5 is stored as fully on: 1.0 in the parameter and 1 in program 0.
    b.setIndexedParameter(loadSpeed, 0.5f);
    EXPECT_EQ(b.getIndexedParameter(loadSpeed), 1.0f);
    EXPECT_EQ(b.getProgram(0).loadSpeed, 1);
    b.setIndexedParameter(agitation, 0.5f);
    EXPECT_EQ(b.getIndexedParameterText(agitation), "off");
}

TEST(BelvoxParameters, MidiNotesSetFrequenciesByPitchAndOtherValuesByFraction)
{
    TickedBelvox b;
    char text[64] = "440";
    // The expected value comes from the effect's own parser for 440, so the check does not depend
    // on how frequencies are encoded.
    const float a440 = belvox::PointeurStrToFloat(text, nullptr);
    // Key 69 maps to 440 Hz for Low. Center gives the same result with 0 as the second argument,
    // so that argument does not change a frequency value.
    EXPECT_FLOAT_EQ(b.convertKeyBoardValue(low, 69, 60), a440);
    EXPECT_FLOAT_EQ(b.convertKeyBoardValue(center, 69, 0), a440);
    // Key 81 is an octave above 69, so High's value must decode to about 880 Hz.
    EXPECT_NEAR(belvox::pointeurFrequency(b.convertKeyBoardValue(high, 81, 60)), 880.0, 0.5);
    // A non-frequency parameter takes the key as a fraction of 127.
    EXPECT_FLOAT_EQ(b.convertKeyBoardValue(gain, 69, 60), 69.0f / 127.0f);
}

TEST(BelvoxParameters, ValuesFromOutsideTheRangeKeepTheBankWithinItsSlots)
{
    TickedBelvox b;
    float positions[64] = {};
    float levels[64] = {};
    // Each bad value is written to all 36 parameters, then the bank's count and every stored value
    // are checked.
    const float bad[] = { 5.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
    for (float v : bad)
    {
        for (int i = 0; i < 36; ++i)
            b.setIndexedParameter(i, v);
        const auto n = b.getFrequencesBelvox(positions, levels);
        // The report must still give between 2 and 64 filters, the bank's slot range.
        EXPECT_GE(n, 2) << v;
        EXPECT_LE(n, 64) << v;
        for (int i = 0; i < 36; ++i)
        {
            const float stored = b.getIndexedParameter(i);
            // Written as one conjunction so that a stored NaN fails, since every comparison with
            // NaN is false.
            EXPECT_TRUE(stored >= 0.0f && stored <= 1.0f) << "parameter " << i << " after " << v;
        }
    }
}

//==================================================================================================
// The band: one coupling of the table

TEST(BelvoxBand, AWriteOfAnyEdgeOrViewMovesTheOthersAndTheHostHearsOfEachMovedOne)
{
    struct Case
    {
        const char* what;
        int index;
        float value;
        float low, high, center, width; // after the write
        std::vector<int> heard;
        bool viewsStored; // Center and Width reach the program only when set themselves
    };
    // From Low 0.2 and High 0.6: Center 0.4, Width 0.4. An edge clamped at the other is reported
    // too: the host then reads the value the effect holds, not the one it wrote.
    const Case cases[] = {
        { "Low", low, 0.3f, 0.3f, 0.6f, 0.45f, 0.3f, { center, width }, false },
        { "Low above High", low, 0.9f, 0.6f, 0.6f, 0.6f, 0.0f, { low, center, width }, false },
        { "High below Low", high, 0.1f, 0.2f, 0.2f, 0.2f, 0.0f, { high, center, width }, false },
        { "Center clipped at the top", center, 0.9f, 0.7f, 1.0f, 0.9f, 0.4f, { low, high }, true },
        { "Width", width, 0.2f, 0.3f, 0.5f, 0.4f, 0.2f, { low, high }, true },
    };
    // Traced from Low 0.2 and High 0.6: Low 0.3 gives Center (0.3 + 0.6) / 2 = 0.45 and Width 0.3.
    // Center 0.9 with Width 0.4 asks for 0.7..1.1, clipped to 0.7..1.0. Width 0.2 around Center
    // 0.4 gives 0.3..0.5.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TickedBelvox b;
        b.setIndexedParameter(low, 0.2f);
        b.setIndexedParameter(high, 0.6f);
        // The program's views are captured before the write, so an edge write can be checked to
        // leave them unchanged.
        const float centerBefore = b.getProgram(0).center;
        const float widthBefore = b.getProgram(0).width;
        // The listener is attached only after the setup writes, so only notifications caused by
        // the case's own write are recorded.
        zarqtest::HostListener host(b);

        b.setIndexedParameter(c.index, c.value);
        EXPECT_NEAR(b.getIndexedParameter(low), c.low, 1e-6f);
        EXPECT_NEAR(b.getIndexedParameter(high), c.high, 1e-6f);
        EXPECT_NEAR(b.getIndexedParameter(center), c.center, 1e-6f);
        EXPECT_NEAR(b.getIndexedParameter(width), c.width, 1e-6f);
        EXPECT_NEAR(b.getProgram(0).low, c.low, 1e-6f);
        EXPECT_NEAR(b.getProgram(0).high, c.high, 1e-6f);
        if (c.viewsStored)
            EXPECT_FLOAT_EQ(c.index == center ? b.getProgram(0).center : b.getProgram(0).width, c.value);
        else
            EXPECT_TRUE(b.getProgram(0).center == centerBefore && b.getProgram(0).width == widthBefore);
        std::vector<int> heard;
        for (const auto& change : host.changes())
            heard.push_back(change.index);
        // The order of notifications matters as well as the indices heard.
        EXPECT_EQ(heard, c.heard);
    }
}

TEST(BelvoxBand, TheBankTakesAWriteAtTheNextBlockNotOnTheWritersThread)
{
    TickedBelvox b;
    ASSERT_TRUE(b.prepare(2, 2, 48000.0));
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    buffer.clear();
    // One block after prepare, so the bank holds its default tables before the writes.
    b.processBlock(buffer, midi);

    float positions[64] = {};
    float levels[64] = {};
    b.setIndexedParameter(low, 0.7f);
    b.setIndexedParameter(high, 0.9f);
    b.setIndexedParameter(filterCount, 1.0f);
    const auto before = b.getFrequencesBelvox(positions, levels);
    // Until a block runs, the report still shows the old bank, whose lowest filter lies below the
    // new Low.
    EXPECT_LT(positions[0], 0.7f - 1e-3f) << "the writer's thread left the bank's tables alone";

    buffer.clear();
    b.processBlock(buffer, midi);
    const auto n = b.getFrequencesBelvox(positions, levels);
    // Filter count 1.0 means the full 64 filters, which differs from the count reported before the
    // block.
    EXPECT_EQ(n, 64);
    EXPECT_NE(n, before);
    // The first and last filters sit at Low and High within the conversion slack.
    EXPECT_NEAR(positions[0], 0.7f, 2e-3f);
    EXPECT_NEAR(positions[n - 1], 0.9f, 2e-3f);
}
