/*
 * Checks the Tolvane parameter table and its value families: each row's name, step count, kind,
 * default and flags, plus the text, parse, step and unit functions at a fixed 44100 Hz context
 * with 131072-sample lines. The fixture saves and restores the global rate and buffer size around
 * each test because the C-style helpers read them; for example FloatToDelai(0.5) gives 65536
 * samples and FloatToWindow(0) gives 44.1 samples. The later tests go through TickedTolvane
 * instead, for per-instance rates, the super slider's preset-number text and the four-member
 * transpose coupling.
 */
#include "HostListener.h"
#include "ParameterTextRoundTrip.h"
#include "TickedTolvane.h"
#include "TolvaneParameters.h"
#include "TolvaneValues.h"

#include "engine/MyNumeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
/** The conversion unit as the processor sets it at 44100 Hz: 131072-sample lines. */
class TolvaneParametersTest : public ::testing::Test
{
protected:
    // Saves the globals before overwriting them so TearDown can put them back and other tests do
    // not inherit 44100 Hz and 131072. With these values a full line of 131072 samples is 2972 ms,
    // which is the Delay rows' text at 1.
    void SetUp() override
    {
        // The globals are read with load(), so they are atomics. TearDown writes them back by
        // plain assignment.
        savedRate = fSampleRate.load();
        savedSize = BufferSize.load();
        SetUtilSampleRate(44100);
        SetBufferSize(131072);
    }

    // Runs even when a test fails, so the restored rate and size never depend on the test's
    // outcome.
    void TearDown() override
    {
        fSampleRate = savedRate;
        BufferSize = savedSize;
    }

    /** The conversion unit at 44100 Hz: 131072-sample lines. */
    static constexpr ValueContext context { 44100.0f, 131072 };

    // Formats through the row's valueFamily with the fixed context into a zero-filled buffer. It
    // dereferences valueFamily unchecked, so it must not be called for index 1, SuperSlider, whose
    // family is null. That is why the table has no row 1.
    static std::string textOf(int index, float v)
    {
        char text[kMaxValueText] = {};
        getTolvaneParameterInfo(index).valueFamily->text(v, text, context);
        return text;
    }

    // Returns whatever the family's parse gives: std::nullopt when the text is refused. Like
    // textOf, it needs a non-null valueFamily.
    static std::optional<float> valueOf(int index, const char* text)
    {
        return getTolvaneParameterInfo(index).valueFamily->parse(text, context);
    }

private:
    float savedRate = 0.0f;
    std::int64_t savedSize = 0;
};

using T = std::string;

// One expected row of the parameter table, keyed by index. at0, atHalf and at1 are the exact texts
// at values 0, 0.5 and 1, including the padding spaces of the fixed-width formats.
struct Row
{
    int index;
    const char* name;
    int steps;
    bool discrete;
    T at0, atHalf, at1;
};

