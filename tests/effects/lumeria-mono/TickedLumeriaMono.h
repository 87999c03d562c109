#pragma once

#include "LumeriaMono.h"

#include "../HandTicked.h"

namespace zarqtest
{
/** The deliverable information of either build: "Zarq Lumeria" (VST, code ZQLU) or "Zarq Lumeria
    Mono" (Audio Unit, code LuMo). */
inline DeliverableInfo lumeriaMonoInfo(bool unit = false)
{
    DeliverableInfo info;
    info.name = unit ? "Zarq Lumeria Mono" : "Zarq Lumeria";
    info.code = fourCharCode(unit ? "LuMo" : "ZQLU");
    info.maxInputChannels = 1;
    info.maxOutputChannels = 1;
    info.format = unit ? DeliverableInfo::Format::audioUnit : DeliverableInfo::Format::vst;
    return info;
}

/** Lumeria mono on a tick clock the test moves by hand (ticks of 1/60 s). The engine timer only
    runs while a test runs the message loop, so no agitator thread steps behind the test's back. */
class TickedLumeriaMono : public HandTicked<LumeriaMono>
{
public:
    explicit TickedLumeriaMono(bool unit = false) : HandTicked<LumeriaMono>(lumeriaMonoInfo(unit)) {}
    ~TickedLumeriaMono() override { stopBackgroundActivity(); }

    /** Prepares for mono in and out at `rate`. */
    void prepare(double rate, int block = 512)
    {
        setRateAndBufferSizeDetails(rate, block);
        prepareToPlay(rate, block);
    }

    /** The normalised value of a frequency text at this instance's rate. */
    float frequency(const char* text) { return getIndexedParameterValueFromText(LumeriaMonoParam::high, text); }
    /** The text of parameter `index`'s value, without the blanks around it. */
    juce::String text(int index) { return getIndexedParameterText(index).trim(); }

    using MyEffect::bypassed;
    using MyEffect::interpolationPosition;
    using MyEffect::superStates;
    using LumeriaMono::interpolationStart;
    using LumeriaMono::interpolationTarget;
    using LumeriaMono::workingPresets;
};
} // namespace zarqtest
