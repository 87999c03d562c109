#pragma once

#include "Vantrel.h"

#include "../HandTicked.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace zarqtest
{
/** The deliverable information of Zarq Vantrel (`unit` true, the Audio Unit design) or Zarq
    Vantrel Stereo. */
inline DeliverableInfo vantrelInfo(bool unit)
{
    DeliverableInfo info;
    info.name = unit ? "Zarq Vantrel" : "Zarq Vantrel Stereo";
    info.code = fourCharCode(unit ? "VanS" : "ZQVS");
    info.format = unit ? DeliverableInfo::Format::audioUnit : DeliverableInfo::Format::vst;
    return info;
}

/** A play head at a tempo the test sets. */
class TempoPlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 60.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm(bpm);
        info.setTimeSignature(TimeSignature { 4, 4 });
        return info;
    }
};

/** Vantrel with the engine state the tests look at. */
class TestedVantrel : public HandTicked<Vantrel, 2000>
{
public:
    explicit TestedVantrel(bool unit = false) : HandTicked<Vantrel, 2000>(vantrelInfo(unit)) {}
    ~TestedVantrel() override
    {
        stopBackgroundActivity();
        setPlayHead(nullptr);
    }

    using MyEffect::bypassed;
    using MyEffect::interpolationPosition;
    using MyEffect::syncControls;
    using Vantrel::workingPresets;
};

/** A prepared instance with the given layout. */
inline std::unique_ptr<TestedVantrel> preparedVantrel(bool unit, int inputs, double rate = 44100.0, int block = 512)
{
    auto v = std::make_unique<TestedVantrel>(unit);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(inputs));
    layout.outputBuses.add(juce::AudioChannelSet::stereo());
    if (! v->setBusesLayout(layout))
        return nullptr;
    v->setRateAndBufferSizeDetails(rate, block);
    v->prepareToPlay(rate, block);
    return v;
}
} // namespace zarqtest
