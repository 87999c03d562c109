#pragma once

#include "VantrelMono.h"

#include "../HandTicked.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace zarqtest
{
/** The deliverable information of Zarq Vantrel Mono. */
inline DeliverableInfo vantrelMonoInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Vantrel Mono";
    info.code = fourCharCode("VanM");
    info.maxInputChannels = 1;
    info.format = DeliverableInfo::Format::audioUnit;
    return info;
}

/** A play head at a tempo the test sets, in 4/4. */
class MonoTempoPlayHead : public juce::AudioPlayHead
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

/** Vantrel mono with the engine state the tests look at. */
class TestedVantrelMono : public HandTicked<VantrelMono, 2000>
{
public:
    TestedVantrelMono() : HandTicked<VantrelMono, 2000>(vantrelMonoInfo()) {}
    ~TestedVantrelMono() override
    {
        stopBackgroundActivity();
        setPlayHead(nullptr);
    }

    using MyEffect::bypassed;
    using MyEffect::interpolationPosition;
    using MyEffect::syncControls;
    using VantrelMono::workingPresets;
};

/** A prepared instance with `inputs` -> `outputs` channels. */
inline std::unique_ptr<TestedVantrelMono> preparedVantrelMono(int inputs, int outputs, double rate = 44100.0,
                                                              int block = 512)
{
    auto v = std::make_unique<TestedVantrelMono>();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(inputs));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(outputs));
    if (! v->setBusesLayout(layout))
        return nullptr;
    v->setRateAndBufferSizeDetails(rate, block);
    v->prepareToPlay(rate, block);
    return v;
}
} // namespace zarqtest
