#pragma once

#include "Kaleida.h"

#include "../HandTicked.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace zarqtest
{
/** The deliverable information of Zarq Kaleida (`mono` true, one input channel) or Zarq Kaleida
    Stereo. */
inline DeliverableInfo kaleidaInfo(bool mono)
{
    DeliverableInfo info;
    info.name = mono ? "Zarq Kaleida" : "Zarq Kaleida Stereo";
    info.code = fourCharCode(mono ? "ZQKL" : "ZKLS");
    info.format = DeliverableInfo::Format::vst;
    info.maxInputChannels = mono ? 1 : 2;
    return info;
}

/** Kaleida with the engine state the tests look at, on a clock the test moves. */
class TestedKaleida : public HandTicked<Kaleida, 2000>
{
public:
    explicit TestedKaleida(bool mono = false) : HandTicked<Kaleida, 2000>(kaleidaInfo(mono)) { setAudioRandomSeed(5); }
    ~TestedKaleida() override { stopBackgroundActivity(); }

    using MyEffect::bypassed;
    using MyEffect::interpolationPosition;
    using MyEffect::syncControls;
    using Kaleida::workingPresets;
};

/** A prepared instance with the given layout; null when the build refuses it. */
inline std::unique_ptr<TestedKaleida> preparedKaleida(bool mono, int inputs, int outputs, double rate = 44100.0,
                                                      int block = 512)
{
    auto k = std::make_unique<TestedKaleida>(mono);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(inputs));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(outputs));
    if (! k->setBusesLayout(layout))
        return nullptr;
    k->setRateAndBufferSizeDetails(rate, block);
    k->prepareToPlay(rate, block);
    return k;
}

/** Runs `blocks` blocks of a 220 Hz sine at 0.5 through `k`; returns the last block. */
inline juce::AudioBuffer<float> runSine(Kaleida& k, int blocks, int channels = 2, int length = 512,
                                        double rate = 44100.0)
{
    juce::AudioBuffer<float> buffer(channels, length);
    juce::MidiBuffer midi;
    double phase = 0.0;
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < length; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / rate)
            for (int c = 0; c < channels; ++c)
                buffer.setSample(c, i, 0.5f * (float) std::sin(phase));
        k.processBlock(buffer, midi);
    }
    return buffer;
}
} // namespace zarqtest
