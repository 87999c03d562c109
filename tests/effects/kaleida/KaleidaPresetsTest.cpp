// Kaleida's programs and presets on the engine's program logic: new programs and factory rows,
// the two random slots, Load Speed and the super slider's ends.

#include "KaleidaTestSupport.h"

#include "KaleidaFactoryPresets.h"
#include "KaleidaValues.h"

#include <gtest/gtest.h>

#include <cstring>

using zarqtest::TestedKaleida;
namespace P = KaleidaParam;

namespace
{
// Parses a factory cell's text with the given family. A failed parse gives -1, which no normalized
// value equals, so a bad cell shows up as a mismatch rather than being skipped.
float typed(const ValueFamily& family, const char* text)
{
    return family.parse(text, ValueContext {}).value_or(-1.0f);
}

// Collects the nine sound values from Fragment to Stereo, in the order a program's sound array
// holds them.
std::vector<float> soundOf(Kaleida& k)
{
    std::vector<float> v;
    for (int i = P::fragment; i <= P::stereo; ++i)
        v.push_back(k.getIndexedParameter(i));
    return v;
}
} // namespace

// A default-constructed program holds factory row zero. Both distances are -1, which means there
// is no stored read position to restart from. Its sync flags match the syncable set that the
// parameter test checks.
TEST(KaleidaPrograms, ANewProgramHoldsRowZeroNoDistancesAndItsName)
{
    const KaleidaProgram program;
    EXPECT_NEAR(program.sound[0], 0.35534f, 2e-5f); // 100 ms
    EXPECT_EQ(program.sound[1], 0.5f);
    EXPECT_EQ(program.sound[3], 0.5f);
    EXPECT_EQ(program.sound[7], 1.0f);
    EXPECT_EQ(program.gain, 1.0f);
    EXPECT_EQ(program.mix, 1.0f);
    EXPECT_EQ(program.pause, 0.0f);
    EXPECT_EQ(program.distances[0], -1.0f);
    EXPECT_EQ(program.distances[1], -1.0f);
    EXPECT_NEAR(program.interSpeed, 1.0f / 15.0f, 1e-7f);
    EXPECT_STREQ(program.name, "Init KaleidaStereo");
    for (int i = 0; i < P::count; ++i)
        EXPECT_EQ(program.syncControls[i].able != 0, i == 2 || i == 16 || (i >= 33 && i <= 35)) << i;
}

// Each factory row is written as text and read through the family of its column. The comparison is
// exact, so the stored value must be the same float the family parses from the same text.
TEST(KaleidaPrograms, FactoryRowsReadEachCellWithItsFamily)
{
    using namespace kaleidaFamilies;
    // The cells as text: Fragment and Delay in ms, pitches in semitones, and Random, Density and
    // Stereo in percent. Feedback (sound[6]) is not among them.
    struct Case
    {
        int row;
        const char *fragmentMs, *envelope, *delayMs, *initial, *final, *random, *density, *stereo;
    };
    const Case cases[] = {
        { 6, "238", "100", "0", "-5", "-5", "0", "100", "40" },
        { 9, "20", "20", "660", "0", "0", "0", "33", "40" },
        { 12, "0.5", "100", "680", "0", "0", "0", "100", "100" },
        { 13, "500", "7", "680", "-12", "12", "0", "100", "40" },
    };
    TestedKaleida k;
    for (const auto& c : cases)
    {
        const auto& p = k.workingPresets[c.row];
        // State 2 marks a factory preset, as opposed to 1 for one stored by the user.
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.sound[0], typed(frag, c.fragmentMs)) << c.row;
        EXPECT_EQ(p.sound[1], typed(env, c.envelope)) << c.row;
        EXPECT_EQ(p.sound[2], typed(delay, c.delayMs)) << c.row;
        EXPECT_EQ(p.sound[3], typed(freq, c.initial)) << c.row;
        EXPECT_EQ(p.sound[4], typed(freq, c.final)) << c.row;
        EXPECT_EQ(p.sound[5], typed(feed, c.random)) << c.row;
        EXPECT_EQ(p.sound[7], typed(feed, c.density)) << c.row;
        EXPECT_EQ(p.sound[8], typed(feed, c.stereo)) << c.row;
        EXPECT_EQ(p.gain, 1.0f);
        EXPECT_EQ(p.mix, 1.0f);
        // The factory InterSpeed 2/30 equals the default 1/15.
        EXPECT_NEAR(p.interSpeed, 2.0f / 30.0f, 1e-7f);
    }
    EXPECT_EQ(k.workingPresets[12].sound[0], 0.0f) << "0.5 ms is below the 1 ms floor";
}

