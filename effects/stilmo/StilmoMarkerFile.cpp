#include "StilmoMarkerFile.h"

namespace stilmoMarker
{
juce::File folderFor(const juce::File& loaded)
{
    // The nearest bundle around the library (a .vst3 holds it in Contents/<arch>/); folders
    // further up may carry the same extensions (~/.lv2).
    for (auto f = loaded.getParentDirectory(); f.getFullPathName().isNotEmpty() && f != f.getParentDirectory();
         f = f.getParentDirectory())
        if (f.hasFileExtension(".vst3") || f.hasFileExtension(".lv2"))
            return f.getParentDirectory();
    return loaded.getParentDirectory();
}

bool isPresent()
{
    const auto loaded = juce::File::getSpecialLocation(juce::File::currentApplicationFile);
    return folderFor(loaded).getChildFile(fileName).existsAsFile();
}
} // namespace stilmoMarker