// Texts from the families' formulas: Transpose K(e^(2(2x-1)) - 1) semitones, Delai x 131072 / 44.1 ms,
// Gain -40 + 40x dB, FreqMod 1.0479(e^3x - 1) Hz, Window 6.783 e^5x - 5.783 ms, engine families
// K(e^rx - 1). Preset 8.5 prints as 8 (printf rounds half to even).
const std::vector<Row> table = {
    { 0, "Preset", 16, true, " 1", " 8", "16" },
    { 2, "InterSpeed", 1024, false, "0.0 s", "16.1 s", "60.0 s" },
    { 3, "Transpose 1", 1024, false, "-24.00", "  0.00", " 24.00" },
    { 4, "Delay 1", 1024, false, "   0 ms", "1486 ms", "2972 ms" },
    { 5, "Gain  1", 1024, false, "-96 dB", " -20 dB", "   0 dB" },
    { 6, "Transpose 2", 1024, false, "-24.00", "  0.00", " 24.00" },
    { 7, "Delay 2", 1024, false, "   0 ms", "1486 ms", "2972 ms" },
    { 8, "Gain  2", 1024, false, "-96 dB", " -20 dB", "   0 dB" },
    { 9, "Periodic: Frequency", 1024, false, "0.00 Hz", "3.65 Hz", "20.00 Hz" },
    { 10, "Periodic: Amplitude", 1024, false, "  0 %", " 50 %", "100 %" },
    { 11, "Periodic: Phase", 1024, false, "  0 d", "180 d", "360 d" },
    { 12, "Random: Frequency", 1024, false, "0.00 Hz", "3.65 Hz", "20.00 Hz" },
    { 13, "Random: Amplitude", 1024, false, "  0 %", " 50 %", "100 %" },
    { 14, "Random: Smooth", 1024, false, "  0 %", " 50 %", "100 %" },
    { 15, "Feedback", 1024, false, "  0 %", " 50 %", "100 %" },
    { 16, "Stereo", 1024, false, "  0 %", " 50 %", "100 %" },
    { 17, "Direct", 1024, false, "-96 dB", " -20 dB", "   0 dB" },
    { 18, "Xfade", 1024, false, "  0 %", " 50 %", "100 %" },
    { 19, "Window", 1024, false, "   1 ms", "  77 ms", "1001 ms" },
    { 20, "Pitch Detector", 2, true, "off", "on", "on" },
    { 21, "Transpose", 1024, false, "-24.00", "  0.00", " 24.00" },
    { 22, "Transpose Difference", 1024, false, "  0.00", "  6.45", " 24.00" },
    { 23, "LoadSpeed", 2, true, "off", "on", "on" },
    { 24, "Agitation 1 Ampl", 1024, false, "0.0 %", "11.9 %", "100.0 %" },
    { 25, "Agitation 1 Speed", 1024, false, "0.00 s", "2.85 s", "60.00 s" },
    { 26, "Agitation", 2, true, "off", "on", "on" },
    { 27, "Transpose1 Agit", 8, true, "1 off", "4 off", "1 on" },
    { 28, "Delay1 Agit", 8, true, "1 off", "4 off", "1 on" },
    { 29, "Gain1 Agit", 8, true, "1 off", "4 off", "1 on" },
    { 30, "Transpose2 Agit", 8, true, "1 off", "4 off", "1 on" },
    { 31, "Delay2 Agit", 8, true, "1 off", "4 off", "1 on" },
    { 32, "Gain2 Agit", 8, true, "1 off", "4 off", "1 on" },
    { 33, "Period Freq Agit", 8, true, "1 off", "4 off", "1 on" },
    { 34, "Period Ampl Agit", 8, true, "1 off", "4 off", "1 on" },
    { 35, "Period Phase Agit", 8, true, "1 off", "4 off", "1 on" },
    { 36, "Rnd  Freq Agit", 8, true, "1 off", "4 off", "1 on" },
    { 37, "Rnd Ampl Agit", 8, true, "1 off", "4 off", "1 on" },
    { 38, "Rnd Smooth Agit", 8, true, "1 off", "4 off", "1 on" },
    { 39, "Feedback Agit", 8, true, "1 off", "4 off", "1 on" },
    { 40, "Stereo Agit", 8, true, "1 off", "4 off", "1 on" },
    { 41, "Direct Agit", 8, true, "1 off", "4 off", "1 on" },
    { 42, "Xfade Agit", 8, true, "1 off", "4 off", "1 on" },
    { 43, "Window Agit", 8, true, "1 off", "4 off", "1 on" },
    { 44, "Agitation 2 Ampl", 1024, false, "0.0 %", "11.9 %", "100.0 %" },
    { 45, "Agitation 3 Ampl", 1024, false, "0.0 %", "11.9 %", "100.0 %" },
    { 46, "Agitation 4 Ampl", 1024, false, "0.0 %", "11.9 %", "100.0 %" },
    { 47, "Agitation 2 Speed", 1024, false, "0.00 s", "2.85 s", "60.00 s" },
    { 48, "Agitation 3 Speed", 1024, false, "0.00 s", "2.85 s", "60.00 s" },
    { 49, "Agitation 4 Speed", 1024, false, "0.00 s", "2.85 s", "60.00 s" },
    { 50, "Modulation Waveform", 5, true, "sinus", "triangle", "saw up" },
};
} // namespace

