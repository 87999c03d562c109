/*
 * Helpers for host-side tests of loaded plug-ins: picking out an effect's parameters by skipping
 * the wrapper's own or by matching names, building single-bus layouts, preparing an instance for
 * offline rendering, capturing and cutting down host state, and writing random parameter values
 * from a background thread. The free functions share no state. RandomParameterWriter owns its
 * thread from construction until stop() or destruction, and other threads can read its writes
 * counter while it runs.
 */
#include "HostTestSupport.h"

#include <random>

namespace zarqtest
{
bool isWrapperParameter(const juce::AudioProcessorParameter* p)
{
    const auto name = p->getName(64);
    // Case is ignored for bypass and program but not for the MIDI CC prefix; any parameter whose
    // name contains either word counts as the wrapper's.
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
    // Slots start null, so a name no parameter carries stays null; when two parameters share a
    // name, the later one in the plug-in's list wins.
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
    // Integer halving: a 7-byte chunk keeps 3 bytes, and an empty chunk stays empty but is still
    // re-encoded into the element.
    chunk.setSize(chunk.getSize() / 2);
    component->deleteAllTextElements();
    component->addTextElement(chunk.toBase64Encoding());
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary(*xml, out);
    return out;
}

RandomParameterWriter::RandomParameterWriter(std::vector<juce::AudioProcessorParameter*> params, RandomWrites how)
{
    thread = std::thread([this, params = std::move(params), how] {
        std::minstd_rand random(how.seed);
        // Bounds are inclusive, so firstIndex 1 with count 36 draws indices 1 to 35; count must
        // exceed firstIndex and not exceed params' size.
        std::uniform_int_distribution<int> index(how.firstIndex, how.count - 1);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        // The flag is checked before each write, so after stop() only the write already under way
        // completes.
        for (long k = 0; (how.maxWrites < 0 || k < how.maxWrites) && ! stopRequested; ++k)
        {
            params[(size_t) index(random)]->setValue(value(random));
            ++writes;
            if (how.yieldBetweenWrites)
                std::this_thread::yield();
        }
    });
}

// Stopping first means the std::thread is never destroyed while joinable, which would call
// std::terminate.
RandomParameterWriter::~RandomParameterWriter() { stop(); }

void RandomParameterWriter::stop()
{
    stopRequested = true;
    // A second call finds the thread already joined and does nothing.
    if (thread.joinable())
        thread.join();
}
} // namespace zarqtest
