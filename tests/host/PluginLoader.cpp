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
    const auto bundle = pluginFolder().getChildFile("VST3").getChildFile(name + ".vst3");
    return load(std::make_unique<juce::VST3PluginFormat>(), bundle.getFullPathName(), rate, block);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2(const juce::String& uri, double rate, int block, Lv2Copies copies)
{
    if (copies == Lv2Copies::buildOnly)
    {
        const auto installed = juce::File("~/.lv2");
        for (const auto& bundle : pluginFolder().getChildFile("LV2").findChildFiles(juce::File::findDirectories, false))
            if (installed.getChildFile(bundle.getFileName()).exists())
            {
                std::cerr << "An installed copy of " << bundle.getFileName() << " in " << installed.getFullPathName()
                          << " would be loaded instead of the build's: run the tests with another HOME\n";
                return nullptr;
            }
    }

    // The build folder is not among the default LV2 locations; its bundles are added to them.
    auto format = std::make_unique<juce::LV2PluginFormat>();
    format->searchPathsForPlugins(juce::FileSearchPath(pluginFolder().getChildFile("LV2").getFullPathName()), true,
                                  false);
    return load(std::move(format), uri, rate, block);
}

juce::String lv2UriFor(const juce::String& productName)
{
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
