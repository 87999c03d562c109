// The 35 Vantrel parameters as the host, the panel and presets see them: names, defaults, steps,
// flags, texts, what the setters accept, and tempo sync of Circle Frequency.

#include "VantrelTestSupport.h"

#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using zarqtest::TestedVantrel;
namespace P = VantrelParam;

namespace
{
// Turns a typed hertz text into a stored Circle Frequency value using the panel's own parser. The
// text is first copied into a local buffer because the parser takes a non-const char*. nullptr
// goes as its second argument.
float hzValue(const char* hertz)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s", hertz);
    return HzVantrelStrToFloat(text, nullptr);
}

// Text of the value the instance currently holds at index i, as the host shows it.
std::string text(Vantrel& v, int i)
{
    return v.getIndexedParameterText(i).toStdString();
}

// Text that a candidate value would have at index i, without changing what the instance holds.
std::string textOf(Vantrel& v, int i, float value)
{
    return v.getIndexedParameterTextFromValue(i, value, 64).toStdString();
}
} // namespace

TEST(VantrelParameters, NamesDefaultsAndStepsOfEveryIndex)
{
    struct Row
    {
        const char* name;
        float def;
        int steps;
    };
    // The table is sized by P::count, so it only compiles while P::count is at least 35. Gain's
    // default 0.8888889 is 8/9 and InterSpeed's is 1/15. Preset has 16 steps, the two switches
    // (LoadSpeed, Agitation) have 2, and the eleven Agit selectors have 8.
    const Row rows[P::count] = {
        { "Preset", 0.0f, 16 },           { "SuperSlider", 0.0f, 1024 },     { "InterSpeed", 1.0f / 15.0f, 1024 },
        { "Mix", 1.0f, 1024 },            { "Gain", 0.8888889f, 1024 },      { "Amplitude Variation", 0.1f, 1024 },
        { "Vantrel Variation", 0.5f, 1024 }, { "Following Time", 0.1f, 1024 }, { "Circle Amplitude", 0.0f, 1024 },
        { "Circle Frequency", 0.5536462f, 1024 }, { "X pos", 0.5f, 1024 },  { "Y pos", 0.5f, 1024 },
        { "Separation", 0.5f, 1024 },     { "Phase", 0.5f, 1024 },           { "LoadSpeed", 0.0f, 2 },
        { "Agitation 1 Ampl", 0.0f, 1024 }, { "Agitation 1 Speed", 0.0f, 1024 }, { "Agitation", 0.0f, 2 },
        { "Gain Agit", 0.0f, 8 },         { "Mix Agit", 0.0f, 8 },           { "Y pos Agit", 0.0f, 8 },
        { "X pos Agit", 0.0f, 8 },        { "Amplitude Agit", 0.0f, 8 },     { "Vantrel Agit", 0.0f, 8 },
        { "Time Agit", 0.0f, 8 },         { "Circle Amp Agit", 0.0f, 8 },    { "Circle Freq Agit", 0.0f, 8 },
        { "Separation Agit", 0.0f, 8 },   { "Phase Agit", 0.0f, 8 },         { "Agitation 2 Ampl", 0.0f, 1024 },
        { "Agitation 3 Ampl", 0.0f, 1024 }, { "Agitation 4 Ampl", 0.0f, 1024 }, { "Agitation 2 Speed", 0.0f, 1024 },
        { "Agitation 3 Speed", 0.0f, 1024 }, { "Agitation 4 Speed", 0.0f, 1024 },
    };
    TestedVantrel v;
    // Ties the processor's own parameter count to the 35 rows the loop walks.
    EXPECT_EQ(v.getMyNumParameters(), 35);
    for (int i = 0; i < P::count; ++i)
    {
        EXPECT_EQ(v.getIndexedParameterName(i).toStdString(), rows[i].name) << i;
        EXPECT_NEAR(v.getIndexedDefaultValue(i), rows[i].def, 1e-6f) << i;
        EXPECT_EQ(v.getIndexedParameterNumSteps(i), rows[i].steps) << i;
        // A fresh instance plays its defaults.
        EXPECT_NEAR(v.getIndexedParameter(i), rows[i].def, 1e-6f) << rows[i].name;
    }
    // Outside the table: no name, 1024 steps, value 0, a blank text.
    for (int i : { -1, 35, 1000 })
    {
        // -1, 35 and 1000 probe below, just past and far past the table; each getter returns a
        // fixed fallback for them.
        EXPECT_EQ(v.getIndexedParameterName(i), juce::String());
        EXPECT_EQ(v.getIndexedParameterNumSteps(i), 1024);
        EXPECT_EQ(v.getIndexedParameter(i), 0.0f);
        EXPECT_EQ(text(v, i), " ");
        EXPECT_EQ(textOf(v, i, 0.5f), " ");
    }
}

