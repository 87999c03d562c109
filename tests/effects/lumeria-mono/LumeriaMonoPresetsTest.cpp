// Lumeria mono's programs and presets on the engine's machinery: gliding selectors, the random
// slots on the one band, a continuing random preset through another recall, the super slider,
// the program change's cells and a jump to a band below.

#include "TickedLumeriaMono.h"

#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace zarqtest;
using namespace LumeriaMonoParam;

namespace
{
// The same mean of the two edges that Center shows.
float centreOf(float high, float low) { return (high + low) / 2.0f; }
} // namespace

TEST(LumeriaMonoPresets, AGlideBetweenUnlikeSelectorsPassesThroughTheValuesBetween)
{
    TickedLumeriaMono l;
    // selectors[0] is Center Agit; the glide runs from 0 in slot 2 to 6/7 in slot 3.
    l.workingPresets[2].selectors[0] = 0.0f;         // Center Agit
    l.workingPresets[3].selectors[0] = 6.0f / 7.0f;
    l.workingPresets[3].selectors[3] = 1.0f;         // Gain Agit
    // With InterSpeed at 0, stepToEnd completes the first recall. A preset value of k/15 selects
    // slot k.
    l.setIndexedParameter(interSpeed, 0.0f);
    l.setIndexedParameter(preset, 2.0f / 15.0f);
    l.stepToEnd();
    ASSERT_EQ(l.getIndexedParameter(centerAgit), 0.0f);

    // A non-zero speed makes the next recall take several steps.
    l.setIndexedParameter(interSpeed, 0.5f);
    l.setIndexedParameter(preset, 3.0f / 15.0f);
    int between = 0;
    float previous = 0.0f;
    while (l.interpolationPosition.load() < 1.0f)
    {
        l.step();
        const float s = l.getIndexedParameter(centerAgit);
        // The selector must never move backwards during the glide.
        EXPECT_GE(s, previous);
        previous = s;
        const float p = l.interpolationPosition.load();
        if (p < 1.0f)
        {
            // While gliding, the selector is the linear mix p × 6/7; for example, p = 0.5 gives
            // 3/7.
            EXPECT_NEAR(s, p * 6.0f / 7.0f, 1e-5f);
            between += s > 0.0f && s < 6.0f / 7.0f ? 1 : 0;
        }
    }
    // At least three steps strictly between the ends, so the selector glides instead of jumping.
    EXPECT_GE(between, 3);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(centerAgit), 6.0f / 7.0f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(gainAgit), 1.0f);
}

TEST(LumeriaMonoPresets, TheRejectFlagSwitchesHalfWay)
{
    TickedLumeriaMono l;
    l.workingPresets[4].reject = 1;
    l.setIndexedParameter(interSpeed, 0.5f);
    l.setIndexedParameter(preset, 4.0f / 15.0f);
    while (l.interpolationPosition.load() < 1.0f)
    {
        l.step();
        const float p = l.interpolationPosition.load();
        // The flag keeps the old 0 before halfway and takes the new 1 from p = 0.5 on.
        EXPECT_EQ(l.getIndexedParameter(reject), p < 0.5f ? 0.0f : 1.0f) << p;
    }
}

TEST(LumeriaMonoPresets, TheRandomSlotsDrawOrMoveTheBandAndKeepTheRest)
{
    TickedLumeriaMono l;
    l.setIndexedParameter(high, 0.6f);
    l.setIndexedParameter(low, 0.4f);
    l.setIndexedParameter(gain, 0.3f);
    l.setIndexedParameter(reject, 1.0f);
    // A fixed seed makes the 50 draws repeatable.
    SetRandSeed(7);
    float largestMove = 0.0f;
    for (int k = 0; k < 50; ++k)
    {
        // Slot 14 in mode 0 may move the band's centre and width by at most 0.05 each, and leaves
        // every other value alone.
        l.SetPreset(14, 0);
        const auto& s = l.interpolationStart;
        const auto& t = l.interpolationTarget;
        EXPECT_LE(std::abs(centreOf(t.high, t.low) - centreOf(s.high, s.low)), 0.05f + 1e-6f);
        EXPECT_LE(std::abs((t.high - t.low) - (s.high - s.low)), 0.05f + 1e-6f);
        largestMove = std::max(largestMove, std::abs(centreOf(t.high, t.low) - centreOf(s.high, s.low)));
        EXPECT_EQ(t.gain, 0.3f);
        EXPECT_EQ(t.reject, 1);
        // Ends each glide before the next draw.
        l.StopInterpolation();
    }
    // A largest move above 0.01 shows that the draws actually move the band.
    EXPECT_GT(largestMove, 0.01f);

    for (int k = 0; k < 20; ++k)
    {
        // Slot 15 draws a whole band; it must stay ordered and within 0..1 while Gain is kept.
        l.SetPreset(15, 0);
        const auto& t = l.interpolationTarget;
        EXPECT_LE(t.low, t.high);
        EXPECT_GE(t.low, 0.0f);
        EXPECT_LE(t.high, 1.0f);
        EXPECT_EQ(t.gain, 0.3f);
        l.StopInterpolation();
    }
}

