#pragma once

#include "Stilmo.h"

#include "../HandTicked.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>

namespace zarqtest
{
/** The deliverable information of Zarq Stilmo (`mono` true, one input channel) or Zarq Stilmo
    Stereo. */
inline DeliverableInfo stilmoInfo(bool mono)
{
    DeliverableInfo info;
    info.name = mono ? "Zarq Stilmo" : "Zarq Stilmo Stereo";
    info.code = fourCharCode(mono ? "ZQSm" : "ZSms");
    info.format = DeliverableInfo::Format::vst;
    info.maxInputChannels = mono ? 1 : 2;
    return info;
}

/** Stilmo with the engine state the tests look at, on a clock the test moves. */
class TestedStilmo : public HandTicked<Stilmo, 2000>
{
public:
    explicit TestedStilmo(bool mono = false) : HandTicked<Stilmo, 2000>(stilmoInfo(mono)) { setAudioRandomSeed(5); }
    ~TestedStilmo() override { stopBackgroundActivity(); }

    using MyEffect::interpolationPosition;
    using Stilmo::controls;
    using Stilmo::interpolationStart;
    using Stilmo::interpolationTarget;
    using Stilmo::workingPresets;
};

/** A prepared instance with the given layout; null when the build refuses it. */
inline std::unique_ptr<TestedStilmo> preparedStilmo(bool mono, int inputs, int outputs, double rate = 44100.0,
                                                    int block = 512)
{
    auto s = std::make_unique<TestedStilmo>(mono);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(inputs));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(outputs));
    if (! s->setBusesLayout(layout))
        return nullptr;
    s->setRateAndBufferSizeDetails(rate, block);
    s->prepareToPlay(rate, block);
    return s;
}

/** A 220 Hz sine at 0.5 (left) and a 330 Hz one (right), block after block. */
struct StilmoSine
{
    double position = 0.0;
    double rate = 44100.0;

    void fill(juce::AudioBuffer<float>& buffer)
    {
        const double tau = 2.0 * juce::MathConstants<double>::pi;
        for (int i = 0; i < buffer.getNumSamples(); ++i, position += 1.0)
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.setSample(c, i, 0.5f * (float) std::sin(tau * (c == 0 ? 220.0 : 330.0) * position / rate));
    }
};

/** Runs `blocks` blocks of `signal` through `s`; returns the last block. */
inline juce::AudioBuffer<float> runStilmo(Stilmo& s, StilmoSine& signal, int blocks, int channels = 2,
                                          int length = 512)
{
    juce::AudioBuffer<float> buffer(channels, length);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        signal.fill(buffer);
        s.processBlock(buffer, midi);
    }
    return buffer;
}

/** An instance prepared at `rate` that recorded a while and then held its capture (past the
    1000-sample fades). */
inline std::unique_ptr<TestedStilmo> heldStilmo(bool mono = false, double rate = 44100.0)
{
    auto s = preparedStilmo(mono, mono ? 1 : 2, 2, rate);
    StilmoSine signal { 0.0, rate };
    runStilmo(*s, signal, 40);
    s->setParameterNotifyingHost(StilmoParam::hold, 1.0f);
    runStilmo(*s, signal, 8);
    return s;
}
} // namespace zarqtest
