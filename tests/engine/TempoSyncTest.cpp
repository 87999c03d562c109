/*
 * Tests tempo sync. This covers the note-name and note-value tables, and the pure functions that
 * snap a duration to a note value or whole bars, step between them and repair damaged SyncControl
 * records. It also covers the effect-level operations built on those functions. SyncEffect is the
 * test effect with two syncable parameters, a FakePlayHead whose position the tests set, and a
 * write count per parameter. SyncedAt120 fixes 120 bpm in 4/4 before each of its tests. The effect
 * reads the tempo in ReadTimeInfo, snaps synced values inside setIndexedParameter, and re-applies
 * each synced value once per tempo change. When the change is seen in processBlock, it defers that
 * work to applyPendingSyncUpdate.
 */
#include "MyNumeric.h"
#include "SyncTables.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

using zarqtest::TestEffect;

namespace
{
// 120 bpm in 4/4: a whole note and a bar last 2000 ms.
const SyncTempo at120 { 2000.0f, 4, 4.0f };

// Builds an enabled record with the given note and count and applies no repair, so tests can feed
// out-of-range values.
SyncControl record(int32_t note, int32_t count)
{
    SyncControl s;
    initSyncControl(s);
    s.able = true;
    s.note = note;
    s.count = count;
    return s;
}

// Linear search by name, returning -1 when no entry matches. This lets the case tables name notes
// instead of indices.
int noteIndex(const char* name)
{
    for (int k = 0; k < kNumSyncNotes; ++k)
        if (std::strcmp(TabNameSync[k], name) == 0)
            return k;
    return -1;
}

// Returns the text syncNoteText writes for a record, such as "1/4", "2 bars" or "0".
std::string text(const SyncControl& s)
{
    char t[16];
    syncNoteText(s, t);
    return t;
}

// Returns whatever position was last set. An empty Optional stands for a host that reports no
// position at all.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> position;

    void set(double bpm, int numerator, int denominator, bool playing = false)
    {
        PositionInfo p;
        p.setBpm(bpm);
        p.setTimeSignature(TimeSignature { numerator, denominator });
        p.setIsPlaying(playing);
        position = p;
    }

    juce::Optional<PositionInfo> getPosition() const override { return position; }
};

/**
    The test effect with tempo sync: "Delay" (0..10 s) and a bipolar time in the last slot
    (-10..10 s) can sync; their texts are seconds, and the sync text while synced.
*/
class SyncEffect : public TestEffect
{
public:
    // The bipolar syncable parameter uses the test effect's agitSpeed slot.
    static constexpr int bipolar = agitSpeed;

    SyncEffect()
    {
        // Records exist for every parameter and are initialised before the two syncable ones are
        // enabled. Parameters without an enabled record refuse sync.
        syncControls = std::make_unique<SyncControl[]>(numParams);
        initSyncControl(nullptr);
        enableSyncControl(delay, nullptr, true);
        enableSyncControl(bipolar, nullptr, true);
        setPlayHead(&head);
    }

    ~SyncEffect() override
    {
        stopBackgroundActivity();
        // The play head is detached so the effect keeps no pointer to head, which is destroyed
        // right after this body.
        setPlayHead(nullptr);
    }

    // delay maps 0..1 to 0..10 s, and the bipolar slot maps 0..1 to -10..10 s. For example, 0.25
    // gives -5 s on the bipolar slot. normalised inverts this, so -0.6 s becomes (-0.06 + 1) / 2 =
    // 0.47.
    static float seconds(int index, float v) { return index == delay ? v * 10.0f : (2.0f * v - 1.0f) * 10.0f; }
    static float normalised(int index, float s) { return index == delay ? s / 10.0f : (s / 10.0f + 1.0f) / 2.0f; }

    juce::String getIndexedParameterTextFromValue(int index, float value, int maxLength) override
    {
        if (index == delay || index == bipolar)
            return juce::String(seconds(index, value), 4) + " s";
        return TestEffect::getIndexedParameterTextFromValue(index, value, maxLength);
    }

