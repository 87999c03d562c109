/*
 * Drives the test effect's agitation deterministically: parameters are filed into one of four
 * groups through selector parameters, and each filed parameter ramps from a start value toward a
 * drawn target around its base. AgitEffect replaces the tick source with an atomic clock the test
 * sets, and stepAt moves that clock and runs the background step once, so no timer is involved.
 * Its setIndexedParameter sends selector writes through setAgitationForParam and restarts the ramp
 * after a Gain or Delay write. find, groupOf and filedCount scan agitationLists to inspect filing,
 * and the last two tests add a second thread around agitationLock.
 */
#include "MyValueFunctions.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using zarqtest::TestEffect;

namespace
{
/** Agitation amplitude of a normalised amplitude value, from its definition: 0..100 % on an
    exponential curve, K = 100 / (e^4 - 1). */
double amplitudeOf(double x)
{
    // K makes the curve give 0 at x = 0 and 1 at x = 1 after dividing by 100; at x = 0.5, K ≈
    // 1.866 and the result is K·(e² − 1)/100 ≈ 0.119, so half that span is about 0.06.
    const double k = 100.0 / (std::exp(4.0) - 1.0);
    return (k * std::exp(4.0 * x) - k) / 100.0;
}

/**
    The test effect with agitation: "Gain" and "Delay" are agitatable, with their selectors in
    the "SuperSlider" and "InterSpeed" slots. Its tick clock is set by the test.
*/
class AgitEffect : public TestEffect
{
public:
    // Stops background activity in the derived destructor, while `clock`, which TickCount reads,
    // still exists.
    ~AgitEffect() override { stopBackgroundActivity(); }

    static constexpr int gainSelector = superSlider;
    static constexpr int delaySelector = interSpeed;

    // Both selectors start at 0, which the clipping test shows means off, so Gain and Delay begin
    // unfiled.
    AgitEffect()
    {
        setIndexedParameter(gainSelector, 0.0f);
        setIndexedParameter(delaySelector, 0.0f);
    }

    // Every tick the engine reads comes from `clock`, so timing here depends only on stepAt and
    // direct writes to `clock`.
    double TickCount() override { return clock.load(); }

    // A selector write is replaced by the value setAgitationForParam returns (clipped, e.g. 1.5
    // becomes 1) before the base class stores it. A Gain or Delay write is stored first and its
    // ramp reset afterwards, so the reset sees the new value as its base.
    void setIndexedParameter(int index, float value) override
    {
        if (index == gainSelector)
            value = setAgitationForParam(gain, index, value);
        else if (index == delaySelector)
            value = setAgitationForParam(delay, index, value);
        TestEffect::setIndexedParameter(index, value);
        if (index == gain || index == delay)
            resetAgitation(index);
    }

    /** Files a parameter in group g (0..3), switched on. */
    void agitate(int selector, int g) { setIndexedParameter(selector, AgitationIDValueFromStateAndID(true, g)); }

    /** Switches agitation on, with a group's amplitude value and per-tick speed. */
    void startGroup(int g, float amplitudeValue, float speed)
    {
        // Writing 1 to the switch turns agitation on; the group's amplitude and speed arrays are
        // written directly, not through parameters.
        setIndexedParameter(agitation, 1.0f);
        agitationAmplitudes[g] = amplitudeValue;
        agitationSpeeds[g] = speed;
    }

    /** Advances the clock and runs the background thread's step. */
    void stepAt(double tick)
    {
        clock = tick;
        threadCallback();
    }

    // Returns a pointer into agitationLists; tests copy the entry (`*find`) when they compare it
    // with a later state.
    const agitationStruct* find(int index) const
    {
        for (const auto& list : agitationLists)
            for (const auto& e : list)
                if (e.paramIndex == index)
                    return &e;
        return nullptr;
    }

    int groupOf(int index) const
    {
        for (int g = 0; g < 4; ++g)
            for (const auto& e : agitationLists[g])
                if (e.paramIndex == index)
                    return g;
        return -1;
    }

