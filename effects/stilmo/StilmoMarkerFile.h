#pragma once

#include <juce_core/juce_core.h>

/**
    The marker file that asks for the large capture: "theBigStilmoFile.txt" in the folder that
    holds the plug-in. On Linux the loaded file is the library inside a .vst3 or .lv2 bundle, so
    the folder is the one beside the bundle; a library outside any bundle looks in its own folder.
*/
namespace stilmoMarker
{
constexpr const char* fileName = "theBigStilmoFile.txt";

/** The folder the marker is looked for in, for the loaded file `loaded`. */
juce::File folderFor(const juce::File& loaded);

/** Whether the marker file lies beside the plug-in this code was loaded from. */
bool isPresent();
} // namespace stilmoMarker
