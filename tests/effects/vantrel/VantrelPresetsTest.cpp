// Vantrel's programs and presets as data: what a new program holds, the factory rows, and how
// a recall treats the motion values, the random slots and LoadSpeed. The recall machinery is the
// engine's; these check Vantrel's lists.

#include "VantrelTestSupport.h"

#include "VantrelFactoryPresets.h"
#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <cmath>

using zarqtest::TestedVantrel;
namespace P = VantrelParam;

namespace
{
// Runs one of the family parsers on a text, copying it first because the parsers take a non-const
// char*. nullptr goes as the second argument.
float typed(float (*parse)(char*, float*), const char* text)
{
    char t[32];
    std::snprintf(t, sizeof(t), "%s", text);
    return parse(t, nullptr);
}
} // namespace

TEST(VantrelPrograms, ANewProgramHoldsRowZeroHalfSeparationAndPhaseAndItsName)
{
    // A default-constructed program holds state 1, while the factory rows checked below hold state
    // 2.
    const VantrelProgram program;
    EXPECT_EQ(program.state, 1);
    EXPECT_NEAR(program.sound[0], 0.1f, 1e-7f);                             // Amplitude Variation 10 %
    // The expected value comes from the Hz parser rather than a written number, so the check
    // follows that family's mapping.
    EXPECT_NEAR(program.sound[4], typed(HzVantrelStrToFloat, "1"), 1e-7f); // Circle Frequency 1 Hz
    // sound[7] and sound[8] are Separation and Phase, both at their middle.
    EXPECT_EQ(program.sound[7], 0.5f);
    EXPECT_EQ(program.sound[8], 0.5f);
    EXPECT_NEAR(program.gain, 8.0f / 9.0f, 1e-6f);
    EXPECT_EQ(program.mix, 1.0f);
    EXPECT_NEAR(program.interSpeed, 1.0f / 15.0f, 1e-7f);
    EXPECT_STREQ(program.name, "Init VantrelStereo");
    // Only InterSpeed, Following Time, Circle Frequency and the four Agitation Speeds are marked
    // able, the same indices the parameters test flags as tempo.
    for (int i = 0; i < P::count; ++i)
        EXPECT_EQ(program.syncControls[i].able != 0,
                  i == 2 || i == 7 || i == 9 || i == 16 || i == 32 || i == 33 || i == 34)
            << i;
}

TEST(VantrelPrograms, FactoryRowsReadEachCellWithItsFamily)
{
    struct Case
    {
        int row;
        const char *x, *y, *amplitude, *vantrel, *time, *circle, *hertz;
    };
    // Each row gives factory cells as typed texts. Every cell is parsed with its column's family:
    // the position parser for X and Y, the variation parser for the amplitudes and the speed
    // parser for Following Time.
    const Case cases[] = {
        { 1, "-.61", "0", "25", "50", "1.5", "0", "1" },
        { 5, "0", ".27", "15", "35", "1", "33", "100" },
        { 9, ".42", ".36", "0", "100", ".82", "17", "-100" },
        { 10, "0", "1", "70", "80", ".1", "98", "-.07" },
    };
    TestedVantrel v;
    for (const auto& c : cases)
    {
        const auto& p = v.workingPresets[c.row];
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.sound[5], typed(PosVantrelStrToFloat, c.x)) << c.row;
        EXPECT_EQ(p.sound[6], typed(PosVantrelStrToFloat, c.y)) << c.row;
        EXPECT_EQ(p.sound[0], typed(VarVantrelStrToFloat, c.amplitude)) << c.row;
        EXPECT_EQ(p.sound[1], typed(VarVantrelStrToFloat, c.vantrel)) << c.row;
        EXPECT_EQ(p.sound[2], typed(SpeedVantrelStrToFloat, c.time)) << c.row;
        EXPECT_EQ(p.sound[3], typed(VarVantrelStrToFloat, c.circle)) << c.row;
        EXPECT_EQ(p.sound[4], typed(HzVantrelStrToFloat, c.hertz)) << c.row;
        EXPECT_EQ(p.sound[7], 0.5f);
        EXPECT_EQ(p.sound[8], 0.5f);
        EXPECT_NEAR(p.gain, 8.0f / 9.0f, 1e-6f);
        EXPECT_EQ(p.mix, 1.0f);
        // 2/30 equals 1/15, the InterSpeed default.
        EXPECT_NEAR(p.interSpeed, 2.0f / 30.0f, 1e-7f);
    }
    // Row 5's 100 Hz cell converts back to 100 Hz within 0.01, a round trip at the top of the Hz
    // range.
    EXPECT_NEAR(circleFrequencyHz(v.workingPresets[5].sound[4]), 100.0f, 0.01f);
}