    // Counts entries across all groups, so a move between groups that left the old entry behind
    // would give 2.
    int filedCount(int index) const
    {
        int n = 0;
        for (const auto& list : agitationLists)
            for (const auto& e : list)
                n += e.paramIndex == index ? 1 : 0;
        return n;
    }

    // Atomic because the filing test calls stepAt from a second thread; starts at 1000 so steps at
    // 1003, 1006 and so on are 3 ticks apart.
    std::atomic<double> clock { 1000.0 };

    using MyEffect::agitationControlsChanged;
    using MyEffect::agitationGroup;
    using MyEffect::agitationLock;
    using MyEffect::agitationSpeeds;
};
} // namespace

TEST(AgitationTest, ASelectorFilesTheParameterInItsGroupAndMovesItBetweenGroups)
{
    AgitEffect effect;
    EXPECT_EQ(effect.groupOf(TestEffect::gain), -1);

    effect.agitate(AgitEffect::gainSelector, 0); // on in group 1: the value 1
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(AgitEffect::gainSelector), 1.0f);
    EXPECT_EQ(effect.groupOf(TestEffect::gain), 0);
    const auto* filed = effect.find(TestEffect::gain);
    ASSERT_NE(filed, nullptr);
    EXPECT_FLOAT_EQ(filed->base, 0.5f);
    EXPECT_FLOAT_EQ(filed->progress, 1.0f); // the first ramp starts at the next step

    // Cleared so the check below shows that the move to group 2 itself raised the flag.
    effect.agitationControlsChanged = false;
    effect.agitate(AgitEffect::gainSelector, 2); // on in group 3: 5/7
    EXPECT_EQ(effect.groupOf(TestEffect::gain), 2);
    EXPECT_EQ(effect.filedCount(TestEffect::gain), 1);
    EXPECT_EQ(effect.agitationGroup, 2);
    EXPECT_TRUE(effect.agitationControlsChanged);

    // The same value again changes nothing, not even the ramp.
    const auto before = *effect.find(TestEffect::gain);
    effect.agitationControlsChanged = false;
    effect.agitate(AgitEffect::gainSelector, 2);
    const auto after = *effect.find(TestEffect::gain);
    // Equal targets show the repeated write did not start a new ramp, which would draw a new
    // target.
    EXPECT_EQ(after.target, before.target);
    EXPECT_FALSE(effect.agitationControlsChanged);

    // Off in the same group, then off in another: filed nowhere.
    effect.setIndexedParameter(AgitEffect::gainSelector, AgitationIDValueFromStateAndID(false, 2));
    EXPECT_EQ(effect.groupOf(TestEffect::gain), -1);
    effect.agitate(AgitEffect::gainSelector, 1);
    // Off with a group other than the one the parameter is in still unfiles it.
    effect.setIndexedParameter(AgitEffect::gainSelector, AgitationIDValueFromStateAndID(false, 3));
    EXPECT_EQ(effect.filedCount(TestEffect::gain), 0);
}

// setAgitationForParam returns the value it keeps: above 1 becomes 1 (on, group 0), below 0 and
// NaN become 0 (off), and off unfiles the parameter.
TEST(AgitationTest, ASelectorValueOutsideTheRangeIsClippedAndStored)
{
    AgitEffect effect;
    EXPECT_FLOAT_EQ(effect.setAgitationForParam(TestEffect::gain, AgitEffect::gainSelector, 1.5f), 1.0f);
    EXPECT_EQ(effect.groupOf(TestEffect::gain), 0);
    EXPECT_FLOAT_EQ(effect.setAgitationForParam(TestEffect::gain, AgitEffect::gainSelector, -0.2f), 0.0f);
    EXPECT_EQ(effect.groupOf(TestEffect::gain), -1);
    EXPECT_FLOAT_EQ(effect.setAgitationForParam(TestEffect::gain, AgitEffect::gainSelector, std::nanf("")), 0.0f);
    EXPECT_EQ(effect.groupOf(TestEffect::gain), -1);
}