TEST(VantrelParameters, FlagsMarkTheDiscreteStatMetaAgitatorAndTempoParameters)
{
    // An index may carry several flags: 0 (Preset) is both discrete and meta, and 9 (Circle
    // Frequency) is both stat and tempo.
    const std::set<int> discrete { 0, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28 };
    const std::set<int> stat { 5, 6, 7, 8, 9, 10, 11, 12, 13 };
    const std::set<int> meta { 0, 1 };
    const std::set<int> agitator { 15, 16 };
    // The tempo-syncable indices are InterSpeed, Following Time, Circle Frequency and the four
    // Agitation Speeds (16, 32, 33, 34).
    const std::set<int> tempo { 2, 7, 9, 16, 32, 33, 34 };
    TestedVantrel v;
    for (int i = 0; i < P::count; ++i)
    {
        EXPECT_EQ(v.getIndexedParameterDiscrete(i), discrete.count(i) == 1) << i;
        EXPECT_EQ(v.getIndexedParameterStat(i), stat.count(i) == 1) << i;
        EXPECT_EQ(v.isMetaIndexedParameter(i), meta.count(i) == 1) << i;
        EXPECT_EQ(v.isAgitatorParam(i), agitator.count(i) == 1) << i;
        // set::count is 0 or 1, so each flag is checked true exactly for the members of its set
        // and false for every other index.
        EXPECT_EQ(v.GetSyncAble(i), tempo.count(i) == 1) << i;
    }
}

TEST(VantrelParameters, TextsOfValuesAndOfTheStoredState)
{
    TestedVantrel v;
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    // Preset counts 1..16 across 0..1. Gain reads -INF at 0 and 12 dB at 1. Circle Frequency maps
    // 0.5 to 0 Hz and 0 to -100 Hz. X pos maps 0 to -1. The switches turn on at 0.5, with 0.49
    // still off.
    const Case cases[] = {
        { P::preset, 0.0f, " 1" },          { P::preset, 1.0f, "16" },
        { P::gain, 0.0f, "-INF" },          { P::gain, 1.0f, "  12 dB" },
        { P::mix, 1.0f, "  100 %" },        { P::followingTime, 1.0f, "10.0 s" },
        { P::circleFrequency, 0.5f, "  0.00 Hz" }, { P::circleFrequency, 0.0f, "-100.00 Hz" },
        { P::xPos, 0.0f, "-1.00" },         { P::separation, 1.0f, " 1.00" },
        { P::phase, 0.5f, "  0 d" },        { P::loadSpeed, 0.5f, "on" },
        { P::loadSpeed, 0.49f, "off" },     { P::agitation, 0.0f, "off" },
        { P::agitation, 0.5f, "on" },       { P::gainAgit, 0.0f, "1 off" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(v, c.index, c.value), c.text) << c.index << " at " << c.value;

    // The stored Gain floor reads as the family's text; the switches by their state.
    v.setIndexedParameter(P::gain, 0.0f);
    // Stored 0 for Gain shows -96 dB, while the value text of 0 is -INF, so the two texts are
    // formatted by different paths.
    EXPECT_EQ(text(v, P::gain), "-96 dB");
    v.setIndexedParameter(P::agitation, 0.5f);
    // Agitation stored at 0.5 reads off even though its value text at 0.5 reads on, whereas
    // LoadSpeed at 0.5 reads on both ways.
    EXPECT_EQ(text(v, P::agitation), "off");
    v.setIndexedParameter(P::loadSpeed, 0.5f);
    EXPECT_EQ(text(v, P::loadSpeed), "on");

    // Typed texts go through the families.
    EXPECT_NEAR(v.getIndexedParameterValueFromText(P::preset, "16"), 1.0f, 1e-6f);
    // -100 parses back to 0, the bottom of Circle Frequency's range, matching the value text of 0
    // above.
    EXPECT_NEAR(v.getIndexedParameterValueFromText(P::circleFrequency, "-100"), 0.0f, 1e-6f);
    EXPECT_EQ(v.getIndexedParameterValueFromText(P::gain, "-INF"), 0.0f);
    // Inverting x = 2v - 1 for X pos 2 gives v = 1.5; the parser returns it unclipped.
    EXPECT_NEAR(v.getIndexedParameterValueFromText(P::xPos, "2"), 1.5f, 1e-6f); // the editor clips
}

TEST(VantrelParameters, SettersTakeEveryValueIntoTheNormalisedRange)
{
    struct Case
    {
        int index;
        float value;
        float stored;
    };
    // Out-of-range values, including infinities, clip to the nearest end of 0..1, and NaN stores
    // 0. The Agit selectors clip the same way.
    const Case cases[] = {
        { P::phase, 2.0f, 1.0f },         { P::phase, NAN, 0.0f },         { P::circleFrequency, INFINITY, 1.0f },
        { P::xPos, -3.0f, 0.0f },         { P::gain, NAN, 0.0f },          { P::followingTime, -INFINITY, 0.0f },
        { P::gainAgit, 1.5f, 1.0f },      { P::phaseAgit, -0.5f, 0.0f },
    };
    // The Stereo build (unit false) is prepared with two input channels because blocks are
    // processed below.
    auto v = zarqtest::preparedVantrel(false, 2);
    ASSERT_NE(v, nullptr);
    for (const auto& c : cases)
    {
        v->setIndexedParameter(c.index, c.value);
        EXPECT_EQ(v->getIndexedParameter(c.index), c.stored) << c.index << " " << c.value;
    }
    // The path plays on with what was stored.
    v->setIndexedParameter(P::circleAmplitude, 1.0f);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    // 50 blocks of 512 samples of one continuous sine. Every output sample must stay finite even
    // after NaN was written to Gain and Phase.
    for (int b = 0; b < 50; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < 512; ++n)
                buffer.setSample(c, n, std::sin(0.01f * (float) (b * 512 + n)));
        v->processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < 512; ++n)
                ASSERT_TRUE(std::isfinite(buffer.getSample(c, n)));
    }
    float x1, y1, x2, y2;
    // The source positions stay finite after the clipped values have driven them.
    v->GetPosition(&x1, &y1, &x2, &y2);
    EXPECT_TRUE(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2));
}

