// Vantrel mono's programs and presets as data: what a new program holds, Vantrel's factory rows,
// how a recall glides, the random slots, the super slider's weights and a store. The recall
// machinery is the engine's; these check Vantrel mono's lists.

#include "VantrelMonoTestSupport.h"

#include "VantrelFactoryPresets.h"
#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <cmath>

using zarqtest::TestedVantrelMono;
namespace P = VantrelMonoParam;

namespace
{
/** The seven values a random slot moves, by parameter. */
constexpr int randomParameters[] = { P::xPos, P::yPos, P::amplitudeVariation, P::vantrelVariation,
                                     P::followingTime, P::circleAmplitude, P::circleFrequency };
} // namespace

TEST(VantrelMonoPrograms, ANewProgramHoldsRowZeroItsNameAndTheTempoRecords)
{
    // A program built on its own, without any instance.
    const VantrelMonoProgram program;
    EXPECT_EQ(program.state, 1);
    EXPECT_NEAR(program.sound[0], 0.1f, 1e-7f);       // Amplitude Variation 10 %
    EXPECT_NEAR(program.sound[4], 0.5536462f, 1e-6f); // Circle Frequency 1 Hz
    // sound holds the seven values in parameter order: Amplitude Variation, Vantrel Variation,
    // Following Time, Circle Amplitude, Circle Frequency, X pos (index 5) and Y pos (index 6).
    EXPECT_EQ(program.sound[5], 0.5f);
    EXPECT_NEAR(program.gain, 8.0f / 9.0f, 1e-6f);
    EXPECT_EQ(program.mix, 1.0f);
    EXPECT_NEAR(program.interSpeed, 1.0f / 15.0f, 1e-7f);
    EXPECT_EQ(program.loadSpeed, 0);
    EXPECT_STREQ(program.name, "Init Vantrel");
    // Each super-slider cell k starts on preset k.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(program.superStates[k], k);
    for (int i = 0; i < P::count; ++i)
        EXPECT_EQ(program.syncControls[i].able != 0, i == 2 || i == 7 || i == 9 || i == 14 || i >= 28) << i;
}

TEST(VantrelMonoPrograms, FactoryPresetsAreVantrelsRowsWithoutSeparationAndPhase)
{
    TestedVantrelMono v;
    // There are 16 factory rows, one per preset slot.
    for (int row = 0; row < 16; ++row)
    {
        const auto r = VantrelFactoryPresets::readRow(row);
        const auto& p = v.workingPresets[row];
        // Factory slots carry state 2; a slot filled by a store carries 1.
        EXPECT_EQ(p.state, 2);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(p.sound[k], r.sound[k]) << row << " " << k;
        EXPECT_EQ(p.gain, r.gain) << row;
        // Mix and InterSpeed are not in the rows. Every slot gets mix 1 and 2/30, which equals a
        // new program's 1/15.
        EXPECT_EQ(p.mix, 1.0f) << row;
        EXPECT_NEAR(p.interSpeed, 2.0f / 30.0f, 1e-7f) << row;
        EXPECT_EQ(p.syncControls[P::circleFrequency].able, 1) << row;
        // Program 3 holds the same rows as the working presets, shown here through Circle
        // Frequency.
        EXPECT_EQ(v.getProgram(3).presets[row].sound[4], r.sound[4]) << row;
    }
    // Row 5 sits at 100 Hz, the frequency the state test reads for a value clamped to 1.
    EXPECT_NEAR(circleFrequencyHz(v.workingPresets[5].sound[4]), 100.0f, 0.01f);
}

TEST(VantrelMonoPresets, ARecallGlidesThePositionsLinearlyAndSwitchesTheSelectorsHalfWay)
{
    TestedVantrelMono v;
    v.workingPresets[3].selectors[0] = 2.0f / 7.0f; // Gain Agit in the target
    const float startX = v.getIndexedParameter(P::xPos);
    const float startY = v.getIndexedParameter(P::yPos);
    const float targetY = v.workingPresets[3].sound[6];
    EXPECT_NEAR(targetY, 0.85f, 1e-6f); // .70
    // A second argument of 0 starts a recall of slot 3; 1 stores into the slot instead, as the
    // store test shows.
    v.SetPreset(3, 0);
    bool sawBefore = false, sawAfter = false;
    // Each step() advances interpolationPosition until it reaches 1.
    while (v.interpolationPosition < 1.0f)
    {
        v.step();
        const float a = v.interpolationPosition;
        // Y moves linearly: at a = 0.5 it sits halfway between the start and the target.
        EXPECT_NEAR(v.getIndexedParameter(P::yPos), startY + (targetY - startY) * a, 1e-5f) << a;
        EXPECT_EQ(v.getIndexedParameter(P::xPos), startX);
        const float selector = v.getIndexedParameter(P::gainAgit);
        // The selector jumps rather than glides: it is still 0 before a = 0.5 and holds the
        // target's value from there on.
        if (a < 0.5f)
            sawBefore = sawBefore || selector == 0.0f;
        else
            sawAfter = sawAfter || selector > 0.0f;
    }
    EXPECT_TRUE(sawBefore && sawAfter);
    // Once a reaches 1, Y equals the target exactly, with no rounding left over from the glide.
    EXPECT_EQ(v.getIndexedParameter(P::yPos), targetY);
}