TEST_F(TolvaneParametersTest, EveryRowHasItsNameStepsKindAndTexts)
{
    // Asserted first so that a changed count stops the test before the loop asks for indices that
    // may no longer exist.
    ASSERT_EQ(TolvaneParam::count, 51);
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.index);
        const auto& info = getTolvaneParameterInfo(row.index);
        EXPECT_STREQ(info.name, row.name);
        EXPECT_EQ(info.numSteps, row.steps);
        EXPECT_EQ(info.discrete, row.discrete);
        // Worked examples of the formulas above: Transpose at 1 is 3.7564 x (e^2 - 1) = 3.7564 x
        // 6.389, about 24.00; Window at 0.5 is 6.783 x e^2.5 - 5.783, about 76.9, shown as "  77
        // ms"; Delay at 0.5 is 65536 / 44.1, about 1486.1, shown as "1486 ms".
        EXPECT_EQ(textOf(row.index, 0.0f), row.at0);
        EXPECT_EQ(textOf(row.index, 0.5f), row.atHalf);
        EXPECT_EQ(textOf(row.index, 1.0f), row.at1);
    }

    const auto& superSlider = getTolvaneParameterInfo(TolvaneParam::superSlider);
    EXPECT_STREQ(superSlider.name, "SuperSlider");
    EXPECT_EQ(superSlider.valueFamily, nullptr); // the engine's getSuperText gives it
}

// Compares texts rather than values, because the printed text rounds: parsing it returns a nearby
// value that must print the same text again. Five points per row cover both ends, the middle and
// two points in between.
TEST_F(TolvaneParametersTest, TypedTextsOfEveryFamilyReadBackToTheSameText)
{
    for (const auto& row : table)
    {
        for (float v : { 0.0f, 0.25f, 0.5f, 0.8f, 1.0f })
        {
            SCOPED_TRACE(std::to_string(row.index) + " at " + std::to_string(v));
            const auto shown = textOf(row.index, v);
            const auto back = valueOf(row.index, shown.c_str());
            // Asserted so that the dereference on the next line is never done on an empty
            // optional.
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(textOf(row.index, *back), shown);
        }
    }
}

TEST_F(TolvaneParametersTest, SwitchesSelectorsAndWaveformReadTheirOwnWords)
{
    struct Case
    {
        int index;
        const char* text;
        std::optional<float> value;
    };
    // The eight-step selectors read "1 off" to "4 off" as 0, 1/7, 2/7 and 3/7, and read the "on"
    // words downwards from 1 ("1 on" is 1, "2 on" is 6/7). Case and surrounding spaces are
    // ignored, and a space is optional, as in "3off" and " OFF ". The waveform reads "triangle" as
    // 0.5.
    const std::vector<Case> cases = {
        { 20, "on", 1.0f },         { 20, " OFF ", 0.0f },     { 23, "on", 1.0f },      { 26, "off", 0.0f },
        { 27, "1 off", 0.0f },      { 27, "1 on", 1.0f },      { 35, "2 on", 6.0f / 7.0f }, { 43, "3off", 2.0f / 7.0f },
        { 43, "4 off", 3.0f / 7.0f }, { 50, "sinus", 0.0f },   { 50, "triangle", 0.5f }, { 50, "Saw Up", 1.0f },
        // Anything else is refused, so the parameter keeps its value.
        { 20, "1", std::nullopt },  { 26, "onn", std::nullopt }, { 27, "5 on", std::nullopt },
        { 35, "on", std::nullopt }, { 50, "2", std::nullopt }, { 50, "saw", std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.index) + " '" + c.text + "'");
        const auto v = valueOf(c.index, c.text);
        // Presence is checked first, so a refused text is never compared as a number.
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v)
        {
            // A tolerance is used because values such as 6/7 come from float division in the
            // family.
            EXPECT_NEAR(*v, *c.value, 1e-6);
        }
    }
}

TEST_F(TolvaneParametersTest, TextWithoutANumberIsRefusedExceptTheGainFloor)
{
    // The super slider's text is the engine's: it reads through an effect.
    zarqtest::TickedTolvane effect;
    // SuperSlider has no family, so its text goes through the effect's own reader. Every other
    // index uses the table's parse.
    const auto value = [&effect](int i, const char* text) -> std::optional<float>
    {
        if (i != TolvaneParam::superSlider)
            return valueOf(i, text);
        return effect.superSliderValueFromText(text, 0.0f);
    };
    // The list mixes continuous rows from several families with index 1, the super slider, so each
    // reader is checked for empty text, words and "nan".
    for (int i : { 0, 1, 2, 3, 4, 9, 10, 11, 19, 21, 22, 24, 25 })
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(value(i, "abc").has_value());
        EXPECT_FALSE(value(i, "").has_value());
        EXPECT_FALSE(value(i, "nan").has_value());
    }
    // "-∞" is the Gain family's name for its floor.
    EXPECT_EQ(valueOf(TolvaneParam::gain1, "-\xE2\x88\x9E"), 0.0f);
    // The ordinary floor text reads to 0 as well, the same value that the floor word gives on the
    // line above.
    EXPECT_EQ(valueOf(TolvaneParam::direct, "-96 dB"), 0.0f);
}

