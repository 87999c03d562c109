#pragma once

#include "Belvox.h"

#include "../HandTicked.h"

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
class TickedBelvox : public HandTicked<Belvox>
{
public:
    explicit TickedBelvox(bool app = false) : HandTicked<Belvox>(belvoxInfo(app)) {}
    ~TickedBelvox() override { stopBackgroundActivity(); }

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

    using MyEffect::interpolationPosition;
    using Belvox::interpolationStart;
    using Belvox::interpolationTarget;
    using Belvox::workingPresets;
};
} // namespace zarqtest
