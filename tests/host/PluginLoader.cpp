#include "PluginLoader.h"

#include <cstdlib>

namespace zarqtest
{
juce::File pluginFolder()
{
    return juce::File(ZARQ_PLUGIN_DIR);
}

namespace
{
std::unique_ptr<juce::AudioPluginInstance> load(juce::AudioPluginFormat& format, const juce::String& identifier,
                                                double rate, int block)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, identifier);
    if (found.isEmpty())
        return nullptr;

    juce::AudioPluginFormatManager manager;
    manager.addFormat(&format);
    juce::String error;
    auto instance = manager.createPluginInstance(*found[0], rate, block, error);
    manager.removeFormat(0); // the caller owns the format
    return instance;
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadVst3(const juce::String& name, double rate, int block)
{
    static juce::VST3PluginFormat format;
    const auto bundle = pluginFolder().getChildFile("VST3").getChildFile(name + ".vst3");
    return load(format, bundle.getFullPathName(), rate, block);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2(const juce::String& uri, double rate, int block)
{
    // The hosting world is created with the format, so the search path must be set first.
    static const bool pathSet = [] {
        setenv("LV2_PATH", pluginFolder().getChildFile("LV2").getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    juce::ignoreUnused(pathSet);
    static juce::LV2PluginFormat format;
    return load(format, uri, rate, block);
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
