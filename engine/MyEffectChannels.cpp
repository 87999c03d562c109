#include "MyEffect.h"

#include "SpeakerSlotMap.h"

juce::AudioProcessor::BusesProperties MyEffect::oneOrTwoInputBuses(const DeliverableInfo& info)
{
    const auto in = info.maxInputChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    return juce::AudioProcessor::BusesProperties()
        .withInput("Input", in, true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true);
}

bool MyEffect::isOneOrTwoInputLayout(const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    if (in.isDisabled() || out.isDisabled())
        return false;

    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    if (deliverable.maxInputChannels == 1)
        return in == mono && (out == mono || out == stereo);
    return in == stereo && out == stereo;
}

void MyEffect::takeMainBusChannelCounts()
{
    numInputChannels = getBus(true, 0) != nullptr ? getChannelCountOfBus(true, 0) : 0;
    numOutputChannels = getBus(false, 0) != nullptr ? getChannelCountOfBus(false, 0) : 0;
}

bool MyEffect::supportMultichannel()
{
    // Only these hosts are known to offer the effects up to eight outputs.
    const int host = getHostType();
    return host == 22 || host == 51;
}

void MyEffect::allocateSurroundOut(juce::AudioBuffer<float>& buffer)
{
    using Layout = SpeakerSlotMap::Layout;

    // The layout queries are virtual: an effect may answer them differently from the counts.
    const Layout layout = isOut8()        ? Layout::out8
                          : isOut5p1()    ? Layout::out5p1
                          : isOut5()      ? Layout::out5
                          : isOutQuad()   ? Layout::quad
                          : isOutStereo() ? Layout::stereo
                                          : Layout::other;

    // A slot whose channel the buffer lacks (e.g. no output bus, so no channel 0) gets null
    // rather than a pointer read past the buffer's channel list.
    const int available = buffer.getNumChannels();
    const auto row = SpeakerSlotMap::channelsForSlots(layout, deliverable.format);

    for (size_t slot = 0; slot < row.size(); ++slot)
    {
        const int channel = row[slot];
        // A slot the layout leaves out must not keep a channel of an earlier, wider buffer.
        if (channel == SpeakerSlotMap::unused)
        {
            surroundOut[slot] = nullptr;
            continue;
        }

        surroundOut[slot] = channel < available ? buffer.getWritePointer(channel) : nullptr;
    }
}
