// Rastrel's programs and presets through the engine's recall, interpolation, random slots and
// super slider, on a hand-moved tick clock: glide timing, marks, selectors, slots 14 and 15, repeat
// mode, the super slider and LoadSpeed. Expected values come from the factory rows and the laws.

#include "TickedRastrel.h"

#include "RastrelFactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using zarqtest::TickedRastrel;
namespace P = RastrelParam;

namespace
{
/** Length of a recall in seconds for an InterSpeed value: K (e^2x - 1), K = 60 / (e^2 - 1). */
double interSpeedSeconds(float x)
{
    // For x = 1 this gives 60 s. For x = 1/15: K ≈ 9.391, e^0.1333 - 1 ≈ 0.1426, so about 1.34 s.
    return 60.0 / (std::exp(2.0) - 1.0) * (std::exp(2.0 * x) - 1.0);
}

std::unique_ptr<TickedRastrel> makeEffect()
{
    auto e = std::make_unique<TickedRastrel>();
    // 48000 Hz here, unlike the parameter tests. The glide timing below counts ticks, not samples.
    e->prepareToPlay(48000.0, 512);
    return e;
}

void recall(TickedRastrel& e, int slot)
{
    // Slot s maps to s/15, so slot 15 is 1.0.
    e.setIndexedParameter(P::preset, (float) slot / 15.0f);
}

float comb(TickedRastrel& e, int parameter)
{
    return e.getIndexedParameter(parameter);
}
} // namespace

TEST(RastrelPresets, ARecallGlidesAtTheInterSpeedAndArrivesAtTheFactoryRow)
{
    // Speed 0 stands for the instant case: p = min(1, 3) = 1, and the glide arrives after one
    // step.
    for (float speed : { 1.0f / 15.0f, 0.2f, 0.0f })
    {
        auto e = makeEffect();
        e->setIndexedParameter(P::interSpeed, speed);
        const float start = comb(*e, P::frequency1);
        const auto row = RastrelFactoryPresets::readRow(7);
        recall(*e, 7);
        // A recall only starts the glide; the position stays at 0 until the first step.
        EXPECT_EQ(e->interpolationPosition, 0.0f);

        e->step(3.0);
        // Expected model: 60 ticks per second, and step(3.0) advances 3 ticks. For speed 0.2:
        // 4.619 s = 277.1 ticks, so p ≈ 0.01083 per step.
        const double perTick = speed == 0.0f ? 1.0 : 1.0 / (interSpeedSeconds(speed) * 60.0);
        const double p = std::min(1.0, 3.0 * perTick);
        EXPECT_NEAR(e->interpolationPosition, p, 1e-4) << speed;
        // Between start and arrival the value is a straight-line blend of the start value and the
        // factory row.
        EXPECT_NEAR(comb(*e, P::frequency1), start * (1.0 - p) + row.frequency[0] * p, 1e-4) << speed;

        // The -1e-9 stops an exact whole quotient from rounding up. For speed 0.2, ceil(92.4) = 93
        // steps. The 10000 cap stops the loop if the glide never arrives.
        const int expectedSteps = (int) std::ceil(1.0 / (3.0 * perTick) - 1e-9);
        int steps = 1;
        while (e->interpolationPosition < 1.0f && steps < 10000)
        {
            e->step(3.0);
            ++steps;
        }
        EXPECT_NEAR(steps, expectedSteps, 1) << speed;
        EXPECT_FLOAT_EQ(comb(*e, P::frequency1), row.frequency[0]);
        EXPECT_FLOAT_EQ(comb(*e, P::masterResonance), row.masterResonance);
        EXPECT_FLOAT_EQ(comb(*e, P::gain), row.gain);
    }
}

TEST(RastrelPresets, AValueSetDuringAGlideKeepsTheUsersValue)
{
    auto e = makeEffect();
    recall(*e, 5);
    e->step();
    // A value set by hand mid-glide must survive to the end, while comb 2's frequency still
    // arrives at row 5.
    e->setIndexedParameter(P::lowPass1 + 2, 0.123f);
    e->stepToEnd();
    EXPECT_EQ(comb(*e, P::lowPass1 + 2), 0.123f);
    EXPECT_FLOAT_EQ(comb(*e, P::frequency1 + 2), RastrelFactoryPresets::readRow(5).frequency[2]);
}