TEST(AgitationTest, ARampMovesLinearlyFromItsStartToItsTargetOnTheTickClock)
{
    AgitEffect effect;
    effect.startGroup(0, 1.0f, 0.1f); // amplitude 100 %, a ramp of 10 ticks
    effect.agitate(AgitEffect::gainSelector, 0);
    // SetAgitation at tick 100 restarts every ramp from the current value 0.5 with progress 0; at
    // speed 0.1 per tick the ramp then needs 10 ticks.
    effect.clock = 100.0;
    effect.SetAgitation();

    const auto ramp = *effect.find(TestEffect::gain);
    EXPECT_FLOAT_EQ(ramp.start, 0.5f);
    EXPECT_FLOAT_EQ(ramp.progress, 0.0f);

    effect.stepAt(105.0); // half way
    EXPECT_NEAR(effect.getIndexedParameter(TestEffect::gain), 0.5 * ramp.start + 0.5 * ramp.target, 1e-6);

    effect.stepAt(107.0); // less than 3 ticks later: nothing
    EXPECT_NEAR(effect.getIndexedParameter(TestEffect::gain), 0.5 * ramp.start + 0.5 * ramp.target, 1e-6);

    effect.stepAt(110.0); // arrived
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), ramp.target);

    effect.stepAt(115.0); // a new ramp from where it is, around the same base; nothing written
    const auto next = *effect.find(TestEffect::gain);
    EXPECT_FLOAT_EQ(next.start, ramp.target);
    EXPECT_FLOAT_EQ(next.base, 0.5f);
    EXPECT_FLOAT_EQ(next.progress, 0.0f);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), ramp.target);
}

TEST(AgitationTest, ValuesWanderWithinHalfTheAmplitudeAroundTheBase)
{
    struct Case
    {
        float base;
        float amplitudeValue;
    };
    // Bases 0.9 and 0.95 put part of the wander range above 1, where the bound is clipped to [0,
    // 1]; amplitude value 0 must keep the value fixed.
    const Case cases[] = { { 0.5f, 0.5f }, { 0.9f, 0.5f }, { 0.95f, 1.0f }, { 0.3f, 0.0f } };

    for (const auto& c : cases)
    {
        AgitEffect effect;
        effect.setIndexedParameter(TestEffect::gain, c.base);
        effect.startGroup(0, c.amplitudeValue, 0.25f);
        effect.agitationAmplitudes[3] = 1.0f; // an empty group keeps the steps running
        effect.agitate(AgitEffect::gainSelector, 0);

        // Half the span from amplitudeOf: about 0.06 for amplitude value 0.5 and 0.5 for 1.0; the
        // 1e-6 margins absorb float rounding.
        const double half = amplitudeOf(c.amplitudeValue) / 2.0;
        const double lo = std::max(0.0, c.base - half) - 1e-6;
        const double hi = std::min(1.0, c.base + half) + 1e-6;
        double seenLo = 1.0, seenHi = 0.0;
        for (int step = 1; step <= 400; ++step)
        {
            effect.stepAt(1000.0 + 3.0 * step);
            const double v = effect.getIndexedParameter(TestEffect::gain);
            ASSERT_GE(v, lo) << "base " << c.base;
            ASSERT_LE(v, hi) << "base " << c.base;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        if (c.amplitudeValue == 0.0f)
            EXPECT_EQ(seenLo, seenHi); // targets stay on the base
        else
            EXPECT_GT(seenHi - seenLo, half * 0.5); // it does wander
    }
}

// With speed 1 and steps 3 ticks apart, a step that finds a ramp under way completes it, and the
// next step finds it complete and draws a new target without writing; so each even step lands on
// the target read just before it.
TEST(AgitationTest, AtSpeedOneEveryRampCompletesInOneStep)
{
    AgitEffect effect;
    effect.startGroup(1, 1.0f, 1.0f);
    effect.agitate(AgitEffect::gainSelector, 1);

    effect.stepAt(1003.0); // draws the first target
    for (int step = 2; step < 20; step += 2)
    {
        const float target = effect.find(TestEffect::gain)->target;
        effect.stepAt(1000.0 + 3.0 * step);
        EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), target);
        effect.stepAt(1000.0 + 3.0 * (step + 1)); // the next target
    }
}