// Slots 14 and 15 draw new sound values when nothing is stored in them. Fewer than nine values may
// equal the factory row, at least eight of nine must move, and all stay within 0..1. Slot 14 moves
// each value by at most 0.05 from where it was, while slot 15 is not bounded.
TEST(KaleidaPresets, UnstoredRandomSlotsNeverGiveTheirFactoryRowsAndStoredOnesLoadAsStored)
{
    for (int slot : { 14, 15 })
    {
        TestedKaleida k;
        k.setIndexedParameter(P::interSpeed, 0.0f);
        k.setIndexedParameter(P::gain, 0.3f);
        // Away from the ends, where a variation could be clamped back to the value it left.
        for (int i = P::fragment; i <= P::stereo; ++i)
            k.setIndexedParameter(i, 0.5f);
        const auto before = soundOf(k);
        // The second argument 0 recalls a slot and 1 stores into it, as the stored case below
        // shows. stepToEnd finishes any glide before the values are read.
        k.SetPreset(slot, 0);
        k.stepToEnd();
        const auto after = soundOf(k);
        int nearFactory = 0, moved = 0;
        for (int i = 0; i < 9; ++i)
        {
            EXPECT_TRUE(after[(size_t) i] >= 0.0f && after[(size_t) i] <= 1.0f);
            nearFactory += std::abs(after[(size_t) i] - k.workingPresets[slot].sound[i]) < 1e-6f;
            moved += after[(size_t) i] != before[(size_t) i];
            if (slot == 14)
            {
                EXPECT_LE(std::abs(after[(size_t) i] - before[(size_t) i]), 0.05f + 1e-6f) << i;
            }
        }
        EXPECT_LT(nearFactory, 9) << slot;
        EXPECT_GE(moved, 8) << slot;
        EXPECT_EQ(k.getIndexedParameter(P::gain), 0.3f) << "only the sound values are drawn";

        // Stored by the user, the slot loads as stored.
        TestedKaleida stored;
        stored.setIndexedParameter(P::interSpeed, 0.0f);
        stored.setIndexedParameter(P::fragment, 0.7f);
        stored.SetPreset(slot, 1);
        stored.setIndexedParameter(P::fragment, 0.1f);
        stored.SetPreset(slot, 0);
        stored.stepToEnd();
        EXPECT_EQ(stored.getIndexedParameter(P::fragment), 0.7f) << slot;
    }
}

// With LoadSpeed off, a recall leaves InterSpeed and its sync mode alone. Preset 3's InterSpeed is
// set to 0 first so that taking it would show as a change.
TEST(KaleidaPresets, WithLoadSpeedOffARecallKeepsInterSpeedAndItsSync)
{
    TestedKaleida k;
    k.setIndexedParameter(P::interSpeed, 0.5f);
    k.SetSyncMode(P::interSpeed, true);
    const float speed = k.getIndexedParameter(P::interSpeed);
    k.workingPresets[3].interSpeed = 0.0f;
    k.setIndexedParameter(P::loadSpeed, 0.0f);
    k.SetPreset(3, 0);
    k.stepToEnd();
    EXPECT_TRUE(k.GetSyncMode(P::interSpeed));
    EXPECT_EQ(k.getIndexedParameter(P::interSpeed), speed);
}

// The super slider at 1 sits on the last cell, which maps to preset 7. The sound values are then
// that preset's values with nothing blended in.
TEST(KaleidaPresets, TheSuperSliderAtOneGivesTheRightmostCellsPresetAlone)
{
    TestedKaleida k;
    k.setIndexedParameter(P::superSlider, 1.0f);
    const auto& seventh = k.workingPresets[7];
    EXPECT_EQ(k.getIndexedParameter(P::fragment), seventh.sound[0]);
    EXPECT_EQ(k.getIndexedParameter(P::initialPitch), seventh.sound[3]);
}
