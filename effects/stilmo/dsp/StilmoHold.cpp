/*
 * Advances the hold machine. follow() turns the switch into a hold or release request at the top
 * of a block. The caller then steps one sample at a time with stepRecording() while not held and
 * with stepHeld() while held. restore() sets a settled state with no fade.
 */
#include "StilmoHold.h"

void StilmoHold::follow(bool holdSwitch, bool keepCaptureHeld) noexcept
{
    keepHeld = keepCaptureHeld;
    // Setting one request clears the other, so a fade under way reverses from its current steps. A
    // release at 400 steps that meets the switch turned on rises again from 400.
    if (holdSwitch == isHeadingForHold())
        return;
    holdRequested = holdSwitch;
    releaseRequested = ! holdSwitch;
}

float StilmoHold::stepRecording() noexcept
{
    const float x = level();
    if (holdRequested)
    {
        // holdRequested stays set when held turns true, so the following stepHeld() calls fade the
        // voices in from 0.
        if (--steps <= 0)
        {
            steps = 0;
            held = true;
        }
    }
    else if (releaseRequested)
    {
        if (++steps >= fadeSteps)
        {
            steps = fadeSteps;
            releaseRequested = false;
        }
    }
    return x;
}

float StilmoHold::stepHeld() noexcept
{
    const float x = level();
    if (holdRequested)
    {
        if (++steps >= fadeSteps)
        {
            steps = fadeSteps;
            holdRequested = false;
        }
    }
    else if (releaseRequested)
    {
        // With keepHeld set, steps rests at 0 and held stays true; the release completes on the
        // first sample after it is cleared.
        if (steps > 0)
            --steps;
        // A writer copying the held capture keeps it from being recorded over.
        if (steps == 0 && ! keepHeld)
            held = false;
    }
    return x;
}

void StilmoHold::restore(bool heldNow) noexcept
{
    held = heldNow;
    holdRequested = false;
    releaseRequested = false;
    // Full level, so a restored state sounds at once with no fade.
    steps = fadeSteps;
}
