// Belvox programs and presets on the engine's machinery: the new program's Type, the band applied
// as a pair, the random slots and a glide that meets a hand on the band.

#include "TickedBelvox.h"

#include "engine/MyRandom.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zarqtest;
using namespace BelvoxParam;

TEST(BelvoxPrograms, ANewProgramIsLowPassWhileConstructionMorphsToTheBandPassOfRowZero)
{
    TickedBelvox b;
    // Type reads 0.5, the band-pass value, on a fresh instance before any tick, while program 1,
    // never selected yet, still holds the 0.0 a new program starts with.
    EXPECT_EQ(b.getIndexedParameter(type), 0.5f);
    EXPECT_EQ(b.getProgram(1).type, 0.0f);
    EXPECT_EQ(b.getProgramName(1), "Init Belvox");
    // Selecting the program applies its stored Type at once; no ticks are stepped before the next
    // check.
    b.setCurrentProgram(1);
    EXPECT_EQ(b.getIndexedParameter(type), 0.0f);
}

TEST(BelvoxPrograms, AProgramsBandIsAppliedAsAPair)
{
    // The new band lies wholly above the current one: set one by one, Low would be held at the
    // old High.
    TickedBelvox b;
    // The narrow band 0.1..0.2 starts wholly below program 1's 0.6..0.9, so applying Low before
    // High would clip it at 0.2.
    b.setIndexedParameter(low, 0.1f);
    b.setIndexedParameter(high, 0.2f);
    auto& next = b.getProgram(1);
    next.low = 0.6f;
    next.high = 0.9f;
    next.center = 0.3f; // stored, never applied
    b.setCurrentProgram(1);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(low), 0.6f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(high), 0.9f);
    // Center follows the applied pair, (0.6 + 0.9) / 2 = 0.75, and not the 0.3 stored in the
    // program.
    EXPECT_FLOAT_EQ(b.getIndexedParameter(center), 0.75f);
    EXPECT_FLOAT_EQ(b.getProgram(1).center, 0.3f);

    // And back down, wholly below.
    b.setCurrentProgram(0);
    // The narrow band is set again on program 0, so the second switch to program 1 again starts
    // from 0.1..0.2.
    b.setIndexedParameter(low, 0.1f);
    b.setIndexedParameter(high, 0.2f);
    b.setCurrentProgram(1);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(low), 0.6f);
}

TEST(BelvoxPrograms, TheLastSlotDrawsANewBandAndSound)
{
    TickedBelvox b;
    // A fixed seed makes the twenty draws the same on every run.
    SetRandSeed(21);
    const float gainBefore = b.getIndexedParameter(gain);
    // A mix chosen by the test, so that keeping it can be told apart from drawing a new one.
    const float mixBefore = 0.7f;
    b.setIndexedParameter(mix, mixBefore);
    for (int k = 0; k < 20; ++k)
    {
        // Each call draws afresh into interpolationTarget; only the target is inspected, not where
        // the glide stands.
        b.SetPreset(15, 0);
        const auto& t = b.interpolationTarget;
        EXPECT_LE(t.low, t.high);
        EXPECT_GE(t.low, 0.0f);
        EXPECT_LE(t.high, 1.0f);
        // Gain and Mix are carried over exactly from the values in force, not drawn.
        EXPECT_EQ(t.gain, gainBefore);
        EXPECT_EQ(t.mix, mixBefore);
        // Every drawn sound value lies in the half-open range [0, 1).
        for (float v : { t.distribution, t.random, t.sampleHoldRate, t.resonance, t.filterCount, t.stereo, t.type })
        {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 1.0f);
        }
    }
}

TEST(BelvoxPrograms, TheFirstRandomSlotMovesTheBandALittle)
{
    TickedBelvox b;
    // The band 0.4..0.6 has centre 0.5 and width 0.2, leaving room for moves of 0.05 either way.
    b.setIndexedParameter(high, 0.6f);
    b.setIndexedParameter(low, 0.4f);
    b.setIndexedParameter(resonance, 0.5f);
    SetRandSeed(4);
    float largestMove = 0.0f;
    for (int k = 0; k < 50; ++k)
    {
        b.SetPreset(14, 0);
        const auto& s = b.interpolationStart;
        const auto& t = b.interpolationTarget;
        // Moves are measured as centre and width: 0.4..0.6 to 0.42..0.61 is a centre move of 0.015
        // and a width move of -0.01.
        const float centreMove = (t.low + t.high) / 2.0f - (s.low + s.high) / 2.0f;
        const float widthMove = (t.high - t.low) - (s.high - s.low);
        // Each move stays within 0.05, with 1e-6 allowed for float rounding.
        EXPECT_LE(std::abs(centreMove), 0.05f + 1e-6f);
        EXPECT_LE(std::abs(widthMove), 0.05f + 1e-6f);
        EXPECT_LE(std::abs(t.resonance - s.resonance), 0.05f + 1e-6f);
        largestMove = std::max(largestMove, std::abs(centreMove));
        b.StopInterpolation();
    }
    // At least one centre move above 0.01 shows the slot moves the band rather than leaving it.
    EXPECT_GT(largestMove, 0.01f);
}

TEST(BelvoxPrograms, CenterSetDuringAGlideHoldsLowAndHigh)
{
    TickedBelvox b;
    b.setIndexedParameter(preset, 11.0f / 15.0f); // preset 12: 2749 to 4317 Hz
    // Three ticks start the glide without ending it, which the assertion below makes sure of.
    for (int k = 0; k < 3; ++k)
        b.step();
    ASSERT_LT(b.interpolationPosition.load(), 1.0f);
    // Center set by hand in mid-glide fixes Low and High; the remaining ticks must leave them
    // alone.
    b.setIndexedParameter(center, 0.5f);
    const float l = b.getIndexedParameter(low);
    const float h = b.getIndexedParameter(high);
    b.stepToEnd();
    EXPECT_EQ(b.getIndexedParameter(low), l);
    EXPECT_EQ(b.getIndexedParameter(high), h);
    // The rest of the preset arrived.
    EXPECT_FLOAT_EQ(b.getIndexedParameter(resonance), b.workingPresets[11].resonance);
}

TEST(BelvoxPrograms, AGlideBetweenResponsesPassesThroughTheMiddleOne)
{
    TickedBelvox b;
    b.workingPresets[1].type = 1.0f; // high-pass
    b.workingPresets[2].type = 0.0f; // low-pass
    // Preset 1 is run to its end so that the glide under test starts from Type 1.0.
    b.setIndexedParameter(preset, 1.0f / 15.0f);
    b.stepToEnd();
    ASSERT_EQ(b.getIndexedParameter(type), 1.0f);
    b.setIndexedParameter(preset, 2.0f / 15.0f);
    bool sawBandPass = false;
    // Type is sampled on every tick, since a glide from 1.0 to 0.0 must rest on exactly 0.5 at
    // some tick.
    while (b.interpolationPosition.load() < 1.0f)
    {
        b.step();
        sawBandPass = sawBandPass || b.getIndexedParameter(type) == 0.5f;
    }
    EXPECT_TRUE(sawBandPass);
    EXPECT_EQ(b.getIndexedParameter(type), 0.0f);
}
