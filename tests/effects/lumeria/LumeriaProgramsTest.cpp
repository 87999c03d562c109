// Lumeria programs and presets on the engine's machinery: the edges applied as pairs, the random
// slots, Link through a glide, a hand on one channel during a glide and the super slider.

#include "TickedLumeria.h"

#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zarqtest;
using namespace LumeriaParam;

namespace
{
float centreOf(float high, float low) { return (high + low) / 2.0f; }
} // namespace

TEST(LumeriaPrograms, AJumpToABandBelowArrivesWhole)
{
    // Preset 3's left band (1000..22050 Hz) lies wholly above preset 1's (22..200 Hz): set one by
    // one, High would stop at the old Low.
    TickedLumeria l;
    l.setIndexedParameter(interSpeed, 0.0f);
    // Preset values of k/15 pick slot k, so 3/15 recalls slot 3.
    l.setIndexedParameter(preset, 3.0f / 15.0f);
    l.stepToEnd();
    // ASSERT rather than EXPECT, because the jump down is only tested if the band really starts at
    // preset 3's 1000 Hz low edge.
    ASSERT_FLOAT_EQ(l.getIndexedParameter(lLow), l.frequency("1000"));
    l.setIndexedParameter(preset, 1.0f / 15.0f);
    l.stepToEnd();
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh), l.frequency("200"));
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lLow), l.frequency("22"));
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rHigh), l.frequency("200"));
    // Center is checked against the mean of the two edges that were reached, so it must follow
    // both edges and not either one alone.
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lCenter), centreOf(l.frequency("200"), l.frequency("22")));

    // And a program whose band lies wholly above.
    auto& next = l.getProgram(2);
    next.lHigh = 0.95f;
    next.lLow = 0.9f;
    l.setCurrentProgram(2);
    // A program recall shows its values with no step, unlike a preset recall, which needs
    // stepToEnd.
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh), 0.95f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lLow), 0.9f);
}

TEST(LumeriaPrograms, ARecallGlides)
{
    TickedLumeria l;
    const float from = l.getIndexedParameter(lHigh);
    l.setIndexedParameter(preset, 1.0f / 15.0f);
    // With the default interSpeed, one step moves only part of the way, so the value lies strictly
    // between the start and the target.
    l.step();
    const float during = l.getIndexedParameter(lHigh);
    EXPECT_LT(during, from);
    EXPECT_GT(during, l.frequency("200"));
    l.stepToEnd();
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh), l.frequency("200"));
}

TEST(LumeriaPrograms, TheRandomSlotsDrawOrMoveEachBand)
{
    TickedLumeria l;
    l.setIndexedParameter(lHigh, 0.6f);
    l.setIndexedParameter(lLow, 0.4f);
    l.setIndexedParameter(lGain, 0.3f);
    // A fixed seed makes the 50 draws repeat from run to run.
    SetRandSeed(7);
    float largestMove = 0.0f;
    for (int k = 0; k < 50; ++k)
    {
        // Each call starts a new glide whose target is drawn against interpolationStart, which is
        // what the loop measures.
        l.SetPreset(14, 0);
        const auto& s = l.interpolationStart;
        const auto& t = l.interpolationTarget;
        for (auto [sh, sl, th, tl] : { std::tuple { s.lHigh, s.lLow, t.lHigh, t.lLow },
                                       std::tuple { s.rHigh, s.rLow, t.rHigh, t.rLow } })
        {
            // The centre and the width each move by at most 0.05, with 1e-6 of float slack.
            EXPECT_LE(std::abs(centreOf(th, tl) - centreOf(sh, sl)), 0.05f + 1e-6f);
            EXPECT_LE(std::abs((th - tl) - (sh - sl)), 0.05f + 1e-6f);
            largestMove = std::max(largestMove, std::abs(centreOf(th, tl) - centreOf(sh, sl)));
        }
        // Gain is not drawn, so the target keeps the 0.3 set by hand.
        EXPECT_EQ(t.lGain, 0.3f);
        l.StopInterpolation();
    }
    // This catches a slot that returns its start unchanged on every draw.
    EXPECT_GT(largestMove, 0.01f);

    // Slot 15 in mode 3 draws glide after glide until another recall.
    l.setIndexedParameter(interSpeed, 0.0f);
    l.SetPreset(15, 3);
    float previous = -1.0f;
    int distinct = 0;
    for (int k = 0; k < 5; ++k)
    {
        l.step();
        const float h = l.interpolationTarget.lHigh;
        EXPECT_LE(l.interpolationTarget.lLow, h);
        distinct += h != previous ? 1 : 0;
        previous = h;
    }
    // The first draw always counts, because -1 is below any edge, so 4 of 5 means the target
    // changed on at least 3 of the 4 later steps.
    EXPECT_GE(distinct, 4);
}