TEST_F(TolvaneParametersTest, DefaultsComeFromFactoryRowZero)
{
    // Row 0: Transpose 0 st, Delay 0 ms, Gain 0 dB, Periodic 1 Hz / 0 %, Random 0 % / 1 % / 50 %,
    // Feedback 0 %, Direct 0 dB, Xfade 100 %, Window 12 ms.
    const double periodic = std::log((1.0 + 1.047913929825119) / 1.047913929825119) / 3.0;
    // Both values invert the family formulas: the FreqMod default of 1 Hz is ln((1 + 1.0479) /
    // 1.0479) / 3, about 0.22334, and the Window default of 12 ms is ln((12 + 5.783) / 6.783) / 5,
    // about 0.19277.
    const double window = std::log((12.0 + 5.782976540813601) / 6.782976540813601) / 5.0;
    const std::vector<std::pair<int, double>> defaults = {
        { 0, 0.0 },       { 1, 0.0 },  { 2, 1.0 / 15.0 }, { 3, 0.5 },  { 4, 0.0 },  { 5, 1.0 },  { 6, 0.5 },
        { 7, 0.0 },       { 8, 1.0 },  { 9, periodic },   { 10, 0.0 }, { 11, 0.5 }, { 12, 0.01 }, { 13, 0.0 },
        { 14, 0.5 },      { 15, 0.0 }, { 16, 1.0 },       { 17, 1.0 }, { 18, 1.0 }, { 19, window }, { 20, 0.0 },
        { 21, 0.5 },      { 22, 0.0 }, { 23, 0.0 },       { 26, 0.0 }, { 27, 0.0 }, { 50, 0.0 },
    };
    // Only the listed indices are checked. The agitation amplitudes, speeds and most selectors
    // keep whatever default the table gives.
    for (const auto& [index, expected] : defaults)
        EXPECT_NEAR(getTolvaneParameterInfo(index).defaultValue, expected, 1e-6) << index;

    // Pins the two derived numbers themselves, so a mistyped constant in the formulas above does
    // not pass by matching a table built from the same mistake.
    EXPECT_NEAR(periodic, 0.22334, 1e-5);
    EXPECT_NEAR(window, 0.19277, 1e-5);
}

TEST_F(TolvaneParametersTest, FlagsMarkMetaStatSyncAndAgitationParameters)
{
    zarqtest::TickedTolvane effect;
    for (int i = 0; i < TolvaneParam::count; ++i)
    {
        SCOPED_TRACE(i);
        const auto& info = getTolvaneParameterInfo(i);
        // Each flag is checked against its full set of indices, so a flag set on any other row
        // fails too.
        EXPECT_EQ(info.meta, i == 0 || i == 1 || i == 3 || i == 6);
        EXPECT_EQ(info.stat, (i >= 3 && i <= 19) || i == 21 || i == 22);
        EXPECT_EQ(info.canSync(),
                  i == 2 || i == 4 || i == 7 || i == 9 || i == 12 || i == 25 || i == 47 || i == 48 || i == 49);
        EXPECT_EQ(effect.isAgitatorParam(i), i == 24 || i == 25);
        // Selectors 27..43 each point at the parameter 24 below them: 27 "Transpose1 Agit" targets
        // 3 "Transpose 1", and 43 "Window Agit" targets 19 "Window". Every other index gives -1.
        EXPECT_EQ(tolvaneAgitationSelectorTarget(i), i >= 27 && i <= 43 ? i - 24 : -1);
    }
}

TEST_F(TolvaneParametersTest, IndicesOutsideTheTableGiveTheEmptyRow)
{
    zarqtest::TickedTolvane effect;
    // Covers one index below the table, the first index past it and one far beyond it. All three
    // must give the same empty row rather than read outside the table.
    for (int i : { -1, 51, 1000 })
    {
        SCOPED_TRACE(i);
        const auto& info = getTolvaneParameterInfo(i);
        EXPECT_STREQ(info.name, "");
        EXPECT_EQ(info.defaultValue, 0.0f);
        EXPECT_EQ(info.numSteps, 1024);
        EXPECT_FALSE(info.discrete);
        // Through the effect, an unknown index shows a single space and reads any number as 0.
        EXPECT_EQ(effect.getIndexedParameterTextFromValue(i, 0.3f, 64), " ");
        EXPECT_EQ(effect.getIndexedParameterValueFromText(i, "12"), 0.0f);
    }
}

