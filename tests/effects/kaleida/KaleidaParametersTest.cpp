// The 36 Kaleida parameters as the host, the panel and presets see them: names, defaults, steps,
// flags, texts of values and of the live value, typed texts, MIDI keys, ids and sizes.

#include "KaleidaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using zarqtest::TestedKaleida;
namespace P = KaleidaParam;

namespace
{
// Returns the text for the parameter's current value. The other tests compare it with textOf to
// see where the live display and a formatted value differ.
std::string live(Kaleida& k, int i)
{
    return k.getIndexedParameterText(i).toStdString();
}

// Formats an arbitrary value for a parameter without setting it, which is how the host asks for
// the text of a value.
std::string textOf(Kaleida& k, int i, float value)
{
    return k.getIndexedParameterTextFromValue(i, value, 64).toStdString();
}
} // namespace

// Checks each of the 36 indices against the table below. It then checks that index 36, one past
// the last, gives an empty name, a single-space text and a zero value rather than failing.
TEST(KaleidaParameters, NamesDefaultsStepsAndFlagsOfEveryIndex)
{
    // One expected row: the name, the normalized default, the host's step count and whether the
    // host treats the parameter as discrete.
    struct Row
    {
        const char* name;
        float def;
        int steps;
        bool discrete;
    };
    // Fragment's default is 100 ms: ln((100 - 1 + a) / a) / 5 with a = 131072000 / 44100 / 147.41316.
    const Row rows[P::count] = {
        { "Preset", 0.0f, 16, true },           { "SuperSlider", 0.0f, 1024, false },
        { "InterSpeed", 1.0f / 15.0f, 1024, false }, { "Mix", 1.0f, 1024, false },
        { "Gain", 1.0f, 1024, false },          { "Fragment", 0.35534f, 1024, false },
        { "Envelope", 0.5f, 1024, false },      { "Delay", 0.0f, 1024, false },
        { "Initial Pitch", 0.5f, 1024, false }, { "Final Pitch", 0.5f, 1024, false },
        { "Random Pitch", 0.0f, 1024, false },  { "Feedback", 0.0f, 1024, false },
        { "Density", 1.0f, 1024, false },       { "Stereo", 1.0f, 1024, false },
        { "LoadSpeed", 0.0f, 2, true },         { "Agitation 1 Ampl", 0.0f, 1024, false },
        { "Agitation 1 Speed", 0.0f, 1024, false }, { "Agitation", 0.0f, 2, true },
        { "Gain Agit", 0.0f, 8, true },         { "Mix Agit", 0.0f, 8, true },
        { "Fragment Agit", 0.0f, 8, true },     { "Envelope Agit", 0.0f, 8, true },
        { "Delay Agit", 0.0f, 8, true },        { "Initial Agit", 0.0f, 8, true },
        { "Final Agit", 0.0f, 8, true },        { "Random Agit", 0.0f, 8, true },
        { "Feedback Agit", 0.0f, 8, true },     { "Density Agit", 0.0f, 8, true },
        { "Stereo Agit", 0.0f, 8, true },       { "Kaleidle Pause", 0.0f, 2, true },
        { "Agitation 2 Ampl", 0.0f, 1024, false }, { "Agitation 3 Ampl", 0.0f, 1024, false },
        { "Agitation 4 Ampl", 0.0f, 1024, false }, { "Agitation 2 Speed", 0.0f, 1024, false },
        { "Agitation 3 Speed", 0.0f, 1024, false }, { "Agitation 4 Speed", 0.0f, 1024, false },
    };
    // Each instance in this file is fresh, so every value still equals its default and
    // getIndexedParameter can be checked against the same column as getIndexedDefaultValue.
    TestedKaleida k;
    EXPECT_EQ(k.getMyNumParameters(), 36);
    for (int i = 0; i < P::count; ++i)
    {
        EXPECT_EQ(k.getIndexedParameterName(i), rows[i].name) << i;
        EXPECT_NEAR(k.getIndexedDefaultValue(i), rows[i].def, 2e-5f) << i;
        EXPECT_NEAR(k.getIndexedParameter(i), rows[i].def, 2e-5f) << i;
        EXPECT_EQ(k.getIndexedParameterNumSteps(i), rows[i].steps) << i;
        EXPECT_EQ(k.getIndexedParameterDiscrete(i), rows[i].discrete) << i;
        // Only Preset (0) and SuperSlider (1) are meta parameters, since each of them moves other
        // parameters.
        EXPECT_EQ(k.isMetaIndexedParameter(i), i <= 1) << i;
        // The stat flag covers exactly the sound block from Fragment to Stereo. That is nine
        // indices, the same range that soundOf in the presets test collects.
        EXPECT_EQ(k.getIndexedParameterStat(i), i >= P::fragment && i <= P::stereo) << i;
        // Only Agitation 1 Ampl (15) and Agitation 1 Speed (16) count as agitator parameters.
        // Groups 2 to 4 at 30 to 35 do not.
        EXPECT_EQ(k.isAgitatorParam(i), i == 15 || i == 16) << i;
        // Syncable are InterSpeed (2) and the four agitation speeds (16 and 33 to 35). A new
        // program's syncControls carry the same set as their able flags.
        const bool syncs = i == 2 || i == 16 || (i >= 33 && i <= 35);
        EXPECT_EQ(k.GetSyncAble(i), syncs) << i;
    }
    EXPECT_EQ(k.getIndexedParameterName(36), "");
    EXPECT_EQ(live(k, 36), " ");
    EXPECT_EQ(k.getIndexedParameter(36), 0.0f);
}