TEST(AgitationTest, AValueSetFromOutsideBecomesTheNewBase)
{
    AgitEffect effect;
    effect.startGroup(0, 0.5f, 0.2f);
    effect.agitate(AgitEffect::gainSelector, 0);
    // Ten steps of the agitation's own writes, which must not be taken as outside writes.
    for (int step = 1; step <= 10; ++step)
        effect.stepAt(1000.0 + 3.0 * step);
    // Values written by the agitation itself do not move the base.
    EXPECT_FLOAT_EQ(effect.find(TestEffect::gain)->base, 0.5f);

    // An outside write restarts the ramp: base and start take 0.2 and progress returns to 0.
    effect.setIndexedParameter(TestEffect::gain, 0.2f);
    const auto e = *effect.find(TestEffect::gain);
    EXPECT_FLOAT_EQ(e.base, 0.2f);
    EXPECT_FLOAT_EQ(e.start, 0.2f);
    EXPECT_FLOAT_EQ(e.progress, 0.0f);

    const double half = amplitudeOf(0.5) / 2.0;
    for (int step = 11; step <= 60; ++step)
    {
        effect.stepAt(1000.0 + 3.0 * step);
        EXPECT_NEAR(effect.getIndexedParameter(TestEffect::gain), 0.2, half + 1e-6);
    }
}

// The step writes and records its tick only when agitation is on, a group amplitude is non-zero
// and interpolationPosition is 1; each case breaks one of these.
TEST(AgitationTest, TheBackgroundStepRunsOnlyWhenOnWithAnAmplitudeAndNoInterpolation)
{
    struct Case
    {
        const char* what;
        bool on;
        float amplitudeValue;
        float interpolationPosition;
        bool moves;
    };
    const Case cases[] = {
        { "running", true, 1.0f, 1.0f, true },
        { "switched off", false, 1.0f, 1.0f, false },
        { "all amplitudes 0", true, 0.0f, 1.0f, false },
        { "interpolating", true, 1.0f, 0.5f, false },
    };
    for (const auto& c : cases)
    {
        AgitEffect effect;
        effect.startGroup(0, 1.0f, 1.0f);
        effect.agitate(AgitEffect::gainSelector, 0);
        // The first step draws a target; the assert checks it differs from the base 0.5 so that a
        // move can be seen.
        effect.stepAt(1003.0);
        const float target = effect.find(TestEffect::gain)->target;
        ASSERT_NE(target, 0.5f);

        effect.agitationOn = c.on;
        effect.agitationAmplitudes[0] = c.amplitudeValue;
        effect.interpolationPosition = c.interpolationPosition;
        effect.stepAt(1006.0);
        EXPECT_EQ(effect.getIndexedParameter(TestEffect::gain) == target, c.moves) << c.what;
        // lastAgitationTick shows whether the step ran at all, apart from the value it wrote.
        EXPECT_EQ(effect.lastAgitationTick == 1006, c.moves) << c.what;
    }
}

TEST(AgitationTest, RestartsDoNothingWhileAgitationIsOff)
{
    AgitEffect effect;
    effect.startGroup(0, 1.0f, 0.1f);
    effect.agitate(AgitEffect::gainSelector, 0);
    effect.setIndexedParameter(TestEffect::agitation, 0.0f);

    effect.setIndexedParameter(TestEffect::gain, 0.8f);
    effect.SetAgitation();
    const auto e = *effect.find(TestEffect::gain);
    EXPECT_FLOAT_EQ(e.base, 0.5f);
    EXPECT_FLOAT_EQ(e.progress, 1.0f);
}