TEST(LumeriaMonoPresets, AContinuingRandomPresetSurvivesAnotherRecall)
{
    // 15 in mode 3, then preset 2, then 15 in mode 0: its state word 3 was never cleared, so
    // after its glide it goes on drawing.
    TickedLumeriaMono l;
    l.setIndexedParameter(interSpeed, 0.0f);
    // Slot 15 is started in mode 3, and a single step lets it begin before slot 2 is recalled.
    l.SetPreset(15, 3);
    l.step();
    l.SetPreset(2, 0);
    // Recalling slot 2 leaves slot 15's state word at 3.
    EXPECT_EQ(l.workingPresets[15].state, 3);
    l.stepToEnd();
    ASSERT_FLOAT_EQ(l.getIndexedParameter(high), l.workingPresets[2].high);

    SetRandSeed(11);
    l.SetPreset(15, 0);
    std::pair<float, float> previous { -1.0f, -1.0f };
    int distinct = 0;
    for (int k = 0; k < 6; ++k)
    {
        l.step(10.0); // past the agitator's pacing: each step arrives and draws anew
        const std::pair band { l.interpolationTarget.high, l.interpolationTarget.low };
        // The starting pair of −1 lies outside every band drawn, so the first draw counts as
        // distinct.
        distinct += band != previous ? 1 : 0;
        previous = band;
    }
    EXPECT_EQ(distinct, 6);
    // After the last draw the glide is still under way.
    EXPECT_LT(l.interpolationPosition.load(), 1.0f);
}

TEST(LumeriaMonoPresets, TheSuperSliderOnASlotAppliesThatPresetAloneWithItsSelectors)
{
    TickedLumeriaMono l;
    // selectors[1] is Band Agit, as read back below.
    l.workingPresets[1].selectors[1] = 3.0f / 7.0f;
    l.workingPresets[2].selectors[1] = 5.0f / 7.0f;
    l.workingPresets[1].reject = 1;
    // A SuperSlider value of 1/7 lands exactly on slot 1.
    l.setIndexedParameter(superSlider, 1.0f / 7.0f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(high), l.workingPresets[1].high);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(low), l.workingPresets[1].low);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(bandAgit), 3.0f / 7.0f);
    EXPECT_EQ(l.getIndexedParameter(reject), 1.0f);

    // Between slots the selectors and the flag are the nearer preset's, not a mixture.
    l.setIndexedParameter(superSlider, 1.4f / 7.0f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(bandAgit), 3.0f / 7.0f);
    EXPECT_EQ(l.getIndexedParameter(reject), 1.0f);
    l.setIndexedParameter(superSlider, 1.6f / 7.0f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(bandAgit), 5.0f / 7.0f);
    EXPECT_EQ(l.getIndexedParameter(reject), 0.0f);
}

TEST(LumeriaMonoPresets, AProgramChangeStoresTheCellsOfTheProgramLeft)
{
    TickedLumeriaMono l;
    // The live cells and program 1's stored copy start out different.
    l.superStates[3] = 9;
    l.getProgram(1).superStates[3] = 12;
    // Leaving program 0 stores the live 9 into it and loads program 1's 12.
    l.setCurrentProgram(1);
    EXPECT_EQ(l.getProgram(0).superStates[3], 9);
    EXPECT_EQ(l.superStates[3], 12);
    // Selecting the current program again keeps its cells at 12.
    l.setCurrentProgram(1);
    EXPECT_EQ(l.getProgram(1).superStates[3], 12);
}

TEST(LumeriaMonoPresets, AJumpToABandBelowArrivesWhole)
{
    // Preset 3's band (1000..22050 Hz) lies wholly above preset 1's (22..200 Hz): set one by one,
    // High would stop at the old Low.
    TickedLumeriaMono l;
    l.setIndexedParameter(interSpeed, 0.0f);
    l.setIndexedParameter(preset, 3.0f / 15.0f);
    l.stepToEnd();
    ASSERT_FLOAT_EQ(l.getIndexedParameter(low), l.frequency("1000"));
    // Without whole arrival, High would stop at the old Low of 1000 Hz, far above 200 Hz.
    l.setIndexedParameter(preset, 1.0f / 15.0f);
    l.stepToEnd();
    EXPECT_FLOAT_EQ(l.getIndexedParameter(high), l.frequency("200"));
    EXPECT_FLOAT_EQ(l.getIndexedParameter(low), l.frequency("22"));
    EXPECT_FLOAT_EQ(l.getIndexedParameter(center), centreOf(l.frequency("200"), l.frequency("22")));

    // And a program whose band lies wholly above.
    auto& next = l.getProgram(2);
    // Program 2's band lies wholly above the current one, so Low would otherwise stop at the old
    // High.
    next.high = 0.95f;
    next.low = 0.9f;
    l.setCurrentProgram(2);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(high), 0.95f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(low), 0.9f);
}

TEST(LumeriaMonoPresets, StoringASlotKeepsTheCurrentValues)
{
    TickedLumeriaMono l;
    l.setIndexedParameter(reject, 1.0f);
    l.setIndexedParameter(gain, 0.4f);
    l.setIndexedParameter(mixAgit, 2.0f / 7.0f);
    // Mode 1 stores the current values into slot 6, both in the working presets and in program 0's
    // presets, and selects that slot.
    l.SetPreset(6, 1);
    for (const auto* p : { &l.workingPresets[6], &l.getProgram(0).presets[6] })
    {
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(p->reject, 1);
        EXPECT_FLOAT_EQ(p->gain, 0.4f);
        // selectors[2] is Mix Agit.
        EXPECT_FLOAT_EQ(p->selectors[2], 2.0f / 7.0f);
    }
    // Slot 6 reads as 6/15 on the Preset parameter.
    EXPECT_FLOAT_EQ(l.getIndexedParameter(preset), 6.0f / 15.0f);
}