//==================================================================================================
// Tempo sync

TEST(VantrelParameters, ASyncedNegativeFrequencyKeepsItsSignThroughTempoChangesAndSteps)
{
    TestedVantrel v;
    zarqtest::TempoPlayHead head; // 60 bpm: a whole note lasts 4 s
    v.setPlayHead(&head);
    // Pulls the play head's tempo into the instance before sync is switched on.
    v.ReadTimeInfo();

    v.setIndexedParameter(P::circleFrequency, hzValue("-2"));
    // Switching sync on snaps the stored frequency to a note value; it returns true because Circle
    // Frequency carries the tempo flag.
    ASSERT_TRUE(v.SetSyncMode(P::circleFrequency, true));
    // -2 Hz is a period of 500 ms: an eighth note at 60 bpm, and back to -2 Hz.
    EXPECT_NEAR(circleFrequencyHz(v.getIndexedParameter(P::circleFrequency)), -2.0f, 1e-3f);
    // The stored-state text shows the note with the direction as a leading minus. Mode 1 in the
    // program's sync record marks it synced.
    EXPECT_EQ(text(v, P::circleFrequency), "- 1/8");
    EXPECT_EQ(v.getProgram(0).syncControls[P::circleFrequency].mode, 1);
    // The value text of Circle Frequency stays the plain one; only InterSpeed shows a note value.
    EXPECT_EQ(v.getIndexedParameterTextFromValue(P::circleFrequency, v.getIndexedParameter(P::circleFrequency), 64),
              " -2.00 Hz");

    // Twice the tempo: the eighth note lasts 250 ms, the circle turns at -4 Hz.
    head.bpm = 120.0;
    v.ReadTimeInfo();
    // At 120 bpm the same eighth note lasts 250 ms, so the recomputed value gives -4 Hz and the
    // sign survives.
    EXPECT_NEAR(circleFrequencyHz(v.getIndexedParameter(P::circleFrequency)), -4.0f, 2e-3f);

    // A step to a longer note keeps the direction.
    v.IncSync(P::circleFrequency);
    // IncSync steps the note value, and the new frequency stays below zero.
    EXPECT_LT(circleFrequencyHz(v.getIndexedParameter(P::circleFrequency)), 0.0f);

    // A positive frequency synced afterwards turns the other way.
    v.SetSyncMode(P::circleFrequency, false);
    // Sync is switched off first so the plain +2 Hz value is stored, then switched on again.
    v.setIndexedParameter(P::circleFrequency, hzValue("2"));
    v.SetSyncMode(P::circleFrequency, true);
    head.bpm = 90.0;
    v.ReadTimeInfo();
    // At 90 bpm the value stays positive, so the direction follows the value held when sync was
    // switched on, not the earlier negative one.
    EXPECT_GT(circleFrequencyHz(v.getIndexedParameter(P::circleFrequency)), 0.0f);
}

