#include "StilmoMarkerFile.h"

namespace stilmoMarker
{
juce::File folderFor(const juce::File& loaded)
{
    // The outermost bundle on the path: a .vst3 holds its library in Contents/<arch>/.
    juce::File bundle;
    for (auto f = loaded; f.getFullPathName().isNotEmpty() && f != f.getParentDirectory(); f = f.getParentDirectory())
        if (f.hasFileExtension(".vst3") || f.hasFileExtension(".lv2"))
            bundle = f;
    return bundle != juce::File() ? bundle.getParentDirectory() : loaded.getParentDirectory();
}

bool isPresent()
{
    const auto loaded = juce::File::getSpecialLocation(juce::File::currentApplicationFile);
    return folderFor(loaded).getChildFile(fileName).existsAsFile();
}
} // namespace stilmoMarker
