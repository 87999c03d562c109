#pragma once

#include "Rastrel.h"

#include "../HandTicked.h"

#include <cstring>

namespace zarqtest
{
/** The deliverable information of one of the three Rastrel builds. */
inline DeliverableInfo rastrelInfo(const char* code = "ZV5S", int maxInputs = 2)
{
    DeliverableInfo info;
    info.name = "Zarq Vrek Stereo";
    info.code = ((uint32_t) (uint8_t) code[0] << 24) | ((uint32_t) (uint8_t) code[1] << 16)
                | ((uint32_t) (uint8_t) code[2] << 8) | (uint32_t) (uint8_t) code[3];
    info.maxInputChannels = maxInputs;
    info.format = DeliverableInfo::Format::vst;
    info.tailSeconds = 10000.0;
    return info;
}

/** Rastrel on a tick clock the test moves by hand (ticks of 1/60 s), with the records and engine
    state the tests look at. The engine timer only runs while a test runs the message loop, so no
    agitator thread steps the interpolation behind the test's back. */
class TickedRastrel : public HandTicked<Rastrel>
{
public:
    explicit TickedRastrel(const DeliverableInfo& info = rastrelInfo()) : HandTicked<Rastrel>(info) {}
    ~TickedRastrel() override { stopBackgroundActivity(); }

    bool programEquals(int n, const RastrelProgram& other) const
    {
        return std::memcmp(&programs[(size_t) n], &other, sizeof(other)) == 0;
    }

    /** Runs a block so that the values set since the last one reach the comb bank. */
    void applyToCombBank() { applyDspSlots(); }

    using MyEffect::bypassed;
    using MyEffect::interpolationPosition;
    using MyEffect::interpolationStep;
    using MyEffect::superStates;
    using MyEffect::syncControls;
    using MyEffect::targetPreset;
    using Rastrel::interpolationStart;
    using Rastrel::interpolationTarget;
    using Rastrel::workingPresets;
};
} // namespace zarqtest
