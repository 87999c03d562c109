#include "SplitFileNames.h"

namespace
{
const char* const theStereoExtension[] = { "L", "R" };
const char* const theQuadExtension[] = { "L", "R", "Ls", "Rs" };
const char* const the50Extension[] = { "L", "R", "Ls", "Rs", "C" };
const char* const the51Extension[] = { "L", "R", "C", "LFE", "Ls", "Rs" };

struct NameTable
{
    const char* const* names;
    int size;
};

/** The numbered tables ("1" to "8", "1" to "32") are the channel numbers themselves, so they
    need no storage: a null table means "use the number". */
NameTable tableFor(int numChannels)
{
    switch (numChannels)
    {
        case 2:
        case 3: return { theStereoExtension, 2 };
        case 4: return { theQuadExtension, 4 };
        case 5: return { the50Extension, 5 };
        case 6: return { the51Extension, 6 };
        default: return { nullptr, 0 };
    }
}
} // namespace

namespace SplitFileNames
{
juce::String channelName(int numChannels, int index)
{
    const auto table = tableFor(numChannels);
    if (index >= 0 && index < table.size)
        return table.names[index];
    return juce::String(index + 1);
}

juce::File monoFileFor(const juce::File& take, int numChannels, int index)
{
    return take.getSiblingFile(take.getFileNameWithoutExtension() + "." + channelName(numChannels, index) + ".wav");
}
} // namespace SplitFileNames
