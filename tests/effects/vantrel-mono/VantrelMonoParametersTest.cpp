// The 31 Vantrel mono parameters as the host, the panel and presets see them: names, defaults,
// steps, flags, texts, and tempo sync of Circle Frequency (a signed frequency synced as a period).

#include "VantrelMonoTestSupport.h"

#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using zarqtest::MonoTempoPlayHead;
using zarqtest::TestedVantrelMono;
namespace P = VantrelMonoParam;

namespace
{
// Turns a hertz text such as "-2" into the normalised Circle Frequency value the tests set,
// passing null as the parser's second argument.
float hzValue(const char* hertz)
{
    // The text goes through a local 32-byte buffer: snprintf cuts anything longer and always ends
    // it with a zero.
    char text[32];
    std::snprintf(text, sizeof(text), "%s", hertz);
    return HzVantrelStrToFloat(text, nullptr);
}

// Reads the live display text of parameter i as a std::string so EXPECT_EQ can compare it with
// string literals.
std::string text(VantrelMono& v, int i)
{
    return v.getIndexedParameterText(i).toStdString();
}

/** Runs `blocks` silent blocks of 512 frames through `v` (stereo out). */
void play(VantrelMono& v, int blocks)
{
    // One stereo buffer is reused for every block. Clearing it on each pass keeps every block
    // silent, because processBlock writes its output into the same buffer.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        buffer.clear();
        v.processBlock(buffer, midi);
    }
}
} // namespace

TEST(VantrelMonoParameters, NamesDefaultsStepsAndFlagsOfEveryIndex)
{
    // One expected row per parameter index: its name, its normalised default, its step count and
    // whether the host treats it as discrete.
    struct Row
    {
        const char* name;
        float def;
        int steps;
        bool discrete;
    };
    // Defaults of the sound rows are factory row 0 as typed: 0 dB, 10 %, 50 %, 1 s, 0 %, 1 Hz, 0, 0.
    const Row rows[P::count] = {
        { "Preset", 0.0f, 16, true },               { "SuperSlider", 0.0f, 1024, false },
        { "InterSpeed", 1.0f / 15.0f, 1024, false }, { "Mix", 1.0f, 1024, false },
        { "Gain", 0.8888889f, 1024, false },         { "Amplitude Variation", 0.1f, 1024, false },
        { "Vantrel Variation", 0.5f, 1024, false },  { "Following Time", 0.1f, 1024, false },
        { "Circle Amplitude", 0.0f, 1024, false },   { "Circle Frequency", 0.5536462f, 1024, false },
        { "X pos", 0.5f, 1024, false },              { "Y pos", 0.5f, 1024, false },
        { "LoadSpeed", 0.0f, 2, false },             { "Agitation 1 Ampl", 0.0f, 1024, false },
        { "Agitation 1 Speed", 0.0f, 1024, false },  { "Agitation", 0.0f, 2, true },
        { "Gain Agit", 0.0f, 8, true },              { "Mix Agit", 0.0f, 8, true },
        { "Y pos Agit", 0.0f, 8, true },             { "X pos Agit", 0.0f, 8, true },
        { "Amplitude Agit", 0.0f, 8, true },         { "Vantrel Agit", 0.0f, 8, true },
        { "Time Agit", 0.0f, 8, true },              { "Circle Amp Agit", 0.0f, 8, true },
        { "Circle Freq Agit", 0.0f, 8, true },       { "Agitation 2 Ampl", 0.0f, 1024, false },
        { "Agitation 3 Ampl", 0.0f, 1024, false },   { "Agitation 4 Ampl", 0.0f, 1024, false },
        { "Agitation 2 Speed", 0.0f, 1024, false },  { "Agitation 3 Speed", 0.0f, 1024, false },
        { "Agitation 4 Speed", 0.0f, 1024, false },
    };
    TestedVantrelMono v;
    EXPECT_EQ(v.getMyNumParameters(), 31);
    // The indices whose sync entry is able are InterSpeed, Following Time, Circle Frequency,
    // Agitation 1 Speed and Agitation 2 to 4 Speed.
    const std::set<int> tempo { 2, 7, 9, 14, 28, 29, 30 };
    for (int i = 0; i < P::count; ++i)
    {
        EXPECT_EQ(v.getIndexedParameterName(i), rows[i].name) << i;
        EXPECT_NEAR(v.getIndexedDefaultValue(i), rows[i].def, 1e-6f) << i;
        EXPECT_EQ(v.getIndexedParameterNumSteps(i), rows[i].steps) << i;
        EXPECT_EQ(v.getIndexedParameterDiscrete(i), rows[i].discrete) << i;
        // Only Preset (0) and SuperSlider (1) are meta parameters.
        EXPECT_EQ(v.isMetaIndexedParameter(i), i <= 1) << i;
        EXPECT_FALSE(v.getIndexedParameterStat(i)) << i;
        // Only the group-1 agitation amplitude and speed count as agitator parameters; groups 2 to
        // 4 do not.
        EXPECT_EQ(v.isAgitatorParam(i), i == 13 || i == 14) << i;
        EXPECT_EQ(v.syncControls[(size_t) i].able != 0, tempo.count(i) == 1) << i;
    }
    EXPECT_TRUE(v.isPreset(0));
    EXPECT_TRUE(v.isSuperSlider(1));

    // Beyond the table: no name, a blank text, nothing changes.
    EXPECT_EQ(v.getIndexedParameterName(31), "");
    EXPECT_EQ(v.getIndexedParameterText(31), " ");
    EXPECT_EQ(v.getIndexedParameter(31), 0.0f);
}