    float getIndexedParameterValueFromText(int index, juce::String t) override
    {
        if (index == delay || index == bipolar)
            return juce::jlimit(0.0f, 1.0f, normalised(index, t.getFloatValue()));
        return TestEffect::getIndexedParameterValueFromText(index, t);
    }

    juce::String getIndexedParameterText(int index) override
    {
        // While synced, the text is the note or bar text rather than seconds.
        if (GetSyncMode(index))
        {
            char t[kMaxValueText];
            SyncToDelaiStr(index, t);
            return t;
        }
        return TestEffect::getIndexedParameterText(index);
    }

    void setIndexedParameter(int index, float value) override
    {
        // Counts every write, including the ones a tempo change makes, so tests can check that a
        // value was re-applied exactly once.
        ++writes[(size_t) index];
        if (index == delay || index == bipolar)
            value = SearchSyncValue(index, value);
        TestEffect::setIndexedParameter(index, value);
    }

    float secondsOf(int index) { return seconds(index, getIndexedParameter(index)); }

    /** Sets a time in seconds with sync on. */
    void setSynced(int index, float s)
    {
        // Sync mode goes on first so that the write below is snapped.
        SetSyncMode(index, true);
        setIndexedParameter(index, normalised(index, s));
    }

    SyncControl& sync(int index) { return syncControls[(size_t) index]; }
    // Reads and clears the flag in one step, so each call sees only updates made since the
    // previous one.
    bool takeEditorUpdate() { return editorNeedsUpdate.exchange(false); }
    float wholeNoteMs() const { return msPerWholeNote; }

    FakePlayHead head;
    std::array<int, numParams> writes {};
};

/** An effect at 120 bpm in 4/4. */
struct SyncedAt120 : ::testing::Test
{
    SyncedAt120()
    {
        effect.head.set(120.0, 4, 4);
        // Takes the tempo from the play head set on the line before, giving a whole note of 2000
        // ms.
        effect.ReadTimeInfo();
    }

    SyncEffect effect;
};
} // namespace

//==================================================================================================
// Tables and pure sync maths

TEST(SyncTablesTest, EveryNoteValueIsWhatItsNameSays)
{
    // "1/n" lasts 1/n of a whole note, a dotted value half as long again, a triplet two thirds.
    EXPECT_STREQ(TabNameSync[0], "bar");
    for (int k = 1; k < kNumSyncNotes; ++k)
    {
        const std::string name = TabNameSync[k];
        ASSERT_EQ(name.size() >= 3 && name[1] == '/', true) << name;
        const double n = std::stod(name.substr(2));
        // A dotted value lasts 1.5 times the plain one and a triplet two thirds of it. "T/4"
        // therefore lasts (2/3) / 4 = 1/6 of a whole note.
        const double factor = name[0] == '.' ? 1.5 : name[0] == 'T' ? 2.0 / 3.0 : 1.0;
        EXPECT_NEAR(TabValSync[k], factor / n, 1e-7) << name;
    }
}

TEST(SyncTablesTest, NoteValuesRunFromTheLongestToTheShortest)
{
    EXPECT_STREQ(TabNameSync[1], "./1");
    // Index 21 holds the shortest value, and each entry must be strictly shorter than the one
    // before.
    EXPECT_STREQ(TabNameSync[21], "T/64");
    for (int k = 2; k < kNumSyncNotes; ++k)
        EXPECT_LT(TabValSync[k], TabValSync[k - 1]) << TabNameSync[k];
}

