#pragma once

#include "Lumeria.h"

#include "../HandTicked.h"

namespace zarqtest
{
/** The deliverable information of Zarq Lumeria Stereo. */
inline DeliverableInfo lumeriaInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Lumeria Stereo";
    info.code = fourCharCode("ZLus");
    info.format = DeliverableInfo::Format::vst;
    return info;
}

/** Lumeria on a tick clock the test moves by hand (ticks of 1/60 s). The engine timer only runs
    while a test runs the message loop, so no agitator thread steps behind the test's back. */
class TickedLumeria : public HandTicked<Lumeria>
{
public:
    explicit TickedLumeria(bool allowMono = false) : HandTicked<Lumeria>(lumeriaInfo(), allowMono) {}
    ~TickedLumeria() override { stopBackgroundActivity(); }

    /** Prepares for `channels` inputs and outputs at `rate`; false when the layout is refused. */
    bool prepare(int channels, double rate, int block = 512)
    {
        BusesLayout layout;
        layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(channels));
        layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(channels));
        if (! setBusesLayout(layout))
            return false;
        setRateAndBufferSizeDetails(rate, block);
        prepareToPlay(rate, block);
        return true;
    }

    /** The normalised value of a frequency text at this instance's rate. */
    float frequency(const char* text) { return getIndexedParameterValueFromText(LumeriaParam::lHigh, text); }
    /** The text of parameter `index`'s value, without the blanks around it. */
    juce::String text(int index) { return getIndexedParameterText(index).trim(); }

    using MyEffect::interpolationPosition;
    using Lumeria::channels;
    using Lumeria::interpolationStart;
    using Lumeria::interpolationTarget;
    using Lumeria::workingPresets;
};
} // namespace zarqtest