// At the same value 0, the host-facing text says -INF while the live text shows the -96 dB floor.
TEST(VantrelMonoParameters, GainReadsMinusInfinityForTheHostAndItsFloorLive)
{
    TestedVantrelMono v;
    EXPECT_EQ(v.getIndexedParameterTextFromValue(P::gain, 0.0f, 64), "-INF");
    v.setIndexedParameter(P::gain, 0.0f);
    EXPECT_EQ(text(v, P::gain), "-96 dB");
    // The default 8/9 (0.8888889) reads 0 dB, padded to a fixed width.
    v.setIndexedParameter(P::gain, v.getIndexedDefaultValue(P::gain));
    EXPECT_EQ(text(v, P::gain), "   0 dB");
    // The other defaults read padded as well: Circle Frequency at 0.5536462 shows 1.00 Hz, and X
    // pos at 0.5 shows 0.00, the centre.
    EXPECT_EQ(text(v, P::circleFrequency), "  1.00 Hz");
    EXPECT_EQ(text(v, P::xPos), " 0.00");
}

TEST(VantrelMonoParameters, ASourceAtTheFrontShowsAtTheTopCentreOfThePad)
{
    TestedVantrelMono v;
    v.prepareToPlay(44100.0, 512);
    float x = -1.0f, y = -1.0f;
    // Before any parameter changes, both pad coordinates read 0.5.
    v.GetPosition(&x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);

    v.setIndexedParameter(P::followingTime, 0.0f); // 1 ms lag
    v.setIndexedParameter(P::xPos, 0.5f);          // X 0
    v.setIndexedParameter(P::yPos, 1.0f);          // Y +1, the front
    // At 44.1 kHz, 20 blocks of 512 frames last about 232 ms, far longer than the 1 ms lag, so the
    // source has arrived.
    play(v, 20);
    v.GetPosition(&x, &y);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    // Y +1 lands at pad y 0, so the pad's vertical axis runs top-down.
    EXPECT_NEAR(y, 0.0f, 1e-4f);
}

//==================================================================================================
// Tempo sync of Circle Frequency: 1000 / |Hz| ms, the sign kept by the instance.

