#pragma once

#include <juce_core/juce_core.h>

/** Names of the mono files a multichannel take is split into. */
namespace SplitFileNames
{
/** Channels a take may have and still be split. */
constexpr int minChannels = 2;
constexpr int maxChannels = 64;

/** Name of channel `index` (0-based) of a take of `numChannels` channels: the speaker name of its
    layout ("L", "LFE"), or its 1-based number where the layout has no name for it. */
juce::String channelName(int numChannels, int index);

/** take.wav, channel i -> take.<channelName>.wav beside it. */
juce::File monoFileFor(const juce::File& take, int numChannels, int index);
} // namespace SplitFileNames