TEST(LumeriaPrograms, LinkDropsAtOnceAndJoinsOnlyAtTheEndOfAGlide)
{
    TickedLumeria l;
    l.workingPresets[2].link = 1;
    // Slots 2 and 3 are made to differ in Link, so each recall below has Link to change.
    l.workingPresets[3].link = 0;
    l.setIndexedParameter(interSpeed, 0.0f);
    l.setIndexedParameter(preset, 2.0f / 15.0f);
    l.stepToEnd();
    ASSERT_EQ(l.getIndexedParameter(LumeriaParam::link), 1.0f);

    l.setIndexedParameter(interSpeed, 0.5f);
    l.setIndexedParameter(preset, 3.0f / 15.0f);
    l.step();
    // While the glide is below 0.01 of its way, Link still shows slot 2's 1.
    while (l.interpolationPosition.load() < 0.01f)
    {
        ASSERT_EQ(l.getIndexedParameter(LumeriaParam::link), 1.0f) << l.interpolationPosition.load();
        l.step();
    }
    // Link must already be off before the halfway point, so it does not wait for the glide to end.
    ASSERT_LT(l.interpolationPosition.load(), 0.5f);
    EXPECT_EQ(l.getIndexedParameter(LumeriaParam::link), 0.0f);

    l.setIndexedParameter(preset, 2.0f / 15.0f);
    l.step();
    // The opposite way, Link stays off until the glide is past 0.99.
    while (l.interpolationPosition.load() < 0.99f)
    {
        ASSERT_EQ(l.getIndexedParameter(LumeriaParam::link), 0.0f) << l.interpolationPosition.load();
        l.step();
    }
    l.stepToEnd();
    EXPECT_EQ(l.getIndexedParameter(LumeriaParam::link), 1.0f);
}

TEST(LumeriaPrograms, ALinkedProgramWithUnlikeChannelsIsRecalledAsStored)
{
    // Link mirrors hand edits; a program's values set each channel to its own.
    TickedLumeria l;
    // Link is on before the recall, so any mirroring from a live Link would show up in the right
    // channel.
    l.setIndexedParameter(LumeriaParam::link, 1.0f);
    auto& p = l.getProgram(1);
    p.link = 1;
    p.lHigh = 0.7f;
    p.lLow = 0.2f;
    p.rHigh = 0.9f;
    p.rLow = 0.8f;
    p.rReject = 1;
    l.setCurrentProgram(1);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh), 0.7f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lLow), 0.2f);
    // The stored rReject does not reach the left channel: each channel keeps its own flag.
    EXPECT_EQ(l.getIndexedParameter(lReject), 0.0f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rHigh), 0.9f);
    // Recalling does not rewrite the stored program with mirrored values.
    EXPECT_FLOAT_EQ(l.getProgram(1).lHigh, 0.7f);
    // A hand edit is still mirrored.
    l.setIndexedParameter(lGain, 0.5f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rGain), 0.5f);
}

TEST(LumeriaPrograms, ACenterSetDuringAGlideHoldsThatChannelsEdgesOnly)
{
    TickedLumeria l;
    l.setIndexedParameter(preset, 1.0f / 15.0f);
    for (int k = 0; k < 3; ++k)
        l.step();
    // The glide must still be running, or the hand edit would not test the hold.
    ASSERT_LT(l.interpolationPosition.load(), 1.0f);
    l.setIndexedParameter(lCenter, 0.5f);
    const float h = l.getIndexedParameter(lHigh);
    const float lo = l.getIndexedParameter(lLow);
    l.stepToEnd();
    EXPECT_EQ(l.getIndexedParameter(lHigh), h);
    EXPECT_EQ(l.getIndexedParameter(lLow), lo);
    // The right channel was not touched, so it still finishes the glide to preset 1's band.
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rHigh), l.frequency("200"));
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rLow), l.frequency("22"));
}

TEST(LumeriaPrograms, TheSuperSliderOnASlotAppliesThatPresetAlone)
{
    TickedLumeria l;
    // 3/7 lands exactly on slot 3, so no neighbouring slot is blended in.
    l.setIndexedParameter(superSlider, 3.0f / 7.0f);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh), l.workingPresets[3].lHigh);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(lLow), l.workingPresets[3].lLow);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rHigh), l.workingPresets[3].rHigh);
    EXPECT_FLOAT_EQ(l.getIndexedParameter(rLow), l.workingPresets[3].rLow);
}

TEST(LumeriaPrograms, StoringASlotKeepsTheCurrentValues)
{
    TickedLumeria l;
    l.setIndexedParameter(rReject, 1.0f);
    l.setIndexedParameter(LumeriaParam::link, 1.0f);
    l.setIndexedParameter(lGain, 0.4f);
    // In mode 1, SetPreset stores into slot 6 and does not recall it.
    l.SetPreset(6, 1);
    for (const auto* p : { &l.workingPresets[6], &l.getProgram(0).presets[6] })
    {
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(p->rReject, 1);
        EXPECT_EQ(p->lReject, 0);
        EXPECT_EQ(p->link, 1);
        EXPECT_FLOAT_EQ(p->lGain, 0.4f);
        // rGain was never set by hand; Link mirrored the lGain edit.
        EXPECT_FLOAT_EQ(p->rGain, 0.4f); // linked
    }
}
