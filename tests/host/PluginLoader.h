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

/** Which copies of an LV2 bundle the host may take. JUCE's LV2 hosting reads the user's ~/.lv2
    before the build folder, and of two bundles of one plug-in takes the first. */
enum class Lv2Copies
{
    buildOnly,      ///< the build's: a bundle of the build's name in ~/.lv2 makes the load fail
    userCopiesFirst ///< as a host finds them, the user's installed copies first
};

/** Loads a built LV2 bundle by its URI, with the build folder on the LV2 search path. The test
    run gives the tests an empty HOME, so that nothing installed stands in for the build. */
std::unique_ptr<juce::AudioPluginInstance> loadLv2(const juce::String& uri, double rate = 48000.0, int block = 512,
                                                   Lv2Copies copies = Lv2Copies::buildOnly);

/** Instances of one built bundle, its format and description looked up once: a test that loads many
    instances of a bundle spares the lookup (JUCE's LV2 hosting reads every bundle's description
    for it). Message thread. */
class BundleInstances
{
public:
    /** The bundle of a product ("Zarq Tolvane Stereo"), VST3 or LV2 (the build's copy only). */
    BundleInstances(const juce::String& productName, bool lv2);

    /** A new instance at `rate` and `block`; null when the bundle was not found or refused. */
    std::unique_ptr<juce::AudioPluginInstance> create(double rate, int block);

private:
    juce::AudioPluginFormatManager manager;
    std::unique_ptr<juce::PluginDescription> description;
};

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