TEST(VantrelParameters, ASyncedZeroFrequencyStaysFinite)
{
    TestedVantrel v;
    zarqtest::TempoPlayHead head;
    v.setPlayHead(&head);
    v.ReadTimeInfo();
    // 0.5 is 0 Hz (see the text cases above), a frequency with no period to match a note against.
    v.setIndexedParameter(P::circleFrequency, 0.5f);
    v.SetSyncMode(P::circleFrequency, true);
    // 30 and 200 bpm probe a slow and a fast tempo; each time the stored value must stay finite
    // and inside 0..1.
    for (double bpm : { 30.0, 200.0 })
    {
        head.bpm = bpm;
        v.ReadTimeInfo();
        const float value = v.getIndexedParameter(P::circleFrequency);
        EXPECT_TRUE(std::isfinite(value) && value >= 0.0f && value <= 1.0f) << value;
        EXPECT_TRUE(std::isfinite(circleFrequencyHz(value)));
    }
    // Stepping the note up and back down from the zero case must also leave a finite value.
    v.IncSync(P::circleFrequency);
    v.DecSync(P::circleFrequency);
    EXPECT_TRUE(std::isfinite(v.getIndexedParameter(P::circleFrequency)));
}

TEST(VantrelParameters, OnlyInterSpeedShowsItsNoteValueAsTheTextOfAValue)
{
    TestedVantrel v;
    // No play head is set here; sync is switched on for three syncable parameters.
    for (int i : { P::interSpeed, P::followingTime, P::agitation2Speed })
        ASSERT_TRUE(v.SetSyncMode(i, true));
    // For InterSpeed the value text equals the stored-state text and holds no seconds, so it shows
    // the note value.
    const auto interSpeedText = textOf(v, P::interSpeed, 0.5f);
    EXPECT_EQ(interSpeedText, text(v, P::interSpeed));
    EXPECT_EQ(interSpeedText.find(" s"), std::string::npos) << interSpeedText;
    // Following Time's value text stays in seconds on a 0..10 s scale (0.5 shows 5.0 s), while its
    // stored-state text holds a '/' note.
    EXPECT_EQ(textOf(v, P::followingTime, 0.5f), " 5.0 s");
    EXPECT_EQ(textOf(v, P::agitation2Speed, 0.5f).find("s") != std::string::npos, true);
    EXPECT_NE(text(v, P::followingTime).find("/"), std::string::npos) << text(v, P::followingTime);
}

TEST(VantrelParameters, ASyncedFollowingTimeShowsTheNoteValueAsItsSettlingTime)
{
    // The shown time is the settling time (10 s shown for a 3 s time constant), synced or not.
    TestedVantrel v;
    zarqtest::TempoPlayHead head; // 60 bpm: a quarter note lasts 1 s
    v.setPlayHead(&head);
    v.ReadTimeInfo();
    v.setIndexedParameter(P::followingTime, 0.1f); // 1.0 s
    ASSERT_TRUE(v.SetSyncMode(P::followingTime, true));
    // 0.1 shows 1.0 s, exactly a quarter note at 60 bpm, so sync snaps to 1/4 and the stored value
    // stays 0.1.
    EXPECT_EQ(text(v, P::followingTime), "1/4");
    EXPECT_NEAR(v.getIndexedParameter(P::followingTime), 0.1f, 1e-4f);

    head.bpm = 120.0;
    v.ReadTimeInfo();
    // Doubling the tempo halves the quarter note to 0.5 s, which is 0.05 on the 10 s scale; the
    // record's mode stays 1.
    EXPECT_NEAR(v.getIndexedParameter(P::followingTime), 0.05f, 1e-4f); // 0.5 s
    EXPECT_EQ(v.getProgram(0).syncControls[P::followingTime].mode, 1);
}