TEST(SyncSnapTest, DurationsSnapToTheLongestNoteOrWholeBarsNotLonger)
{
    struct Case
    {
        float ms;
        const char* note; // nullptr: bars
        int count;
        float snappedMs;
    };
    // At 120 bpm a whole note lasts 2000 ms. 600 ms snaps to "1/4" at 500 ms, the longest value
    // not above it. 1999 ms gets "./2" at 1500 ms. 5000 ms gets 2 bars at 4000 ms. 250000 ms stops
    // at 100 bars. 21 ms gets "T/64" at 2000 × (2/3) / 64, about 20.83 ms. 10 ms falls below every
    // value and gets count 0.
    const Case cases[] = {
        { 600.0f, "1/4", 1, 500.0f },
        { 500.0f, "1/4", 1, 500.0f },    // exactly a note value
        { 1999.0f, "./2", 1, 1500.0f },  // just under a bar
        { 2000.0f, nullptr, 1, 2000.0f },
        { 5000.0f, nullptr, 2, 4000.0f },
        { 250000.0f, nullptr, 100, 200000.0f },
        { 21.0f, "T/64", 1, 2000.0f / 96.0f },
        { 10.0f, "T/64", 0, 0.0f },      // below the shortest value (20.8 ms)
    };
    for (const auto& c : cases)
    {
        const auto snap = snapMsToSync(c.ms, at120);
        // Note index 0 stands for bars.
        EXPECT_EQ(snap.note, c.note != nullptr ? noteIndex(c.note) : 0) << c.ms;
        EXPECT_EQ(snap.count, c.count) << c.ms;
        EXPECT_NEAR(snap.ms, c.snappedMs, 1e-3) << c.ms;
    }
}

TEST(SyncSnapTest, InThreeFourTheNoteBelowABarIsStrictlyShorter)
{
    // A 3/4 bar lasts 1500 ms and "./2" equals it exactly, so the strictly shorter "T/1" at about
    // 1333 ms is chosen.
    const SyncTempo threeFour { 2000.0f, 3, 4.0f };
    EXPECT_FLOAT_EQ(threeFour.barMs(), 1500.0f);
    // "./2" lasts exactly one bar, so "T/1" (1333 ms) is the longest strictly shorter value.
    EXPECT_EQ(syncNoteShorterThanBar(threeFour), noteIndex("T/1"));
    // Exactly one bar snaps to bars, while 1 ms less drops to "T/1".
    EXPECT_EQ(snapMsToSync(1500.0f, threeFour).note, 0);
    EXPECT_EQ(snapMsToSync(1499.0f, threeFour).note, noteIndex("T/1"));
}

TEST(SyncStepTest, StepsGoNoteByNoteAndBarByBar)
{
    struct Case
    {
        SyncControl from;
        bool longer;
        const char* expected;
    };
    // Stepping longer from "1/4" (500 ms) reaches "T/2" (about 667 ms). Shorter gives "./8" (375
    // ms). Stepping down from one bar leaves bars for "./2". Stepping down from "T/64" ends at
    // "0".
    const Case cases[] = {
        { record(noteIndex("./1"), 1), true, "1 bar" },
        { record(noteIndex("1/4"), 1), true, "T/2" },
        { record(noteIndex("T/64"), 0), true, "1/64" },
        { record(0, 1), true, "2 bars" },
        { record(0, 1), false, "./2" }, // the longest value strictly shorter than a 4/4 bar
        { record(0, 3), false, "2 bars" },
        { record(noteIndex("1/4"), 1), false, "./8" },
        { record(noteIndex("T/64"), 1), false, "0" },
        { record(noteIndex("T/64"), 0), false, "0" },
    };
    for (const auto& c : cases)
    {
        SyncControl s = c.from;
        if (c.longer)
            syncStepLonger(s, at120, 100);
        else
            syncStepShorter(s, at120);
        EXPECT_EQ(text(s), c.expected) << text(c.from) << (c.longer ? " longer" : " shorter");
    }
}

