#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace zarqtest
{
/** The folder where the build puts the plug-in bundles (VST3/ and LV2/ below it). */
juce::File pluginFolder();

/** Loads a built VST3 bundle by display name ("Zarq Test Effect") through JUCE's hosting. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3(const juce::String& name, double rate = 48000.0, int block = 512);

/** Loads a built LV2 bundle by its URI, with the build folder on the LV2 search path. */
std::unique_ptr<juce::AudioPluginInstance> loadLv2(const juce::String& uri, double rate = 48000.0, int block = 512);

/** The LV2 URI the deliverable helper gives a product ("Zarq Tolvane Stereo" -> ".../tolvane-stereo"). */
juce::String lv2UriFor(const juce::String& productName);

/** One built bundle of a product, named for failure messages ("Zarq Vrek Stereo LV2"), and how to
    load it. */
struct PluginBuild
{
    const char* what;
    std::function<std::unique_ptr<juce::AudioPluginInstance>()> load;
};
} // namespace zarqtest
