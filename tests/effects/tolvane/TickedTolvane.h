#pragma once

#include "Tolvane.h"

#include <cstring>

namespace zarqtest
{
/** The deliverable information of Zarq Tolvane Stereo. */
inline DeliverableInfo tolvaneStereoInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Tolvane Stereo";
    info.code = fourCharCode("ZTos");
    info.format = DeliverableInfo::Format::vst;
    return info;
}

/** Tolvane on a tick clock the test moves by hand (ticks of 1/60 s), with the records and engine
    state the tests look at. The engine timer only runs while a test runs the message loop, so no
    agitator thread steps the interpolation behind the test's back. */
class TickedTolvane : public Tolvane
{
public:
    ~TickedTolvane() override { stopBackgroundActivity(); }

    TickedTolvane() : Tolvane(tolvaneStereoInfo()) {}

    double TickCount() override { return ticks; }

    /** Moves the clock by `n` ticks and runs one interpolation step, as the agitator thread would. */
    void step(double n = 3.0)
    {
        ticks += n;
        interpolTask();
    }

    /** Steps until the running interpolation has arrived (at most `maxSteps` steps). */
    void stepToEnd(int maxSteps = 1000)
    {
        for (int i = 0; i < maxSteps && interpolationPosition < 1.0f; ++i)
            step();
    }

    bool programEquals(int n, const TolvaneProgram& other) const
    {
        return std::memcmp(&programs[(size_t) n], &other, sizeof(other)) == 0;
    }

    double ticks = 1000.0;

    using MyEffect::agitationOn;
    using MyEffect::bypassed;
    using MyEffect::interpolationPosition;
    using MyEffect::interpolationStep;
    using MyEffect::superStates;
    using MyEffect::syncControls;
    using MyEffect::targetPreset;
    using Tolvane::interpolationStart;
    using Tolvane::interpolationTarget;
    using Tolvane::workingPresets;
};
} // namespace zarqtest