TEST(SyncStepTest, BarsStopAtTheLargestCountTheMaximumAllows)
{
    // A 10 s maximum at 120 bpm: 5 bars reach it, so at most 4.
    EXPECT_EQ(syncBarCountMax(10000.0f, at120), 4);
    EXPECT_EQ(syncBarCountMax(10001.0f, at120), 5);
    EXPECT_EQ(syncBarCountMax(100.0f, at120), 1);
    EXPECT_EQ(syncBarCountMax(1.0e9f, at120), 100);

    SyncControl s = record(0, 4);
    syncStepLonger(s, at120, 4);
    EXPECT_EQ(text(s), "4 bars");
}

TEST(SyncRepairTest, DamagedRecordsAreRepairedBeforeUse)
{
    struct Case
    {
        int32_t note, count;
        int32_t expectedNote, expectedCount;
    };
    // Notes outside the table become index 5. Negative counts become 0. A count of 101 on a bar
    // record is kept, but 102 on note 8 becomes 0.
    const Case cases[] = {
        { 22, 1, 5, 1 },        { -1, 1, 5, 1 },   { 1000000, 1, 5, 1 },
        { 8, 102, 8, 0 },       { 0, -3, 0, 0 },   { 0, 101, 0, 101 },
        { INT32_MIN, INT32_MAX, 5, 0 },
    };
    for (const auto& c : cases)
    {
        const auto r = repairedSyncControl(record(c.note, c.count));
        EXPECT_EQ(r.note, c.expectedNote) << c.note;
        EXPECT_EQ(r.count, c.expectedCount) << c.count;

        const SyncControl damaged = record(c.note, c.count);
        // The damaged record is also fed straight to the length, text and step functions. They
        // must give a finite length, a non-empty text and a stepped record with a note that needs
        // no further repair.
        EXPECT_TRUE(std::isfinite(syncLengthMs(damaged, at120)));
        EXPECT_FALSE(text(damaged).empty());
        SyncControl stepped = damaged;
        syncStepShorter(stepped, at120);
        EXPECT_EQ(repairedSyncControl(stepped).note, stepped.note);
    }
}

//==================================================================================================
// The effect's sync operations

TEST_F(SyncedAt120, SyncedValuesSnapToNoteValuesAndBars)
{
    struct Case
    {
        float seconds;
        float snappedSeconds;
        const char* text;
    };
    // 0.6 s snaps to "1/4" (0.5 s) and 5 s to 2 bars (4 s). 0.01 s lies below "T/64" (about 20.8
    // ms) and gives "0".
    const Case cases[] = {
        { 0.6f, 0.5f, "1/4" },
        { 5.0f, 4.0f, "2 bars" },
        { 2.0f, 2.0f, "1 bar" },
        { 0.01f, 0.0f, "0" },
    };
    for (const auto& c : cases)
    {
        effect.setSynced(TestEffect::delay, c.seconds);
        EXPECT_NEAR(effect.secondsOf(TestEffect::delay), c.snappedSeconds, 1e-5) << c.seconds;
        EXPECT_EQ(effect.getIndexedParameterText(TestEffect::delay), c.text) << c.seconds;
    }
}

TEST_F(SyncedAt120, SwitchingSyncOnSnapsTheValueAtOnceAndOffLeavesIt)
{
    // While unsynced, 0.6 s is stored as is, then switching sync on snaps it to 0.5 s at once.
    effect.setIndexedParameter(TestEffect::delay, SyncEffect::normalised(TestEffect::delay, 0.6f));
    EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 0.6f, 1e-5);

    EXPECT_TRUE(effect.SetSyncMode(TestEffect::delay, true));
    EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 0.5f, 1e-5);

    // Switching sync off keeps the snapped value, and a later write is no longer snapped.
    EXPECT_TRUE(effect.SetSyncMode(TestEffect::delay, false));
    effect.setIndexedParameter(TestEffect::delay, SyncEffect::normalised(TestEffect::delay, 0.6f));
    EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 0.6f, 1e-5);
    EXPECT_EQ(effect.getIndexedParameterText(TestEffect::delay), "0.6000 s");

    // A parameter that cannot sync refuses, and keeps its value.
    effect.setIndexedParameter(TestEffect::gain, 0.37f);
    // Gain has no enabled record, so the switch is refused and its value stays as written.
    EXPECT_FALSE(effect.SetSyncMode(TestEffect::gain, true));
    EXPECT_FALSE(effect.GetSyncMode(TestEffect::gain));
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.37f);
}