TEST_F(TolvaneParametersTest, TypedNumbersGiveTheFamilyValues)
{
    // Dereferences without checking, so every text below must be accepted.
    const auto value = [](int index, const char* text) { return *valueOf(index, text); };
    EXPECT_NEAR(value(3, "24"), 1.0f, 1e-6);
    EXPECT_NEAR(value(3, "-24"), 0.0f, 1e-6);
    // Transpose is not limited above 24: 48 semitones give 0.5 + ln((48 + 3.7564) / 3.7564) / 4,
    // about 0.5 + 2.623 / 4, or 1.156.
    EXPECT_NEAR(value(3, "48"), 0.5 + std::log((48.0 + 3.7564234259919753) / 3.7564234259919753) / 4.0, 1e-6);
    // Preset numbers 1..16 map to (n - 1) / 15, so 4 gives 3 / 15 = 0.2.
    EXPECT_NEAR(value(0, "4"), 0.2f, 1e-6); // preset 4 of 1..16
    // The super slider reads the preset number it shows: preset 4 sits on cell 3 of 0..7.
    zarqtest::TickedTolvane effect;
    EXPECT_NEAR(effect.getIndexedParameterValueFromText(1, "4.00"), 3.0f / 7.0f, 1e-6);
    // Unlike Transpose, these families clamp: a gain above 0 dB, a window above 1001 ms and a
    // negative delay all land on the nearest end.
    EXPECT_EQ(value(5, "6"), 1.0f);   // limited
    EXPECT_EQ(value(19, "5000"), 1.0f);
    EXPECT_EQ(value(4, "-3"), 0.0f);
    // Degrees map over 0..360, so 90 is a quarter, 0.25.
    EXPECT_NEAR(value(11, "90 d"), 0.25f, 1e-6);
    EXPECT_NEAR(value(22, "24"), 1.0f, 1e-6);
    EXPECT_EQ(value(22, "-3"), 0.0f); // a difference is not below 0
}

TEST_F(TolvaneParametersTest, SyncUsesMillisecondsHertzOrSeconds)
{
    const auto unit = [](int index) { return getTolvaneParameterInfo(index).sync; };
    // Delays convert in milliseconds unchanged. Frequencies are in Hz, so 4 Hz is 1000 / 4 = 250
    // ms. InterSpeed and the agitation speeds are in seconds, so 0.25 s is 250 ms. The inverse
    // calls below convert 250 ms back through each unit.
    EXPECT_EQ(syncMsFromValue(unit(4), 250.0f), 250.0f);
    EXPECT_EQ(syncMsFromValue(unit(9), 4.0f), 250.0f);
    EXPECT_EQ(syncMsFromValue(unit(2), 0.25f), 250.0f);
    EXPECT_EQ(syncValueFromMs(unit(7), 250.0f), 250.0f);
    EXPECT_EQ(syncValueFromMs(unit(12), 250.0f), 4.0f);
    EXPECT_EQ(syncValueFromMs(unit(25), 250.0f), 0.25f);
}

TEST_F(TolvaneParametersTest, KeysTransposeBySemitonesFromTheReference)
{
    // Note 72 against reference 60 is +12 semitones, so the value is the Transpose family's
    // inverse: 0.5 + ln((12 + 3.7564) / 3.7564) / 4. The reference note itself gives the centre,
    // 0.5.
    EXPECT_NEAR(tolvaneKeyboardValue(3, 72, 60), std::log((12.0 + 3.7564234259919753) / 3.7564234259919753) / 4.0 + 0.5,
                1e-6);
    EXPECT_EQ(tolvaneKeyboardValue(6, 60, 60), 0.5f);
    EXPECT_EQ(tolvaneKeyboardValue(15, 127, 60), 1.0f);
}

//==================================================================================================
// Value families

