/*
 * Pure bit-set rules for a channel list, applied by the list box to a copy of the device setup
 * before it is written back.
 */
#include "ChannelSelectorRules.h"

namespace ChannelSelectorRules
{
bool flip(juce::BigInteger& active, int channel, int minCount, int maxCount)
{
    if (active[channel])
    {
        if (active.countNumberOfSetBits() <= minCount)
            return false;
        active.clearBit(channel);
        return true;
    }
    if (active.countNumberOfSetBits() >= maxCount)
    {
        const int lowest = active.findNextSetBit(0);
        const int highest = active.getHighestBit();
        // Example: active {2,3,4}, max 3: clicking 6 clears the lowest, 2, giving {3,4,6};
        // clicking 0 clears the highest, 4, giving {0,2,3}.
        active.clearBit(channel > lowest ? lowest : highest);
    }
    active.setBit(channel);
    return true;
}

juce::Array<int> shiftWalk(const juce::BigInteger& activeAtClick, int channel, int numChannels, int maxCount)
{
    juce::Array<int> rows;
    if (activeAtClick[channel])
        return rows;
    const bool noneBelow = activeAtClick.findNextSetBit(0) < 0 || activeAtClick.findNextSetBit(0) > channel;
    const int direction = noneBelow ? 1 : -1;
    for (int i = 0, row = channel; i < maxCount; ++i, row += direction)
    {
        if (row >= numChannels || (direction < 0 && row < 1) || activeAtClick[row])
            break;
        rows.add(row);
    }
    return rows;
}
} // namespace ChannelSelectorRules