// Value texts keep their padding, so the exact strings pin the widths. Fragment and Delay pad to
// four characters ("   1 ms", "2972 ms"), Envelope to three and pitch to four with one decimal.
TEST(KaleidaParameters, TextsOfValuesFollowTheirFamiliesWithTheHostsSpecialCases)
{
    // One probe: a parameter index, a normalized value and the exact text expected for it.
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    // The switches flip at the middle: LoadSpeed reads "off" at 0.4 and "on" at 0.5. Among the
    // 8-step agitation switches, 0.5 still reads "off" and 4/7 reads "on". Agitation itself
    // formats any value as a single space; only its live text says off or on.
    const Case cases[] = {
        { P::gain, 0.0f, "-INF" },            { P::gain, 1.0f, "   0 dB" },
        { P::fragment, 0.0f, "   1 ms" },     { P::fragment, 0.35534f, " 100 ms" },
        { P::envelope, 0.5f, " 50 ms" },      { P::delay, 1.0f, "2972 ms" },
        { P::initialPitch, 0.5f, " 0.0" },    { P::finalPitch, 1.0f, "12.0" },
        { P::mix, 0.25f, " 25 %" },           { P::stereo, 1.0f, "100 %" },
        { P::loadSpeed, 0.4f, "off" },        { P::loadSpeed, 0.5f, "on" },
        { P::agitation, 1.0f, " " },          { P::gainAgit, 0.5f, "off" },
        { P::stereoAgit, 4.0f / 7.0f, "on" }, { P::pause, 0.0f, "active" },
        { P::pause, 1.0f, "paused" },         { 36, 0.5f, " " },
    };
    TestedKaleida k;
    for (const auto& c : cases)
        EXPECT_EQ(textOf(k, c.index, c.value), c.text) << c.index << " at " << c.value;
}

// Live texts can differ from value texts. At value 0, Gain's live text shows a number starting
// with -96 while its value text shows -INF.
TEST(KaleidaParameters, LiveTextsShowTheGainFloorTheSwitchesAndTheSyncedNoteValue)
{
    TestedKaleida k;
    k.setIndexedParameter(P::gain, 0.0f);
    // rfind with start position 0 only matches at the front, so this is a prefix test. It does not
    // tie the test to the digits after -96.
    EXPECT_EQ(live(k, P::gain).rfind("-96", 0), 0u) << live(k, P::gain);
    EXPECT_EQ(textOf(k, P::gain, 0.0f), "-INF");

    // Agitation's live text follows the stored switch even though its value text is a blank.
    EXPECT_EQ(live(k, P::agitation), "off");
    k.setIndexedParameter(P::agitation, 1.0f);
    EXPECT_EQ(live(k, P::agitation), "on");
    k.setIndexedParameter(P::pause, 1.0f);
    EXPECT_EQ(live(k, P::pause), "paused");

    // InterSpeed shows its note value for any value while synced; an agitation speed only live.
    for (int i : { P::interSpeed, P::agitation1Speed })
    {
        // The unsynced text at 0.5 is captured before sync is turned on. The live text must then
        // change, which shows the note value replacing the number.
        const auto unsynced = textOf(k, i, 0.5f);
        k.SetSyncMode(i, true);
        // For InterSpeed the value text also switches to the note value and matches the live text.
        // For an agitation speed only the live text changes, and the value text stays numeric.
        EXPECT_NE(live(k, i), unsynced) << i;
        if (i == P::interSpeed)
            EXPECT_EQ(textOf(k, i, 0.5f), live(k, i));
        else
            EXPECT_EQ(textOf(k, i, 0.5f), unsynced);
    }
}

