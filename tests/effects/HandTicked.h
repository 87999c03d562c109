#pragma once

// The engine's clock under a test's hand, for the processor tests of every effect.

namespace zarqtest
{
/** `Effect` on a tick clock the test moves by hand (ticks of 1/60 s): it runs the agitator's step
    when the test says so, not behind its back. `stepsToEnd` bounds stepToEnd by default. */
template <typename Effect, int stepsToEnd = 1000>
class HandTicked : public Effect
{
public:
    using Effect::Effect;

    double TickCount() override { return ticks; }

    /** Moves the clock by `n` ticks and runs one agitator step, as the agitator thread would. */
    void step(double n = 3.0)
    {
        ticks += n;
        this->interpolTask();
    }

    /** Steps until the running interpolation has arrived (at most `maxSteps` steps). */
    void stepToEnd(int maxSteps = stepsToEnd)
    {
        for (int i = 0; i < maxSteps && this->interpolationPosition < 1.0f; ++i)
            step();
    }

    double ticks = 1000.0;
};
} // namespace zarqtest