TEST(RastrelPresets, SelectorsSwitchAtHalfWay)
{
    auto e = makeEffect();
    const float on = 1.0f; // on in group 1
    e->setIndexedParameter(P::masterFrequencyAgit + 3, on);
    const float stored = e->getIndexedParameter(P::masterFrequencyAgit + 3);
    // State 1 stores the current values, with the selector on, into slot 2.
    e->SetPreset(2, 1); // store with the selector on
    e->setIndexedParameter(P::masterFrequencyAgit + 3, 0.0f);
    e->setIndexedParameter(P::interSpeed, 0.2f);
    recall(*e, 2);
    // Before the glide reaches half way, the selector keeps its current value of 0 rather than
    // blending toward the stored one.
    while (e->interpolationPosition < 0.5f)
    {
        EXPECT_EQ(e->getIndexedParameter(P::masterFrequencyAgit + 3), 0.0f) << e->interpolationPosition;
        e->step(1.0);
    }
    // A zero-length step advances no time. The check then reads the selector once the half-way
    // crossing has taken effect.
    e->step(0.0); // the step that crossed half way has been taken
    EXPECT_EQ(e->getIndexedParameter(P::masterFrequencyAgit + 3), stored);
}

TEST(RastrelPresets, RandomSlotsStayNearTheCurrentValuesOrDrawAfreshUntilStored)
{
    int mastersMoved = 0, combsDrawnFar = 0;
    for (int trial = 0; trial < 20; ++trial)
    {
        auto e = makeEffect();
        // InterSpeed 0 makes each random recall arrive in one step.
        e->setIndexedParameter(P::interSpeed, 0.0f);
        float before[P::count];
        for (int i = 0; i < P::count; ++i)
            before[i] = e->getIndexedParameter(i);

        recall(*e, 14);
        e->stepToEnd();
        // Slot 14 moves each parameter from Master Frequency through Low-pass 5 by at most 0.05
        // and keeps it within 0..1. Gain is never touched.
        for (int i = P::masterFrequency; i <= P::lowPass1 + 4; ++i)
        {
            EXPECT_LE(std::abs(e->getIndexedParameter(i) - before[i]), 0.05f + 1e-6f) << "slot 14, parameter " << i;
            EXPECT_GE(e->getIndexedParameter(i), 0.0f);
            EXPECT_LE(e->getIndexedParameter(i), 1.0f);
        }
        EXPECT_EQ(e->getIndexedParameter(P::gain), before[P::gain]);

        float mid[P::count];
        for (int i = 0; i < P::count; ++i)
            mid[i] = e->getIndexedParameter(i);
        recall(*e, 15);
        e->stepToEnd();
        // Over 20 trials, slot 15 gives 40 master samples and 100 comb-frequency samples. The
        // counts only need to exceed 20 each, which tolerates draws that land near the old value.
        for (int i : { (int) P::masterResonance, (int) P::masterLowPass })
        {
            EXPECT_LE(std::abs(e->getIndexedParameter(i) - mid[i]), 0.05f + 1e-6f) << "slot 15, parameter " << i;
            mastersMoved += e->getIndexedParameter(i) != mid[i] ? 1 : 0;
        }
        for (int i = P::frequency1; i < P::frequency1 + 5; ++i)
            combsDrawnFar += std::abs(e->getIndexedParameter(i) - mid[i]) > 0.05f ? 1 : 0;
        // Mix is left alone by slot 15.
        EXPECT_EQ(e->getIndexedParameter(P::mix), mid[P::mix]);
    }
    // Slot 15 moves its two masters a little and draws the comb values anywhere in 0..1.
    EXPECT_GT(mastersMoved, 20);
    EXPECT_GT(combsDrawnFar, 20);

    // Once stored, slot 15 recalls what was stored.
    auto e = makeEffect();
    e->setIndexedParameter(P::interSpeed, 0.0f);
    e->setIndexedParameter(P::frequency1, 0.77f);
    // After a store, slot 15 recalls the stored 0.77 instead of drawing.
    e->SetPreset(15, 1);
    e->setIndexedParameter(P::frequency1, 0.1f);
    recall(*e, 15);
    e->stepToEnd();
    EXPECT_EQ(e->getIndexedParameter(P::frequency1), 0.77f);
}

TEST(RastrelPresets, RepeatModeKeepsDrawingUntilStopped)
{
    auto e = makeEffect();
    e->setIndexedParameter(P::interSpeed, 0.0f);
    // State 3 on slot 15 is repeat mode. With InterSpeed 0, each step arrives and starts a new
    // draw, so Master Frequency should change on most of the ten steps.
    e->SetPreset(15, 3);
    EXPECT_EQ(e->workingPresets[15].state, 3);
    float last = -1.0f;
    int changes = 0;
    for (int k = 0; k < 10; ++k)
    {
        e->step(3.0);
        const float v = e->getIndexedParameter(P::masterFrequency);
        changes += v != last ? 1 : 0;
        last = v;
    }
    EXPECT_GE(changes, 5) << "each arrival starts a new random glide";
    e->StopInterpolation();
    EXPECT_EQ(e->workingPresets[15].state, 0);
    // Stopping clears the working copy to 0, while program 0's slot keeps state 2.
    EXPECT_EQ(e->getProgram(0).presets[15].state, 2) << "the program's copy never takes the repeat states";
}

