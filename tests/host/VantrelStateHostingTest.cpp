// Saving and restoring the two Vantrel builds the way a host does: a restored instance gives back
// the state it was restored from, plays the same, reads the other build's state, and a state it
// refuses leaves it as it was.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using zarqtest::effectParameters;
using zarqtest::stateOf;

// One rate and block for every instance, so rendered outputs compare sample for sample.
const juce::String kUnit = "Zarq Vantrel";
const juce::String kStereo = "Zarq Vantrel Stereo";
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

// Normalised values in parameter order; two instances match only if every value is bitwise equal
// under ==.
std::vector<float> valuesOf(juce::AudioPluginInstance& plugin)
{
    std::vector<float> v;
    for (auto* p : effectParameters(plugin))
        v.push_back(p->getValue());
    return v;
}

Plugin prepared(const juce::String& product)
{
    return zarqtest::preparedOffline(zarqtest::loadVst3(product, kRate, kBlock), kRate, kBlock);
}

// Input depends only on the frame counted from the start of the call, so two calls with the same
// block count feed identical audio; the output holds, per block, the left samples then the right.
std::vector<float> render(juce::AudioPluginInstance& plugin, int blocks)
{
    std::vector<float> out;
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        juce::AudioBuffer<float> buffer(2, kBlock);
        for (int i = 0; i < kBlock; ++i)
        {
            const float x = (float) (b * kBlock + i);
            buffer.setSample(0, i, 0.5f * std::sin(0.031f * x));
            buffer.setSample(1, i, 0.25f * std::sin(0.173f * x));
        }
        plugin.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.insert(out.end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + kBlock);
    }
    return out;
}

/** Moves parameters over the signal path and the program, then lets a block take them. */
void change(juce::AudioPluginInstance& plugin)
{
    auto params = effectParameters(plugin);
    const std::pair<int, float> changes[] = { { 3, 0.7f }, { 4, 0.8f }, { 6, 0.9f }, { 8, 0.4f }, { 9, 0.3f },
                                              { 10, 0.35f }, { 12, 0.2f }, { 13, 0.9f }, { 14, 1.0f } };
    for (auto [i, v] : changes)
        params[(size_t) i]->setValueNotifyingHost(v);
    render(plugin, 1);
}
} // namespace

TEST(VantrelStateHosting, ARestoredInstanceGivesBackItsStateShowsTheSameValuesAndPlaysTheSame)
{
    for (const auto& product : { kUnit, kStereo })
    {
        auto source = prepared(product);
        ASSERT_NE(source, nullptr);
        change(*source);
        const auto saved = stateOf(*source);

        auto restored = prepared(product);
        ASSERT_NE(restored, nullptr);
        restored->setStateInformation(saved.getData(), (int) saved.getSize());
        render(*restored, 1);
        // The restored instance's saved state must match the original byte for byte, after one
        // block has run.
        EXPECT_EQ(stateOf(*restored), saved) << product;
        EXPECT_EQ(valuesOf(*restored), valuesOf(*source)) << product;

        // Both start from the same history: a fresh restore of the same state.
        auto a = prepared(product);
        auto b = prepared(product);
        a->setStateInformation(saved.getData(), (int) saved.getSize());
        b->setStateInformation(saved.getData(), (int) saved.getSize());
        // Two hundred blocks, about 2.1 s, must match exactly; any hidden state the restore leaves
        // out, or any randomness, would show here.
        EXPECT_EQ(render(*a, 200), render(*b, 200)) << product;
    }
}

TEST(VantrelStateHosting, EachBuildReadsTheOtherBuildsState)
{
    // Both directions: the unit build's state read by the stereo build, then the reverse.
    for (const auto& [writer, reader] : { std::pair { kUnit, kStereo }, std::pair { kStereo, kUnit } })
    {
        auto source = prepared(writer);
        ASSERT_NE(source, nullptr);
        change(*source);
        const auto saved = stateOf(*source);
        auto other = prepared(reader);
        ASSERT_NE(other, nullptr);
        other->setStateInformation(saved.getData(), (int) saved.getSize());
        render(*other, 1);
        // Parameter values must carry over across builds; the saved bytes are not compared, as the
        // builds may write their states differently.
        EXPECT_EQ(valuesOf(*other), valuesOf(*source)) << writer << " -> " << reader;
    }
}

TEST(VantrelStateHosting, ARefusedStateLeavesTheInstanceAsItWas)
{
    auto plugin = prepared(kStereo);
    ASSERT_NE(plugin, nullptr);
    change(*plugin);
    const auto held = stateOf(*plugin);
    const auto values = valuesOf(*plugin);

    // Thirty-five characters plus the terminating zero.
    const juce::MemoryBlock garbage("not a state at all, just some bytes", 36);
    plugin->setStateInformation(garbage.getData(), (int) garbage.getSize());
    // The first half of a valid state must be refused too, with nothing of it applied.
    juce::MemoryBlock truncated(held.getData(), held.getSize() / 2);
    plugin->setStateInformation(truncated.getData(), (int) truncated.getSize());
    // A block runs before the checks, so a change taken only by processing would still show in the
    // values and the state.
    render(*plugin, 1);
    EXPECT_EQ(valuesOf(*plugin), values);
    EXPECT_EQ(stateOf(*plugin), held);
}
