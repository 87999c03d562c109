#pragma once

#include "Tolvane.h"

#include "../HandTicked.h"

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
class TickedTolvane : public HandTicked<Tolvane>
{
public:
    ~TickedTolvane() override { stopBackgroundActivity(); }

    TickedTolvane() : HandTicked<Tolvane>(tolvaneStereoInfo()) {}

    bool programEquals(int n, const TolvaneProgram& other) const
    {
        return std::memcmp(&programs[(size_t) n], &other, sizeof(other)) == 0;
    }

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