// Typed text is parsed by the parameter's family and clamped into 0..1. With 16 steps, "16" is the
// top. "-96 dB" lands on 0 like "-INF". On Fragment, "0.5" is below the 1 ms floor and gives 0,
// while "3000" and "1e30" give 1. Density "-5" gives 0.
TEST(KaleidaParameters, TypedTextsReadThroughTheFamiliesAndUnreadableOnesKeepTheValue)
{
    struct Case
    {
        int index;
        const char* text;
        float value;
    };
    const Case cases[] = {
        { P::preset, "16", 1.0f },      { P::mix, "50", 0.5f },           { P::gain, "-INF", 0.0f },
        { P::gain, "-96 dB", 0.0f },    { P::gain, "0", 1.0f },           { P::fragment, "100", 0.35534f },
        { P::fragment, "1", 0.0f },     { P::fragment, "0.5", 0.0f },     { P::fragment, "3000", 1.0f },
        { P::fragment, "1e30", 1.0f },  { P::envelope, "25", 0.25f },     { P::initialPitch, "12", 1.0f },
        { P::finalPitch, "-12", 0.0f }, { P::density, "-5", 0.0f },       { P::pause, "paused", 1.0f },
        { P::pause, "active", 0.0f },   { P::gainAgit, "on", 1.0f },      { P::loadSpeed, "on", 1.0f },
    };
    TestedKaleida k;
    for (const auto& c : cases)
        EXPECT_NEAR(k.getIndexedParameterValueFromText(c.index, c.text), c.value, 1e-4f) << c.index << " " << c.text;

    // A text without a finite number changes nothing.
    k.setIndexedParameter(P::fragment, 0.25f);
    for (const char* bad : { "abc", "", "inf", "nan" })
        EXPECT_EQ(k.getIndexedParameterValueFromText(P::fragment, bad), 0.25f) << bad;
}

// For pitch the cases fit 0.5 + (key − reference) / 24, clamped to 0..1. Key 66 against 60 is six
// semitones: 0.5 + 6/24 = 0.75. Keys 72 and 48 reach the ends, and 100 clamps to 1. Mix is set
// from the velocity scale, and 127 gives the top.
TEST(KaleidaParameters, MidiKeysSetPitchInSemitonesFromTheReferenceAndOthersByVelocityScale)
{
    TestedKaleida k;
    EXPECT_FLOAT_EQ(k.convertKeyBoardValue(P::initialPitch, 72, 60), 1.0f);
    EXPECT_FLOAT_EQ(k.convertKeyBoardValue(P::finalPitch, 48, 60), 0.0f);
    EXPECT_FLOAT_EQ(k.convertKeyBoardValue(P::initialPitch, 66, 60), 0.75f);
    EXPECT_FLOAT_EQ(k.convertKeyBoardValue(P::initialPitch, 100, 60), 1.0f) << "beyond an octave";
    EXPECT_FLOAT_EQ(k.convertKeyBoardValue(P::mix, 127, 60), 1.0f);
}

// The mono and stereo builds report the same program ID, sizes, tag and program count. Presets
// written by one build therefore stay usable in the other.
TEST(KaleidaParameters, BothBuildsShareTheProgramIdSizesAndPresetTag)
{
    // Index 0 is the Preset selector and index 1 the super slider in both builds.
    for (bool mono : { true, false })
    {
        TestedKaleida k(mono);
        EXPECT_EQ((uint32_t) k.getProgramID(), 0x5A4B4C53u) << "ZKLS";
        EXPECT_EQ(k.getProgramSize(), 16348);
        EXPECT_EQ(k.getPresetSize(), 956);
        EXPECT_EQ(k.getPresetTag(), "Kaleida");
        EXPECT_EQ(k.getNumPrograms(), 5);
        EXPECT_TRUE(k.isPreset(0));
        EXPECT_TRUE(k.isSuperSlider(1));
    }
}

// A sound value set from outside reaches the signal path only when the next block starts. At 48
// kHz, Fragment's default of 100 ms is 4800 samples and 1 ms is 48, each checked to within one
// sample.
TEST(KaleidaParameters, SoundValuesReachTheSignalPathAtTheTopOfTheNextBlock)
{
    auto k = zarqtest::preparedKaleida(false, 2, 2, 48000.0);
    ASSERT_NE(k, nullptr);
    // 100 ms at the instance's own rate, with no program selected since prepareToPlay.
    zarqtest::runSine(*k, 1);
    EXPECT_NEAR((double) k->getSignalPath().settings().samplesPerFragment, 4800.0, 1.0);

    // Setting Fragment to 0 alone must leave the path's fragment length unchanged until a block
    // runs.
    k->setIndexedParameter(P::fragment, 0.0f); // 1 ms
    EXPECT_NEAR((double) k->getSignalPath().settings().samplesPerFragment, 4800.0, 1.0) << "not before the block";
    zarqtest::runSine(*k, 1);
    EXPECT_NEAR((double) k->getSignalPath().settings().samplesPerFragment, 48.0, 1.0);
}