TEST_F(TolvaneParametersTest, FamilyTextsAtTheirEdges)
{
    // Left uninitialised because each call below writes a complete string into the buffer before
    // it is read.
    char text[kMaxValueText];
    FloatToTransposeStr(0.5f, text);
    EXPECT_STREQ(text, "  0.00");
    FloatToGainStr(0.0f, text);
    EXPECT_STREQ(text, "-96 dB");
    FloatToWindowStr(0.0f, text);
    EXPECT_STREQ(text, "   1 ms");
    FloatToFreqModStr(1.0f, text);
    EXPECT_STREQ(text, "20.00 Hz");
    // The text is the difference of two transpositions: +24 at 1 minus -24 at 0 gives 48.00.
    FloatToTransposeDiffStr(1.0f, 0.0f, text);
    EXPECT_STREQ(text, "48.00");
    FloatToTransposeDiffStr(0.2f, 0.6f, text);
    EXPECT_STREQ(text, " 0.00"); // not below 0
    // NaN prints as the gain floor rather than as a number.
    FloatToGainStr(std::nanf(""), text);
    EXPECT_STREQ(text, "-96 dB");
}

TEST_F(TolvaneParametersTest, ProcessingUnitsFollowTheFormulas)
{
    // The result is 1 minus the pitch ratio, so +12 semitones (ratio 2) gives -1. The centre does
    // not give exactly 0.
    EXPECT_EQ(FloatToTranspose(0.5f), 0.0001f); // 0 semitones still creeps
    EXPECT_NEAR(FloatToTranspose(1.0f), 1.0 - 4.0, 1e-5);  // +24: distance shrinks 3 samples per sample
    EXPECT_NEAR(FloatToTranspose(0.0f), 1.0 - 0.25, 1e-6); // -24
    EXPECT_NEAR(FloatToTranspose(static_cast<float>(0.5 + std::log((12.0 + 3.7564234259919753) / 3.7564234259919753) / 4.0)),
                -1.0, 1e-5);
    float g = 0.0f;
    // The gain is written through the pointer as a linear factor: 0 gives 0.01 (-40 dB on the -40
    // + 40x scale) and 1 gives unity.
    FloatToGain(0.0f, &g);
    EXPECT_FLOAT_EQ(g, 0.01f);
    FloatToGain(1.0f, &g);
    EXPECT_FLOAT_EQ(g, 1.0f);
    EXPECT_NEAR(FloatToFreqMod(1.0f), 20.0f, 1e-4);
    // The window comes back in samples: 1 ms at the 44100 Hz set up above is 44.1.
    EXPECT_FLOAT_EQ(FloatToWindow(0.0f), 44.1f);
    float samples = 0.0f;
    // Half of the 131072-sample line set up above.
    FloatToDelai(0.5f, &samples);
    EXPECT_EQ(samples, 65536.0f);
    float stereo = 0.0f;
    FloatToStereo(0.25f, &stereo);
    EXPECT_EQ(stereo, 0.75f);
}

TEST_F(TolvaneParametersTest, StepsMoveTheTextAndStopAtTheLimits)
{
    struct Step
    {
        void (*step)(char*, bool);
        const char* before;
        bool big;
        const char* after;
    };
    // Each step edits the text in place. Gain, Delai and Degree rewrite it with their units
    // (Degree with a UTF-8 degree sign even when given "d"), while Transpose, Window and FreqMod
    // leave a bare "%f" number. Each pair checks that stepping stops at a limit, as when a gain
    // step below the floor word stays at "-96 dB".
    const std::vector<Step> steps = {
        { IncGain, "-96 dB", false, " -39 dB" },
        { DecGain, " -39 dB", false, "-96 dB" },
        { IncGain, "  -3 dB", true, "   0 dB" },
        { DecGain, "-\xE2\x88\x9E", true, "-96 dB" },
        { IncTranspose, " 23.95", false, "24.000000" },
        { DecTranspose, "  0.00", true, "-1.000000" },
        { IncWindow, "999 ms", true, "999.900024" },
        { DecWindow, "   2 ms", true, "1.000000" },
        { IncFreqMod, "19.50 Hz", true, "20.000000" },
        { DecFreqMod, "0.05 Hz", false, "0.000000" },
        { IncDelai, "2950 ms", true, "2972 ms" },
        { DecDelai, "  50 ms", true, "   0 ms" },
        { IncDegree, "358 d", true, "360 \xC2\xB0" },
        { DecDegree, "  3 d", true, "  0 \xC2\xB0" },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.before);
        char text[kMaxValueText];
        // The step functions write into the buffer, so the literal is copied into writable storage
        // first.
        std::snprintf(text, sizeof(text), "%s", s.before);
        s.step(text, s.big);
        EXPECT_STREQ(text, s.after);
    }
}

