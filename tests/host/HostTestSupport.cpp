#include "HostTestSupport.h"

namespace zarqtest
{
bool isWrapperParameter(const juce::AudioProcessorParameter* p)
{
    const auto name = p->getName(64);
    return name.containsIgnoreCase("bypass") || name.containsIgnoreCase("program") || name.startsWith("MIDI CC");
}

std::vector<juce::AudioProcessorParameter*> effectParameters(juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> own;
    for (auto* p : plugin.getParameters())
        if (! isWrapperParameter(p))
            own.push_back(p);
    return own;
}

std::vector<juce::AudioProcessorParameter*> parametersByName(juce::AudioPluginInstance& plugin, int count,
                                                             const std::function<juce::String(int)>& nameOf)
{
    std::vector<juce::AudioProcessorParameter*> own((size_t) count, nullptr);
    for (auto* p : plugin.getParameters())
        for (int i = 0; i < count; ++i)
            if (p->getName(64) == nameOf(i))
                own[(size_t) i] = p;
    return own;
}

juce::AudioProcessor::BusesLayout layoutOf(int in, int out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(in));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(out));
    return layout;
}

std::unique_ptr<juce::AudioPluginInstance> preparedOffline(std::unique_ptr<juce::AudioPluginInstance> plugin,
                                                           double rate, int block)
{
    if (plugin != nullptr)
    {
        plugin->setNonRealtime(true);
        plugin->prepareToPlay(rate, block);
    }
    return plugin;
}

juce::MemoryBlock stateOf(juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation(state);
    return state;
}

juce::MemoryBlock vst3StateWithTruncatedChunk(const juce::MemoryBlock& hostState)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int) hostState.getSize());
    if (xml == nullptr)
        return {};
    auto* component = xml->getChildByName("IComponent");
    if (component == nullptr)
        return {};
    juce::MemoryBlock chunk;
    chunk.fromBase64Encoding(component->getAllSubText());
    chunk.setSize(chunk.getSize() / 2);
    component->deleteAllTextElements();
    component->addTextElement(chunk.toBase64Encoding());
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary(*xml, out);
    return out;
}
} // namespace zarqtest