TEST(VantrelMonoParameters, ASyncedNegativeFrequencyKeepsItsSignThroughTempoChangesAndSteps)
{
    TestedVantrelMono v;
    MonoTempoPlayHead head; // 60 bpm: a whole note lasts 4 s
    v.setPlayHead(&head);
    // Reads the 60 bpm from the play head before sync is switched on, so the snap uses that tempo.
    v.ReadTimeInfo();

    v.setIndexedParameter(P::circleFrequency, hzValue("-2"));
    // Switching sync on snaps the value to a note. ASSERT stops the test if the parameter refuses
    // sync.
    ASSERT_TRUE(v.SetSyncMode(P::circleFrequency, true));
    // -2 Hz is a period of 500 ms: an eighth note at 60 bpm, and back to -2 Hz.
    EXPECT_EQ(v.getSyncMsFromValue(P::circleFrequency, 2.0f), 500.0f);
    EXPECT_NEAR(circleFrequencyHz(v.getIndexedParameter(P::circleFrequency)), -2.0f, 1e-3f);
    // The display puts the sign in front of the note name.
    EXPECT_EQ(text(v, P::circleFrequency), "- 1/8");
    // Sync mode 1 is written into program 0's record as well as into the live table.
    EXPECT_EQ(v.getProgram(0).syncControls[P::circleFrequency].mode, 1);

    head.bpm = 120.0; // the eighth lasts 250 ms: -4 Hz
    v.ReadTimeInfo();
    // The note stays an eighth. Only its length follows the tempo, so the frequency doubles and
    // stays negative.
    EXPECT_NEAR(circleFrequencyHz(v.getIndexedParameter(P::circleFrequency)), -4.0f, 2e-3f);

    // Stepping to another note value keeps the sign as well.
    v.IncSync(P::circleFrequency);
    EXPECT_LT(circleFrequencyHz(v.getIndexedParameter(P::circleFrequency)), 0.0f);
}

TEST(VantrelMonoParameters, ASyncedZeroFrequencyIsAnInfinitePeriodHeldAtAHundredBars)
{
    struct Case
    {
        double bpm;
        float hertz; // 1000 / (100 bars of 4 beats)
    };
    // At 60 bpm, 100 bars of 4 beats last 400 s = 400000 ms, and 1000 / 400000 = 0.0025 Hz. At 120
    // bpm the bars last half as long, giving 0.005 Hz.
    const Case cases[] = { { 60.0, 0.0025f }, { 120.0, 0.005f } };
    TestedVantrelMono v;
    MonoTempoPlayHead head;
    v.setPlayHead(&head);
    v.ReadTimeInfo();
    v.setIndexedParameter(P::circleFrequency, 0.5f); // 0 Hz
    ASSERT_TRUE(v.SetSyncMode(P::circleFrequency, true));
    for (const auto& c : cases)
    {
        head.bpm = c.bpm;
        v.ReadTimeInfo();
        const float hz = circleFrequencyHz(v.getIndexedParameter(P::circleFrequency));
        EXPECT_NEAR(hz, c.hertz, c.hertz * 0.02f) << c.bpm;
        // The held value is a small positive frequency, even though the start was 0 Hz.
        EXPECT_GT(hz, 0.0f);
        EXPECT_EQ(text(v, P::circleFrequency), "100 bars") << c.bpm;
    }
}

TEST(VantrelMonoParameters, AFrequencyAboveTheShortestNoteKeepsItsValueAndCountsZero)
{
    TestedVantrelMono v;
    MonoTempoPlayHead head; // 60 bpm: the shortest note lasts well over 20 ms
    v.setPlayHead(&head);
    v.ReadTimeInfo();
    ASSERT_TRUE(v.SetSyncMode(P::circleFrequency, true));
    const float before = v.getIndexedParameter(P::circleFrequency);
    // 50 Hz is a 20 ms period, shorter than any note at this tempo, so no note matches.
    v.setIndexedParameter(P::circleFrequency, hzValue("50"));
    const float after = v.getIndexedParameter(P::circleFrequency);
    EXPECT_TRUE(std::isfinite(after));
    EXPECT_EQ(after, before);
    // The value stays where sync put it, and the count drops to 0, which the display shows as "0".
    EXPECT_EQ(v.getProgram(0).syncControls[P::circleFrequency].count, 0);
    EXPECT_EQ(text(v, P::circleFrequency), "0");
}