TEST(VantrelPresets, ARecallGlidesThePositionsLinearlyToTheTarget)
{
    TestedVantrel v;
    // A nonzero InterSpeed makes the recall glide; stepToEnd runs the glide to its end.
    v.setIndexedParameter(P::interSpeed, 0.1f);
    const float startX = v.getIndexedParameter(P::xPos);
    const float targetX = v.workingPresets[1].sound[5];
    v.SetPreset(1, 0);
    v.stepToEnd();
    EXPECT_NEAR(v.getIndexedParameter(P::xPos), targetX, 1e-6f);

    // Slot 0 holds the starting X here. After one step at fraction a, X sits a of the way from the
    // row-1 value back to it: target + (start - target) * a.
    v.SetPreset(0, 0);
    v.step();
    const float a = v.interpolationPosition;
    ASSERT_GT(a, 0.0f);
    ASSERT_LT(a, 1.0f);
    EXPECT_NEAR(v.getIndexedParameter(P::xPos), targetX + (startX - targetX) * a, 1e-5f);
}

TEST(VantrelPresets, SlotFifteenPlacesTheSourcesAtRandomAndKeepsGainAndMix)
{
    TestedVantrel v;
    v.setIndexedParameter(P::interSpeed, 0.0f);
    v.setIndexedParameter(P::gain, 0.3f);
    v.setIndexedParameter(P::mix, 0.6f);
    const float before[] = { v.getIndexedParameter(P::xPos), v.getIndexedParameter(P::yPos),
                             v.getIndexedParameter(P::separation), v.getIndexedParameter(P::phase) };
    // Slot 15 draws X, Y, Separation and Phase at random. At least three of the four must change
    // and all must stay in 0..1, while Gain and Mix keep the values set above.
    v.SetPreset(15, 0);
    v.stepToEnd();
    const float after[] = { v.getIndexedParameter(P::xPos), v.getIndexedParameter(P::yPos),
                            v.getIndexedParameter(P::separation), v.getIndexedParameter(P::phase) };
    int moved = 0;
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_TRUE(after[k] >= 0.0f && after[k] <= 1.0f);
        moved += after[k] != before[k];
    }
    EXPECT_GE(moved, 3);
    EXPECT_EQ(v.getIndexedParameter(P::gain), 0.3f);
    EXPECT_EQ(v.getIndexedParameter(P::mix), 0.6f);
}

TEST(VantrelPresets, WithLoadSpeedOffARecallTakesTheMotionSyncButKeepsInterSpeeds)
{
    TestedVantrel v;
    // InterSpeed is synced on the instance, while slot 2's preset asks for Following Time and
    // Circle Frequency to be synced.
    v.SetSyncMode(P::interSpeed, true);
    v.workingPresets[2].syncControls[P::followingTime].mode = 1;
    v.workingPresets[2].syncControls[P::circleFrequency].mode = 1;
    // With LoadSpeed off, the recall still takes the preset's sync modes for the motion values but
    // leaves InterSpeed's sync as it was.
    v.setIndexedParameter(P::loadSpeed, 0.0f);
    v.SetPreset(2, 0);
    v.stepToEnd();
    EXPECT_TRUE(v.GetSyncMode(P::interSpeed));
    EXPECT_TRUE(v.GetSyncMode(P::followingTime));
    EXPECT_TRUE(v.GetSyncMode(P::circleFrequency));
}
