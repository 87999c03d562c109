/*
 * Checks the small test effect as a host sees it through the built VST3 and LV2 bundles. It
 * expects eight parameters of its own in a fixed order once the wrapper's parameters are skipped,
 * the gain's text and value round trip, and an impulse passing at unity through one long block.
 */
#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

namespace
{
using zarqtest::isWrapperParameter;

const char* const testEffectNames[] = { "Gain",      "Delay",     "Preset",    "SuperSlider",
                                        "InterSpeed", "LoadSpeed", "Agitation", "Agit Speed 1" };

void expectTestEffectParameters(juce::AudioPluginInstance& plugin)
{
    int own = 0;
    for (auto* p : plugin.getParameters())
    {
        if (isWrapperParameter(p))
            continue;
        // Stops before reading past the eight names when the plug-in shows more of its own
        // parameters.
        ASSERT_LT(own, 8);
        EXPECT_EQ(p->getName(64), testEffectNames[own]);
        ++own;
    }
    EXPECT_EQ(own, 8);
}
} // namespace

TEST(DeliverableHosting, TheTestEffectLoadsAsVst3WithItsOwnParameters)
{
    auto plugin = zarqtest::loadVst3("Zarq Test Effect");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "Zarq Test Effect");
    expectTestEffectParameters(*plugin);

    auto* gain = plugin->getParameters()[0];
    EXPECT_FALSE(gain->isAutomatable());
    EXPECT_EQ(gain->getText(0.5f, 64), "50.0 %");
    gain->setValue(0.25f);
    EXPECT_NEAR(gain->getValue(), 0.25f, 1e-6f);
}

TEST(DeliverableHosting, TheTestEffectProcessesAudioThroughTheVst3Adapter)
{
    // 2500 frames make two 1024-frame slices and one of 452; the impulse at frame 2400 lies in
    // that last, shorter slice.
    auto plugin = zarqtest::loadVst3("Zarq Test Effect", 48000.0, 2500);
    ASSERT_NE(plugin, nullptr);
    plugin->prepareToPlay(48000.0, 2500);

    juce::AudioBuffer<float> buffer(2, 2500);
    buffer.clear();
    buffer.setSample(0, 2400, 1.0f);
    juce::MidiBuffer midi;
    plugin->processBlock(buffer, midi);

    // Default gain 0.5 maps to unity in the test effect, across every 1024-frame slice.
    EXPECT_FLOAT_EQ(buffer.getSample(0, 2400), 1.0f);
    plugin->releaseResources();
}

TEST(DeliverableHosting, TheTestEffectLoadsAsLv2ByItsUri)
{
    auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor("Zarq Test Effect"));
    ASSERT_NE(plugin, nullptr);
    expectTestEffectParameters(*plugin);
}
