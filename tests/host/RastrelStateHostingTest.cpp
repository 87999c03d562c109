// Saving and restoring the Rastrel deliverables the way a host does, through JUCE's hosting of the
// built VST3 bundles and the LV2 bundles by URI: the restored instance gives back the same state,
// parameter values and audio; a chunk of each build loads into the others; a refused state leaves
// the plug-in playing what it played.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include "RastrelParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using zarqtest::stateOf;
using zarqtest::vst3StateWithTruncatedChunk;

// Every block in these tests is kBlock frames at kRate, so block counts line up between instances;
// kEffectParameters is how many of the effect's own parameters are read, the length of the vectors
// valuesOf returns.
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kEffectParameters = RastrelParam::count;

using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

/** Offline, as in a bounce: a host write takes effect at the start of the next block. */
Plugin prepared(Plugin plugin)
{
    // Every loader passes its instance through here, so all tests run prepared this way.
    return zarqtest::preparedOffline(std::move(plugin), kRate, kBlock);
}

Plugin vst3(const char* product)
{
    return prepared(zarqtest::loadVst3(product, kRate, kBlock));
}

Plugin lv2(const char* product)
{
    // LV2 bundles are found by the URI derived from the product name, not by the bundle's name.
    return prepared(zarqtest::loadLv2(zarqtest::lv2UriFor(product), kRate, kBlock));
}


/** The effect's own parameters in index order, matched by name (LV2 sorts its ports). */
std::vector<juce::AudioProcessorParameter*> ownParameters(juce::AudioPluginInstance& plugin)
{
    // Entry i of the result is the parameter whose name matches entry i of
    // rastrelParameterTable(), so kChanges indices mean the same parameter in every format.
    return zarqtest::parametersByName(plugin, kEffectParameters,
                                      [](int i) { return juce::String(rastrelParameterTable()[i].name); });
}

std::vector<float> valuesOf(juce::AudioPluginInstance& plugin)
{
    std::vector<float> v;
    for (auto* p : ownParameters(plugin))
        v.push_back(p != nullptr ? p->getValue() : -1.0f);
    return v;
}

// Index into ownParameters with the normalised value written to it.
const std::pair<int, float> kChanges[] = {
    { 3, 0.7f },   // Mix
    { 5, 0.6f },   // Master Frequency
    { 8, 0.3f },   // Frequency 3
    { 14, 0.99f }, // Resonance 3
    { 17, 0.5f },  // Master Low-pass
    { 2, 0.3f },   // InterSpeed
    { 23, 1.0f },  // LoadSpeed
    { 48, 0.4f },  // Agitation 3 amplitude
};

std::vector<float> render(juce::AudioPluginInstance& plugin, int blocks, bool silent)
{
    std::vector<float> out;
    juce::MidiBuffer midi;
    const int channels = plugin.getMainBusNumOutputChannels();
    for (int block = 0; block < blocks; ++block)
    {
        juce::AudioBuffer<float> buffer(channels, kBlock);
        for (int i = 0; i < kBlock; ++i)
        {
            const int n = block * kBlock + i;
            // Only the first 4096 frames carry the sine: over 24 blocks of 512 (12288 frames) the
            // first 8 blocks are driven and the last 16 hear only the effect's tail. Channel 0
            // gets s and every other channel gets -0.5 times s, so the channels differ.
            const float s = (silent || n >= 4096) ? 0.0f : 0.5f * std::sin(0.031f * (float) n);
            for (int c = 0; c < channels; ++c)
                buffer.setSample(c, i, c == 0 ? s : -0.5f * s);
        }
        plugin.processBlock(buffer, midi);
        for (int c = 0; c < channels; ++c)
            out.insert(out.end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + kBlock);
    }
    return out;
}

void deliver(juce::AudioPluginInstance& plugin)
{
    // One silent block, so parameter writes take effect before anything is read or heard.
    render(plugin, 1, true);
}