TEST(VantrelMonoPresets, AHandMovedParameterKeepsItsValueThroughTheGlide)
{
    TestedVantrelMono v;
    v.SetPreset(7, 0);
    v.step();
    // A change made after the glide has begun takes this parameter out of the glide.
    v.setIndexedParameter(P::circleAmplitude, 0.9f);
    v.stepToEnd();
    EXPECT_EQ(v.getIndexedParameter(P::circleAmplitude), 0.9f);
    // The untouched values still arrive at slot 7's; sound[5] is X pos.
    EXPECT_EQ(v.getIndexedParameter(P::xPos), v.workingPresets[7].sound[5]);
}

TEST(VantrelMonoPresets, SlotFifteenDrawsTheSevenValuesAndKeepsGainAndMix)
{
    TestedVantrelMono v;
    v.setIndexedParameter(P::interSpeed, 0.0f);
    v.setIndexedParameter(P::gain, 0.3f);
    v.setIndexedParameter(P::mix, 0.6f);
    // A snapshot of the seven random values before the recall.
    float before[7];
    for (int k = 0; k < 7; ++k)
        before[k] = v.getIndexedParameter(randomParameters[k]);
    // Slot 15 draws new values rather than reading stored ones, unless a store has filled it.
    v.SetPreset(15, 0);
    v.stepToEnd();
    int moved = 0;
    for (int k = 0; k < 7; ++k)
    {
        const float after = v.getIndexedParameter(randomParameters[k]);
        EXPECT_TRUE(after >= 0.0f && after <= 1.0f);
        moved += after != before[k];
    }
    // At least six of the seven must change; one draw may land on its old value.
    EXPECT_GE(moved, 6);
    // Gain and Mix are not among the drawn values, so they keep what was set.
    EXPECT_EQ(v.getIndexedParameter(P::gain), 0.3f);
    EXPECT_EQ(v.getIndexedParameter(P::mix), 0.6f);
}

TEST(VantrelMonoPresets, SlotFourteenMovesEachValueByAtMostFiveHundredths)
{
    // Twenty fresh instances, so that many separate random draws are checked.
    for (int trial = 0; trial < 20; ++trial)
    {
        TestedVantrelMono v;
        v.setIndexedParameter(P::interSpeed, 0.0f);
        v.setIndexedParameter(P::amplitudeVariation, 0.02f); // near the floor: clipped at 0
        float before[7];
        for (int k = 0; k < 7; ++k)
            before[k] = v.getIndexedParameter(randomParameters[k]);
        v.SetPreset(14, 0);
        v.stepToEnd();
        for (int k = 0; k < 7; ++k)
        {
            const float after = v.getIndexedParameter(randomParameters[k]);
            // Each value may move at most 0.05 from its start, plus 1e-6 for float rounding.
            EXPECT_LE(std::fabs(after - before[k]), 0.05f + 1e-6f) << k;
            // Amplitude Variation starts at 0.02, so a downward step of up to 0.05 would pass 0;
            // the result stays at 0 or above.
            EXPECT_GE(after, 0.0f);
        }
    }
}

TEST(VantrelMonoPresets, TheSuperSliderWeighsTheTwoNearestCells)
{
    TestedVantrelMono v;
    // The eight cells sit at k/7 along the slider. Cells 0, 3 and 7 hold presets 0, 3 and 7, and
    // -1 marks an empty cell that is left out of the weighing.
    const int cells[8] = { 0, -1, -1, 3, -1, -1, -1, 7 };
    for (int k = 0; k < 8; ++k)
        v.setSuperState(k, cells[k]);
    // 0.25 lies between cell 0 (at 0) and cell 3 (at 3/7 ≈ 0.4286); the empty cells 1 and 2 are
    // passed over.
    v.setIndexedParameter(P::superSlider, 0.25f);
    // (3/7 - 0.25) / (3/7) = 0.41667 of preset 0, the rest of preset 3.
    const double w = (3.0 / 7.0 - 0.25) / (3.0 / 7.0);
    const float y0 = v.workingPresets[0].sound[6], y3 = v.workingPresets[3].sound[6];
    EXPECT_NEAR(v.getIndexedParameter(P::yPos), (float) (y0 * w + y3 * (1.0 - w)), 1e-6f);
    EXPECT_NEAR(w, 0.417, 1e-3);

    // At 1.0 the slider sits on cell 7, so the values are preset 7's alone.
    v.setIndexedParameter(P::superSlider, 1.0f);
    EXPECT_EQ(v.getIndexedParameter(P::xPos), v.workingPresets[7].sound[5]);
}

TEST(VantrelMonoPresets, AStoreKeepsTheValuesAndTheSyncTableLiveAndInTheProgram)
{
    TestedVantrelMono v;
    v.setIndexedParameter(P::xPos, 0.2f);
    v.setIndexedParameter(P::circleAmplitude, 0.7f);
    // The sync table is stored along with the values.
    v.SetSyncMode(P::followingTime, true);
    // A second argument of 1 stores the live values into slot 9.
    v.SetPreset(9, 1);
    // The working copy and program 0's copy both hold the store.
    for (const auto* p : { &v.workingPresets[9], &v.getProgram(0).presets[9] })
    {
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(p->sound[5], 0.2f);
        EXPECT_EQ(p->sound[3], 0.7f);
        EXPECT_EQ(p->syncControls[P::followingTime].mode, 1);
    }
    // A stored slot 15 is recalled as stored, not drawn.
    v.SetPreset(15, 1);
    v.setIndexedParameter(P::xPos, 0.9f);
    v.SetPreset(15, 0);
    v.stepToEnd();
    EXPECT_EQ(v.getIndexedParameter(P::xPos), 0.2f);
}
