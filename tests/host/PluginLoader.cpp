/*
 * Loads the build's own plug-in bundles through JUCE's hosting: a VST3 by its bundle path under
 * pluginFolder(), an LV2 by URI through an LV2 format that has also searched the build's LV2
 * folder. Both paths ask the format for the bundle's descriptions, take the first one and create
 * an instance through a format manager; each failure is written to std::cerr and gives null.
 * BundleInstances splits this in two, doing the lookup once in its constructor and keeping the
 * manager and description for each later create().
 */
#include "PluginLoader.h"

#include <iostream>

namespace zarqtest
{
juce::File pluginFolder()
{
    return juce::File(ZARQ_PLUGIN_DIR);
}

namespace
{
juce::File vst3BundleOf(const juce::String& name)
{
    return pluginFolder().getChildFile("VST3").getChildFile(name + ".vst3");
}

/** False, with the reason on the error stream, when JUCE's LV2 hosting would take an installed copy
    of one of the build's bundles instead of the build's own. */
bool onlyBuildLv2BundlesVisible()
{
    const auto installed = juce::File("~/.lv2");
    // Only the top level of the build's LV2 folder is listed, and only folders; the first bundle
    // whose name also exists in the user's folder ends the check with false.
    for (const auto& bundle : pluginFolder().getChildFile("LV2").findChildFiles(juce::File::findDirectories, false))
        if (installed.getChildFile(bundle.getFileName()).exists())
        {
            std::cerr << "An installed copy of " << bundle.getFileName() << " in " << installed.getFullPathName()
                      << " would be loaded instead of the build's: run the tests with another HOME\n";
            return false;
        }
    return true;
}

/** JUCE's LV2 format, with the build folder added to the default LV2 locations. */
std::unique_ptr<juce::AudioPluginFormat> lv2FormatSeeingTheBuild()
{
    auto format = std::make_unique<juce::LV2PluginFormat>();
    // The search is recursive and refuses plug-ins that need asynchronous instantiation; its
    // returned list is dropped, since the call matters for the format it leaves able to find the
    // build's bundles.
    format->searchPathsForPlugins(juce::FileSearchPath(pluginFolder().getChildFile("LV2").getFullPathName()), true,
                                  false);
    return format;
}

std::unique_ptr<juce::AudioPluginInstance> load(std::unique_ptr<juce::AudioPluginFormat> format,
                                                const juce::String& identifier, double rate, int block)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile(found, identifier);
    if (found.isEmpty())
    {
        std::cerr << "No plug-in found for " << identifier << "\n";
        return nullptr;
    }

    juce::AudioPluginFormatManager manager;
    // The manager takes ownership of the format here, after the lookup that still needed it;
    // found[0] stays owned by `found` until the function returns.
    manager.addFormat(format.release());
    juce::String error;
    auto instance = manager.createPluginInstance(*found[0], rate, block, error);
    if (instance == nullptr)
        std::cerr << "Loading " << identifier << " failed: " << error << "\n";
    return instance;
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadVst3(const juce::String& name, double rate, int block)
{
    return load(std::make_unique<juce::VST3PluginFormat>(), vst3BundleOf(name).getFullPathName(), rate, block);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2(const juce::String& uri, double rate, int block, Lv2Copies copies)
{
    if (copies == Lv2Copies::buildOnly && ! onlyBuildLv2BundlesVisible())
        return nullptr;
    // The build folder is not among the default LV2 locations; its bundles are added to them.
    return load(lv2FormatSeeingTheBuild(), uri, rate, block);
}

BundleInstances::BundleInstances(const juce::String& productName, bool lv2)
{
    if (lv2 && ! onlyBuildLv2BundlesVisible())
        return;
    auto format = lv2 ? lv2FormatSeeingTheBuild() : std::make_unique<juce::VST3PluginFormat>();
    const auto identifier = lv2 ? lv2UriFor(productName) : vst3BundleOf(productName).getFullPathName();
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile(found, identifier);
    if (found.isEmpty())
    {
        std::cerr << "No plug-in found for " << identifier << "\n";
        return;
    }
    // A copy, since `found` owns its descriptions and is destroyed at the end of the constructor;
    // on each early return above, description stays null and create() gives null.
    description = std::make_unique<juce::PluginDescription>(*found[0]);
    manager.addFormat(format.release());
}

std::unique_ptr<juce::AudioPluginInstance> BundleInstances::create(double rate, int block)
{
    if (description == nullptr)
        return nullptr;
    juce::String error;
    auto instance = manager.createPluginInstance(*description, rate, block, error);
    if (instance == nullptr)
        std::cerr << "Loading " << description->name << " failed: " << error << "\n";
    return instance;
}

juce::String lv2UriFor(const juce::String& productName)
{
    // "Zarq Tolvane Stereo" lowers to "zarq tolvane stereo" and loses everything up to "zarq ",
    // leaving "tolvane stereo"; the loop then turns each run of other characters into a single
    // dash, giving "tolvane-stereo".
    auto slug = productName.toLowerCase().fromFirstOccurrenceOf("zarq ", false, false);
    juce::String cleaned;
    bool dash = false;
    for (auto c : slug)
    {
        if (juce::CharacterFunctions::isLetterOrDigit(c))
        {
            cleaned << juce::String::charToString(c);
            dash = false;
        }
        else if (! dash)
        {
            cleaned << "-";
            dash = true;
        }
    }
    return "https://zarq-tools.invalid/lv2/" + cleaned;
}
} // namespace zarqtest
