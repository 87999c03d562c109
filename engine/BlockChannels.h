#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

/** Audio thread: whether an effect with `inputs` input and `outputs` output channels can run the
    block. Not for a block without frames; not for one without an input or an output channel,
    which is then cleared (silence rather than whatever the host left in it). */
inline bool blockCanRun(juce::AudioBuffer<float>& buffer, int inputs, int outputs) noexcept
{
    if (buffer.getNumSamples() <= 0)
        return false;
    if (std::min(inputs, buffer.getNumChannels()) < 1 || outputs < 1)
    {
        buffer.clear();
        return false;
    }
    return true;
}

/** Whether the block brings a second input channel for an effect with `inputs` input channels. */
inline bool blockHasTwoInputs(const juce::AudioBuffer<float>& buffer, int inputs) noexcept
{
    return inputs == 2 && buffer.getNumChannels() >= 2;
}