void change(juce::AudioPluginInstance& plugin)
{
    for (const auto& [index, value] : kChanges)
        ownParameters(plugin)[(size_t) index]->setValue(value);
    deliver(plugin);
}

} // namespace

TEST(RastrelStateHosting, ARestoredInstanceGivesBackTheSameStateParametersAndSound)
{
    const std::pair<const char*, std::function<Plugin()>> formats[] = {
        { "VST3", [] { return vst3("Zarq Vrek Stereo"); } },
        { "LV2", [] { return lv2("Zarq Vrek Stereo"); } },
    };
    for (const auto& [name, load] : formats)
    {
        SCOPED_TRACE(name);
        auto saved = load();
        auto restored = load();
        // The untouched instance never receives the state, so the render it gives shows that the
        // changes are audible.
        auto untouched = load();
        ASSERT_NE(saved, nullptr);
        ASSERT_NE(restored, nullptr);
        ASSERT_NE(untouched, nullptr);
        change(*saved);
        const auto state = stateOf(*saved);

        restored->setStateInformation(state.getData(), (int) state.getSize());
        EXPECT_TRUE(stateOf(*restored) == state) << "the restored state differs from the saved one";
        // Saved processed one block inside change(); delivering one to each of the others leaves
        // all three the same number of blocks in before rendering.
        deliver(*restored);
        deliver(*untouched);
        EXPECT_EQ(valuesOf(*restored), valuesOf(*saved));
        for (const auto& [index, value] : kChanges)
            EXPECT_NEAR(valuesOf(*restored)[(size_t) index], value, 1e-6f) << index;

        const auto expected = render(*saved, 24, false);
        EXPECT_EQ(render(*restored, 24, false), expected);
        // Without this the equality above could hold even if the state carried nothing audible.
        EXPECT_NE(render(*untouched, 24, false), expected);
    }
}

TEST(RastrelStateHosting, AStateOfEachBuildLoadsIntoEachBuild)
{
    const char* const products[] = { "Zarq Rastrel", "Zarq Vrek Stereo", "Zarq Vrek" };
    // All nine writer-reader pairs, each build reading itself included.
    for (const char* writer : products)
        for (const char* reader : products)
        {
            auto source = vst3(writer);
            auto target = vst3(reader);
            ASSERT_NE(source, nullptr);
            ASSERT_NE(target, nullptr);
            change(*source);
            const auto state = stateOf(*source);
            target->setStateInformation(state.getData(), (int) state.getSize());
            deliver(*target);
            // Index 5 is Master Frequency, written as 0.6 by kChanges.
            EXPECT_NEAR(valuesOf(*target)[5], 0.6f, 1e-6f) << writer << " -> " << reader;
        }
}

TEST(RastrelStateHosting, ARefusedVst3StateLeavesThePluginPlayingWhatItPlayed)
{
    auto source = vst3("Zarq Vrek Stereo");
    auto target = vst3("Zarq Vrek Stereo");
    auto twin = vst3("Zarq Vrek Stereo");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(twin, nullptr);
    change(*source);
    for (auto* plugin : { target.get(), twin.get() })
    {
        // Target and twin get the same write, so the twin shows what the target should keep
        // playing.
        ownParameters(*plugin)[12]->setValue(0.3f);
        deliver(*plugin);
    }
    const auto targetState = stateOf(*target);
    const auto targetValues = valuesOf(*target);

    const auto broken = vst3StateWithTruncatedChunk(stateOf(*source));
    // An empty buffer would not test refusal of a chunk.
    ASSERT_GT(broken.getSize(), 0u);
    target->setStateInformation(broken.getData(), (int) broken.getSize());
    // Both get one block so they stay the same number of blocks in before the final render
    // compares them.
    deliver(*target);
    deliver(*twin);
    EXPECT_TRUE(stateOf(*target) == targetState);
    EXPECT_EQ(valuesOf(*target), targetValues);
    EXPECT_EQ(render(*target, 16, false), render(*twin, 16, false));
}