TEST_F(TolvaneParametersTest, CStyleReadersTakeNumbersAndLimitAsTheFamiliesDo)
{
    char gainFloor[] = "-96 dB";
    char six[] = "6";
    char noNumber[] = "-\xE2\x88\x9E";
    // With a null second argument these readers only return the value. The floor text, numbers
    // over 0 dB and the text without a number give the same results as the Gain family.
    EXPECT_EQ(GainStrToFloat(gainFloor, nullptr), 0.0f);
    EXPECT_EQ(GainStrToFloat(six, nullptr), 1.0f);
    EXPECT_EQ(GainStrToFloat(noNumber, nullptr), 0.0f);

    char t48[] = "48";
    float stored = -1.0f;
    // Unclamped, 48 semitones read above 1 (about 1.156). With a pointer given, the same value is
    // also stored there.
    EXPECT_GT(TransposeStrToFloat(t48, &stored), 1.15f); // not limited
    EXPECT_EQ(stored, TransposeStrToFloat(t48, nullptr));

    char delay[] = "2972.1 ms";
    EXPECT_NEAR(DelaiStrToFloat(delay, nullptr), 1.0f, 1e-4);
    char negativeWindow[] = "-100 ms";
    // A negative window clamps to 0, and 720 degrees clamps to 1.
    EXPECT_EQ(WindowStrToFloat(negativeWindow, nullptr), 0.0f);
    char degrees[] = "720";
    EXPECT_EQ(DegreeStrToFloat(degrees, nullptr), 1.0f);
}

//==================================================================================================
// Through the effect

TEST(TolvaneParameterTexts, EveryParameterTextParsesBackToItsValue)
{
    zarqtest::TickedTolvane effect;
    zarqtest::expectEveryTextParsesBack(effect);

    // At another rate, with some super-slider cells emptied.
    effect.prepareToPlay(96000.0, 512);
    // -1 empties a super-slider cell, so the round trip is also checked at 96 kHz with gaps among
    // the cells.
    effect.setSuperState(2, -1);
    effect.setSuperState(5, -1);
    zarqtest::expectEveryTextParsesBack(effect);
}

TEST(TolvaneParameterTexts, EachInstanceShowsAndReadsDelaysAtItsOwnRate)
{
    // Two instances prepared at different rates check that each keeps its own conversion context
    // and that preparing one does not change the other's texts.
    zarqtest::TickedTolvane at44, at192;
    at44.prepareToPlay(44100.0, 512);
    at44.setIndexedParameter(TolvaneParam::delay1, 0.5f);
    ASSERT_EQ(at44.getIndexedParameterText(TolvaneParam::delay1), "1486 ms"); // 65536 samples at 44100 Hz

    // Preparing another instance at 192 kHz leaves the first one's texts and typed entries alone.
    at192.prepareToPlay(192000.0, 512);
    // At 192 kHz the same value 0.5 is 262144 samples, 262144 / 192 = 1365.3 ms, shown as "1365
    // ms".
    at192.setIndexedParameter(TolvaneParam::delay1, 0.5f);
    EXPECT_EQ(at192.getIndexedParameterText(TolvaneParam::delay1), "1365 ms"); // 262144 samples at 192000 Hz
    EXPECT_EQ(at44.getIndexedParameterText(TolvaneParam::delay1), "1486 ms");
    EXPECT_EQ(at44.getIndexedParameterTextFromValue(TolvaneParam::delay1, 1.0f, 64), "2972 ms");
    // The tolerance is about one millisecond's worth of value, the rounding of the typed whole
    // number of ms.
    EXPECT_NEAR(at44.getIndexedParameterValueFromText(TolvaneParam::delay1, "1486"), 0.5f, 0.5f / 1486.0f);
    EXPECT_NEAR(at192.getIndexedParameterValueFromText(TolvaneParam::delay1, "1365"), 0.5f, 0.5f / 1365.0f);
}