// setParameterNoAgit stores values without restarting ramps; SetAgitation at tick 2000 then
// rebases the entries of both groups to the stored values and records 2000.
TEST(AgitationTest, AProgramChangeRebasesEveryRamp)
{
    AgitEffect effect;
    effect.startGroup(0, 1.0f, 0.1f);
    effect.startGroup(3, 1.0f, 0.1f);
    effect.agitate(AgitEffect::gainSelector, 0);
    effect.agitate(AgitEffect::delaySelector, 3);
    effect.stepAt(1003.0);
    effect.stepAt(1006.0);

    // The program's values arrive while the ramps run, then SetAgitation re-bases them.
    effect.setParameterNoAgit(TestEffect::gain, 0.1f);
    effect.setParameterNoAgit(TestEffect::delay, 0.9f);
    effect.clock = 2000.0;
    effect.SetAgitation();

    EXPECT_FLOAT_EQ(effect.find(TestEffect::gain)->base, 0.1f);
    EXPECT_FLOAT_EQ(effect.find(TestEffect::delay)->base, 0.9f);
    EXPECT_EQ(effect.lastAgitationTick, 2000);
}

// While another thread holds agitationLock, the Gain write stores 0.2 at once and the step skips
// (lastAgitationTick stays 1003); the pending reset is carried out by the first step after the
// lock is free.
TEST(AgitationTest, ARestartThatFindsTheListsBusyIsDoneAtTheNextStep)
{
    AgitEffect effect;
    effect.startGroup(0, 0.5f, 0.1f);
    effect.agitate(AgitEffect::gainSelector, 0);
    effect.stepAt(1003.0);

    // `held` tells the main thread the lock is taken; `release` lets the other thread drop it.
    std::atomic<bool> held { false }, release { false };
    std::thread other([&] {
        const juce::ScopedLock lock(effect.agitationLock);
        held = true;
        while (! release)
            std::this_thread::yield();
    });
    while (! held)
        std::this_thread::yield();

    // Neither the reset nor the step waits for the lists.
    effect.setIndexedParameter(TestEffect::gain, 0.2f);
    effect.stepAt(1006.0);
    EXPECT_FLOAT_EQ(effect.getIndexedParameter(TestEffect::gain), 0.2f);
    EXPECT_EQ(effect.lastAgitationTick, 1003);

    release = true;
    other.join();

    effect.stepAt(1009.0);
    const auto e = *effect.find(TestEffect::gain);
    EXPECT_FLOAT_EQ(e.base, 0.2f);
    EXPECT_FLOAT_EQ(e.start, 0.2f);
    EXPECT_EQ(effect.lastAgitationTick, 1009);
}

// The second thread steps without pause while the main thread files Gain in groups 0 to 3, turns
// it off every third pass and resets Delay, 3000 times; afterwards each parameter must be filed
// exactly once and its value stay in [0, 1].
TEST(AgitationTest, FilingWhileTheBackgroundStepRunsKeepsTheListsWhole)
{
    AgitEffect effect;
    effect.startGroup(0, 1.0f, 0.3f);
    effect.startGroup(2, 1.0f, 0.3f);
    effect.agitate(AgitEffect::delaySelector, 2);

    std::atomic<bool> done { false };
    std::thread agitator([&] {
        double tick = 1000.0;
        while (! done)
        {
            tick += 3.0;
            effect.stepAt(tick);
        }
    });

    // Parameter values themselves are plain floats shared by design; only the lists are
    // touched here from both threads.
    for (int i = 0; i < 3000; ++i)
    {
        effect.agitate(AgitEffect::gainSelector, i % 4);
        if (i % 3 == 0)
            effect.setIndexedParameter(AgitEffect::gainSelector, AgitationIDValueFromStateAndID(false, i % 4));
        effect.resetAgitation(TestEffect::delay);
    }
    done = true;
    agitator.join();

    // A last filing in group 1 gives a known state wherever the loop stopped.
    effect.agitate(AgitEffect::gainSelector, 1);
    EXPECT_EQ(effect.filedCount(TestEffect::gain), 1);
    EXPECT_EQ(effect.groupOf(TestEffect::gain), 1);
    EXPECT_EQ(effect.filedCount(TestEffect::delay), 1);
    for (int index : { (int) TestEffect::gain, (int) TestEffect::delay })
    {
        const float v = effect.getIndexedParameter(index);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << index;
    }
}
