#pragma once

#include <juce_core/juce_core.h>

/** How a click in a channel list changes the set of active channels, apart from any device.
    Channels are bit indices of `active`. */
namespace ChannelSelectorRules
{
/** Flips one channel: an active one goes off only while more than `minCount` are active; an
    inactive one comes on, and when `maxCount` are already active one goes off first (the
    lowest when `channel` lies above it, else the highest). Returns false when refused. */
bool flip(juce::BigInteger& active, int channel, int minCount, int maxCount);

/** The rows a Shift-click on `channel` switches on, in order, given the channels active at the
    click: none when it is active; upwards when no channel from 0 to it is active, downwards
    (never below channel 1) otherwise; at most `maxCount` rows, stopping before the first
    channel active at the click and at the list's end (`numChannels`). */
juce::Array<int> shiftWalk(const juce::BigInteger& activeAtClick, int channel, int numChannels,
                           int maxCount);
} // namespace ChannelSelectorRules
