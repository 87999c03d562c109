#pragma once

#include "Belvox.h"

#include <cstring>

namespace zarqtest
{
/** The deliverable information of Zarq Belvox Stereo, or of BelvoxApp (`app`). */
inline DeliverableInfo belvoxInfo(bool app = false)
{
    DeliverableInfo info;
    info.name = app ? "BelvoxApp" : "Zarq Belvox Stereo";
    info.code = fourCharCode(app ? "Belv" : "ZQFs");
    info.format = app ? DeliverableInfo::Format::standalone : DeliverableInfo::Format::vst;
    return info;
}

/** Belvox on a tick clock the test moves by hand (ticks of 1/60 s). The engine timer only runs
    while a test runs the message loop, so no agitator thread steps behind the test's back. */
class TickedBelvox : public Belvox
{
public:
    explicit TickedBelvox(bool app = false) : Belvox(belvoxInfo(app)) {}
    ~TickedBelvox() override { stopBackgroundActivity(); }

    double TickCount() override { return ticks; }

    /** Moves the clock by `n` ticks and runs one agitator step (interpolation, then detuning). */
    void step(double n = 3.0)
    {
        ticks += n;
        interpolTask();
    }

    void stepToEnd(int maxSteps = 1000)
    {
        for (int i = 0; i < maxSteps && interpolationPosition < 1.0f; ++i)
            step();
    }

    /** Prepares for `in` inputs and `out` outputs at `rate`. */
    bool prepare(int in, int out, double rate, int block = 512)
    {
        BusesLayout layout;
        layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(in));
        layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(out));
        if (! setBusesLayout(layout))
            return false;
        setRateAndBufferSizeDetails(rate, block);
        prepareToPlay(rate, block);
        return true;
    }

    double ticks = 1000.0;

    using MyEffect::interpolationPosition;
    using Belvox::interpolationStart;
    using Belvox::interpolationTarget;
    using Belvox::workingPresets;
};
} // namespace zarqtest