TEST(RastrelPresets, TheSuperSliderMorphsBetweenTheCellsAroundIt)
{
    auto e = makeEffect();
    const auto r3 = RastrelFactoryPresets::readRow(3);
    const auto r4 = RastrelFactoryPresets::readRow(4);
    const auto r7 = RastrelFactoryPresets::readRow(7);
    // The setter applies the morph directly, with no step. With the default cells, 0.5 falls half
    // way between rows 3 and 4, and 1.0 lands exactly on row 7.
    e->setIndexedParameter(P::superSlider, 0.5f);
    e->setIndexedParameter(P::superSlider, 0.5f);
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(comb(*e, P::frequency1 + k), 0.5f * (r3.frequency[k] + r4.frequency[k]), 1e-6f) << k;
    EXPECT_NEAR(comb(*e, P::gain), 0.5f * (r3.gain + r4.gain), 1e-6f);

    e->setIndexedParameter(P::superSlider, 1.0f);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(comb(*e, P::frequency1 + k), r7.frequency[k]) << k;
    EXPECT_EQ(comb(*e, P::masterFrequency), r7.masterFrequency);
}

TEST(RastrelPresets, LoadSpeedDecidesWhetherARecallTakesThePresetsSpeed)
{
    for (bool loadSpeed : { false, true })
    {
        auto e = makeEffect();
        e->setIndexedParameter(P::interSpeed, 0.5f);
        // State 1 stores InterSpeed 0.5 into slot 6 along with the other values.
        e->SetPreset(6, 1); // stored with InterSpeed 0.5
        e->setIndexedParameter(P::interSpeed, 0.0f);
        e->setIndexedParameter(P::loadSpeed, loadSpeed ? 1.0f : 0.0f);
        recall(*e, 6);
        // Only with LoadSpeed on does the recall replace the current InterSpeed 0 with the slot's
        // 0.5.
        EXPECT_EQ(e->getIndexedParameter(P::interSpeed), loadSpeed ? 0.5f : 0.0f) << loadSpeed;
    }
}

TEST(RastrelPresets, AStoredPresetRecallsItsValuesAndAFactoryResetItsRow)
{
    auto e = makeEffect();
    e->setIndexedParameter(P::interSpeed, 0.0f);
    e->setIndexedParameter(P::resonance1 + 4, 0.42f);
    e->SetPreset(9, 1);
    EXPECT_EQ(e->getProgram(0).presets[9].state, 1);
    e->setIndexedParameter(P::resonance1 + 4, 0.1f);
    recall(*e, 9);
    e->stepToEnd();
    EXPECT_EQ(e->getIndexedParameter(P::resonance1 + 4), 0.42f);

    // State 2 rewrites slot 9 from its factory row, including an InterSpeed of 2/30.
    e->SetPreset(9, 2);
    EXPECT_EQ(e->getProgram(0).presets[9].state, 2);
    EXPECT_EQ(e->getProgram(0).presets[9].resonance[4], RastrelFactoryPresets::readRow(9).resonance[4]);
    EXPECT_EQ(e->getProgram(0).presets[9].interSpeed, 2.0f / 30.0f);
}

TEST(RastrelPresets, ASuperSliderWithItsEndCellsOffStaysInsideItsCells)
{
    // A restored configuration may have cells 0 and 7 off (the selector never does that).
    const long configurations[][8] = { { -1, 1, 2, 3, 4, 5, 6, -1 }, { -1, -1, -1, 9, -1, -1, -1, -1 },
                                       { -1, -1, -1, -1, -1, -1, -1, -1 } };
    for (const auto& cells : configurations)
    {
        auto e = makeEffect();
        for (int k = 0; k < 8; ++k)
            e->setSuperState(k, cells[k]);
        // Sweeps the slider through 41 positions (0, 1/40, ..., 1) and requires every parameter to
        // stay within 0..1.
        for (int step = 0; step <= 40; ++step)
        {
            e->setIndexedParameter(P::superSlider, (float) step / 40.0f);
            for (int i = 0; i < P::count; ++i)
            {
                const float v = e->getIndexedParameter(i);
                ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << "parameter " << i << " at " << step;
            }
        }
    }
    auto e = makeEffect();
    for (int k = 0; k < 8; ++k)
        e->setSuperState(k, k == 3 ? 9 : -1);
    e->setIndexedParameter(P::superSlider, 0.9f);
    EXPECT_FLOAT_EQ(comb(*e, P::frequency1), RastrelFactoryPresets::readRow(9).frequency[0]) << "the one cell on";
}