TEST_F(SyncedAt120, ANegativeValueKeepsItsSignThroughTheSnap)
{
    // -0.6 s is stored as 0.47. The snap keeps the sign, giving -0.5 s shown as "- 1/4".
    effect.setSynced(SyncEffect::bipolar, -0.6f);
    EXPECT_NEAR(effect.secondsOf(SyncEffect::bipolar), -0.5f, 1e-5);
    EXPECT_EQ(effect.getIndexedParameterText(SyncEffect::bipolar), "- 1/4");
}

TEST_F(SyncedAt120, TempoChangeReappliesEverySyncedValueOnce)
{
    effect.setSynced(TestEffect::delay, 0.6f); // "1/4"
    effect.setIndexedParameter(TestEffect::gain, 0.3f);
    effect.writes = {};
    effect.takeEditorUpdate();

    // Halving the tempo to 60 bpm doubles the whole note to 4000 ms, so "1/4" becomes 1 s.
    effect.head.set(60.0, 4, 4); // a quarter note now lasts 1 s
    effect.ReadTimeInfo();

    EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 1.0f, 1e-5);
    EXPECT_EQ(effect.getIndexedParameterText(TestEffect::delay), "1/4");
    // Only the synced parameter is rewritten, exactly once, and the editor is flagged for an
    // update.
    EXPECT_EQ(effect.writes[TestEffect::delay], 1);
    EXPECT_EQ(effect.writes[TestEffect::gain], 0);
    EXPECT_TRUE(effect.takeEditorUpdate());

    // The same tempo again changes nothing.
    effect.ReadTimeInfo();
    EXPECT_EQ(effect.writes[TestEffect::delay], 1);
    EXPECT_FALSE(effect.takeEditorUpdate());

    // A change of time signature counts as well: 3/4 at 60 bpm, bars of 3 s.
    effect.setSynced(TestEffect::delay, 8.0f); // 2 bars of 4 s
    effect.head.set(60.0, 3, 4);
    effect.ReadTimeInfo();
    EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 6.0f, 1e-4);
}

TEST_F(SyncedAt120, ATempoChangeSeenOnTheAudioThreadIsAppliedOnTheMessageThread)
{
    effect.setSynced(TestEffect::delay, 0.6f);
    effect.writes = {};
    effect.head.set(60.0, 4, 4);

    // processBlock runs on its own thread on a cleared 2-channel, 64-sample buffer. It sees the 60
    // bpm play head set above.
    std::thread audio([this] {
        juce::AudioBuffer<float> buffer(2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        effect.processBlock(buffer, midi);
    });
    audio.join();

    // The tempo is taken at once; the value, whose text the effect must build, is not.
    EXPECT_FLOAT_EQ(effect.wholeNoteMs(), 4000.0f);
    EXPECT_EQ(effect.writes[TestEffect::delay], 0);
    EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 0.5f, 1e-5);

    // Applies the deferred re-snap once, and the second call finds nothing pending.
    effect.applyPendingSyncUpdate();
    EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 1.0f, 1e-5);
    EXPECT_EQ(effect.writes[TestEffect::delay], 1);

    effect.applyPendingSyncUpdate(); // nothing left to do
    EXPECT_EQ(effect.writes[TestEffect::delay], 1);
}