TEST(TolvaneParameterTexts, TheSuperSliderReadsThePresetNumberItShows)
{
    zarqtest::TickedTolvane effect;
    // Cells 0..7 hold presets 1..8 at k/7: "4.50" lies halfway between cells 3 and 4.
    EXPECT_NEAR(effect.getIndexedParameterValueFromText(TolvaneParam::superSlider, " 4.50"), 3.5f / 7.0f, 1e-4f);
    // The inverse of the line above: the value halfway between cells 3 and 4 prints as " 4.50".
    EXPECT_EQ(effect.getIndexedParameterTextFromValue(TolvaneParam::superSlider, 3.5f / 7.0f, 64), " 4.50");
    // Beyond the last filled preset: the nearest end.
    EXPECT_NEAR(effect.getIndexedParameterValueFromText(TolvaneParam::superSlider, "16"), 1.0f, 1e-6f);

    // Every cell empty: the text is "  off" and a typed number keeps the value.
    effect.setIndexedParameter(TolvaneParam::superSlider, 0.25f);
    // The value is set to 0.25 first, a value no parse here would give, so keeping it after a
    // refused entry can be seen.
    for (int cell = 0; cell < 8; ++cell)
        effect.setSuperState(cell, -1);
    EXPECT_EQ(effect.getIndexedParameterTextFromValue(TolvaneParam::superSlider, 0.6f, 64), "  off");
    EXPECT_FLOAT_EQ(effect.getIndexedParameterValueFromText(TolvaneParam::superSlider, "3"), 0.25f);
}

//==================================================================================================
// The transpose pair: one coupling of the table

TEST(TolvaneTransposePair, AWriteOfAnyMemberMovesTheOthersAndTheHostHearsOfEachMovedOne)
{
    namespace P = TolvaneParam;
    // The only rows that carry a coupling. The check at the end makes sure no other row has one.
    const int members[] = { P::transpose1, P::transpose2, P::transpose, P::transposeDifference };
    struct Case
    {
        int index;
        float value;
        float t1, t2, centre, difference; // after the write
        // The indices the host must be told of, in order, excluding the written index itself.
        std::vector<int> heard;
    };
    // From Transpose 1 at 0.6 and Transpose 2 at 0.2: centre 0.4, difference 0.4.
    const Case cases[] = {
        { P::transpose1, 0.8f, 0.8f, 0.2f, 0.5f, 0.6f, { P::transpose, P::transposeDifference } },
        { P::transpose2, 0.9f, 0.6f, 0.9f, 0.75f, 0.0f, { P::transpose, P::transposeDifference } },
        { P::transpose, 0.9f, 1.0f, 0.7f, 0.9f, 0.4f, { P::transpose1, P::transpose2 } },
        { P::transposeDifference, 1.0f, 0.9f, 0.0f, 0.4f, 1.0f, { P::transpose1, P::transpose2 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(getTolvaneParameterInfo(c.index).name);
        zarqtest::TickedTolvane effect;
        effect.setIndexedParameter(P::transpose1, 0.6f);
        effect.setIndexedParameter(P::transpose2, 0.2f);
        // Attached after the two starting writes, so it records only the changes caused by the
        // write under test.
        zarqtest::HostListener host(effect);

        // From centre 0.4 and difference 0.4, writing the centre to 0.9 would put Transpose 1 at
        // 1.1. It clamps to 1 while Transpose 2 becomes 0.7. Writing the difference to 1 around
        // 0.4 gives 0.9 and -0.1, clamped to 0. A Transpose 2 above Transpose 1 gives difference
        // 0, not a negative value.
        effect.setIndexedParameter(c.index, c.value);
        EXPECT_NEAR(effect.getIndexedParameter(P::transpose1), c.t1, 1e-6f);
        EXPECT_NEAR(effect.getIndexedParameter(P::transpose2), c.t2, 1e-6f);
        EXPECT_NEAR(effect.getIndexedParameter(P::transpose), c.centre, 1e-6f);
        EXPECT_NEAR(effect.getIndexedParameter(P::transposeDifference), c.difference, 1e-6f);
        // The program holds the transpositions only.
        EXPECT_NEAR(effect.getProgram(0).parameters[P::transpose1 - P::transpose1], c.t1, 1e-6f);
        EXPECT_NEAR(effect.getProgram(0).parameters[P::transpose2 - P::transpose1], c.t2, 1e-6f);
        std::vector<int> heard;
        for (const auto& change : host.changes())
            heard.push_back(change.index);
        // A write to a transposition notifies the centre and the difference, and a write to either
        // of those notifies both transpositions, even where one of them does not move.
        EXPECT_EQ(heard, c.heard);
    }

    for (int i = 0; i < P::count; ++i)
    {
        const bool member = std::find(std::begin(members), std::end(members), i) != std::end(members);
        // Reads the raw table, so any coupling pointer outside the four members fails this test.
        EXPECT_EQ(tolvaneParameterTable()[i].coupling != nullptr, member) << i;
    }
}