TEST(TempoSyncTest, WithoutATempoTheEngineAssumesSixtyBpmInFourFour)
{
    using PositionInfo = juce::AudioPlayHead::PositionInfo;
    struct Case
    {
        const char* what;
        bool hasPosition;
        juce::Optional<double> bpm;
        juce::Optional<juce::AudioPlayHead::TimeSignature> signature;
    };
    // Each case gives the host a tempo or time signature that is absent, zero or 0/0.
    const Case cases[] = {
        { "no position", false, {}, {} },
        { "no tempo", true, {}, juce::AudioPlayHead::TimeSignature { 4, 4 } },
        { "tempo 0", true, 0.0, juce::AudioPlayHead::TimeSignature { 4, 4 } },
        { "no time signature", true, 60.0, {} },
        { "time signature 0/0", true, 60.0, juce::AudioPlayHead::TimeSignature { 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SyncEffect effect;
        // Starts from 120 bpm in 3/8, a 750 ms bar, so that a fall back to 60 bpm in 4/4 changes
        // both tempo and bar.
        effect.head.set(120.0, 3, 8);
        effect.ReadTimeInfo();
        effect.setSynced(TestEffect::delay, 0.6f); // "1/4" (500 ms) below a 750 ms bar of 3/8

        if (c.hasPosition)
        {
            PositionInfo p;
            p.setBpm(c.bpm);
            p.setTimeSignature(c.signature);
            effect.head.position = p;
        }
        else
        {
            effect.head.position = {};
        }
        effect.ReadTimeInfo();

        // 60 bpm in 4/4 gives 4000 ms per whole note, and "1/4" then lasts 1 s.
        EXPECT_FLOAT_EQ(effect.wholeNoteMs(), 4000.0f) << c.what;
        // The note value is kept and re-applied at 4000 ms per whole note, 4/4 bars.
        EXPECT_EQ(effect.getIndexedParameterText(TestEffect::delay), "1/4") << c.what;
        EXPECT_NEAR(effect.secondsOf(TestEffect::delay), 1.0f, 1e-5) << c.what;
    }
}

TEST(TempoSyncTest, ReadTimeInfoReportsWhetherTheHostIsPlaying)
{
    SyncEffect effect;
    // The head starts with no position, which counts as not playing. Without any play head the
    // effect reports not playing and falls back to 4000 ms per whole note.
    EXPECT_FALSE(effect.ReadTimeInfo());
    effect.head.set(120.0, 4, 4, true);
    EXPECT_TRUE(effect.ReadTimeInfo());
    effect.setPlayHead(nullptr);
    EXPECT_FALSE(effect.ReadTimeInfo());
    EXPECT_FLOAT_EQ(effect.wholeNoteMs(), 4000.0f);
}

TEST_F(SyncedAt120, IncAndDecSyncStepTheSyncedValue)
{
    const auto delay = TestEffect::delay;
    ASSERT_TRUE(effect.SetSyncMode(delay, true));
    // Note 1 is "./1", a dotted whole of 3000 ms at 120 bpm, longer than a 2000 ms bar.
    effect.SetSyncNote(delay, 1);
    effect.SetSyncNombre(delay, 1);
    ASSERT_EQ(effect.getIndexedParameterText(delay), "./1");

    // One step longer from "./1" gives 1 bar (2 s).
    effect.IncSync(delay);
    EXPECT_EQ(effect.getIndexedParameterText(delay), "1 bar");
    EXPECT_NEAR(effect.secondsOf(delay), 2.0f, 1e-5);

    // The 10 s maximum holds at most 4 bars.
    EXPECT_EQ(effect.GetNombreMax(delay), 4);
    // Six more steps stop at the limit of 4 bars (8 s).
    for (int i = 0; i < 6; ++i)
        effect.IncSync(delay);
    EXPECT_EQ(effect.getIndexedParameterText(delay), "4 bars");
    EXPECT_NEAR(effect.secondsOf(delay), 8.0f, 1e-4);

    // Three steps down reach 1 bar, and one more leaves bars for "./2" (1.5 s).
    for (int i = 0; i < 3; ++i)
        effect.DecSync(delay);
    EXPECT_EQ(effect.getIndexedParameterText(delay), "1 bar");
    effect.DecSync(delay);
    EXPECT_EQ(effect.getIndexedParameterText(delay), "./2");
    EXPECT_NEAR(effect.secondsOf(delay), 1.5f, 1e-5);

    // Thirty steps go past every note value and stop at "0": note 21 ("T/64") with count 0 and a
    // stored value of 0.
    for (int i = 0; i < 30; ++i)
        effect.DecSync(delay);
    EXPECT_EQ(effect.getIndexedParameterText(delay), "0");
    EXPECT_EQ(effect.GetSyncNote(delay), 21);
    EXPECT_EQ(effect.GetSyncNombre(delay), 0);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(delay), 0.0f);

    EXPECT_FALSE(effect.CheckForBar(delay));
    // From a note record, this switches to "./2", the note value just below a 4/4 bar.
    effect.SetSyncNoteFromBar(delay);
    EXPECT_EQ(effect.getIndexedParameterText(delay), "./2");
}

TEST_F(SyncedAt120, DamagedRecordsInTheEffectAreRepairedBeforeUse)
{
    const auto delay = TestEffect::delay;
    effect.setSynced(delay, 0.6f);

    effect.sync(delay).note = 57;
    effect.sync(delay).count = -4;
    // Reading repairs the damaged record: note 57 becomes 5 and count -4 becomes 0, shown as "0".
    EXPECT_EQ(effect.GetSyncNote(delay), 5);
    EXPECT_EQ(effect.GetSyncNombre(delay), 0);
    EXPECT_EQ(effect.getIndexedParameterText(delay), "0");
    effect.IncSync(delay); // steps from the repaired record, "1/2"
    EXPECT_EQ(effect.getIndexedParameterText(delay), "T/1");

    // The setters repair as well: note -2 becomes 5 and count 500 becomes 0.
    effect.SetSyncNote(delay, -2);
    effect.SetSyncNombre(delay, 500);
    EXPECT_EQ(effect.sync(delay).note, 5);
    EXPECT_EQ(effect.sync(delay).count, 0);

    // Records loaded from a program are repaired as they come in.
    std::array<SyncControl, TestEffect::numParams> program {};
    // Records are copied out, damaged, then copied back in. Delay (22, 102) becomes (5, 0), and
    // the bipolar record keeps its count of 101 with note 5. Sync mode stays on.
    effect.copySyncControlTo(program.data());
    program[delay].note = 22;
    program[delay].count = 102;
    program[SyncEffect::bipolar].note = -7;
    program[SyncEffect::bipolar].count = 101;
    effect.copySyncControlFrom(program.data());
    EXPECT_EQ(effect.sync(delay).note, 5);
    EXPECT_EQ(effect.sync(delay).count, 0);
    EXPECT_EQ(effect.sync(SyncEffect::bipolar).note, 5);
    EXPECT_EQ(effect.sync(SyncEffect::bipolar).count, 101);
    EXPECT_TRUE(effect.GetSyncMode(delay));
}

TEST(TempoSyncTest, AnEffectWithoutASyncTableAnswersTheDefaults)
{
    // A plain TestEffect has no sync records. The calls give fixed defaults (note 4, count 1, a
    // maximum of 1, bars), SearchSyncValue passes values through, and stepping or updating leaves
    // delay at its default of 0.25.
    TestEffect effect;
    EXPECT_FALSE(effect.SetSyncMode(TestEffect::delay, true));
    EXPECT_FALSE(effect.GetSyncAble(TestEffect::delay));
    EXPECT_EQ(effect.GetSyncNote(TestEffect::delay), 4);
    EXPECT_EQ(effect.GetSyncNombre(TestEffect::delay), 1);
    EXPECT_EQ(effect.GetNombreMax(TestEffect::delay), 1);
    EXPECT_TRUE(effect.CheckForBar(TestEffect::delay));
    EXPECT_FLOAT_EQ(effect.SearchSyncValue(TestEffect::delay, 0.123f), 0.123f);
    effect.IncSync(TestEffect::delay);
    effect.UpdateSyncParameters();
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::delay), 0.25f);
}
