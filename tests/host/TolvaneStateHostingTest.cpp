// Saving and restoring Zarq Tolvane Stereo the way a host does, through JUCE's hosting of the
// built VST3 bundle and of the LV2 bundle by its URI: the restored instance gives back the very
// state it was restored from, shows the same parameter values and renders the same audio, and a
// state it refuses leaves it playing what it played.

#include "HostTestSupport.h"
#include "PluginLoader.h"

#include "TolvaneParameters.h"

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

constexpr const char* kName = "Zarq Tolvane Stereo";
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kEffectParameters = 51;

using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

struct Format
{
    const char* name;
    std::function<Plugin()> load;
};

std::vector<Format> formats()
{
    return {
        { "VST3", [] { return zarqtest::loadVst3(kName, kRate, kBlock); } },
        { "LV2", [] { return zarqtest::loadLv2(zarqtest::lv2UriFor(kName), kRate, kBlock); } },
    };
}

/** The effect's own parameters in index order. They are matched by name: a format may list
    them in another order (LV2 sorts its ports by identifier), and adds parameters of its own. */
std::vector<juce::AudioProcessorParameter*> ownParameters(juce::AudioPluginInstance& plugin)
{
    return zarqtest::parametersByName(plugin, kEffectParameters,
                                      [](int i) { return juce::String(getTolvaneParameterInfo(i).name); });
}

bool allFound(juce::AudioPluginInstance& plugin)
{
    const auto own = ownParameters(plugin);
    return std::find(own.begin(), own.end(), nullptr) == own.end();
}

std::vector<float> valuesOf(juce::AudioPluginInstance& plugin)
{
    std::vector<float> v;
    for (auto* p : ownParameters(plugin))
        v.push_back(p->getValue());
    return v;
}

/** Rendering offline, as in a bounce: a host write then takes effect at the start of the next
    block (in real time it waits for the engine timer), so the instances compared reach their
    renders with the same history. */
Plugin prepared(const Format& format)
{
    return zarqtest::preparedOffline(format.load(), kRate, kBlock);
}

/** Parameter index and normalised value: a spread over the signal path, the program-level
    InterSpeed and LoadSpeed, and an agitation amplitude (agitation itself stays off). */
const std::pair<int, float> kChanges[] = {
    { 3, 0.62f },  // Transpose 1
    { 4, 0.04f },  // Delay 1
    { 8, 0.7f },   // Gain 2
    { 10, 0.2f },  // Periodic Amplitude
    { 15, 0.45f }, // Feedback
    { 17, 0.3f },  // Direct
    { 18, 0.8f },  // Xfade
    { 19, 0.35f }, // Window
    { 2, 0.3f },   // InterSpeed
    { 23, 1.0f },  // LoadSpeed
    { 45, 0.4f },  // Agitation 3 amplitude
};

/** Runs `blocks` blocks through the plug-in: a decaying two-tone burst first, then silence. */
std::vector<float> render(juce::AudioPluginInstance& plugin, int blocks, bool silent)
{
    std::vector<float> out;
    juce::MidiBuffer midi;
    for (int block = 0; block < blocks; ++block)
    {
        juce::AudioBuffer<float> buffer(2, kBlock);
        for (int i = 0; i < kBlock; ++i)
        {
            const int n = block * kBlock + i;
            const float x = (float) n;
            const float s = (silent || n >= 4096) ? 0.0f : 0.5f * std::sin(0.031f * x) + 0.25f * std::sin(0.173f * x);
            buffer.setSample(0, i, s);
            buffer.setSample(1, i, -0.5f * s);
        }
        plugin.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.insert(out.end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + kBlock);
    }
    return out;
}

/** One silent block: hands queued parameter changes to the plug-in, which reads them at the
    start of a block. */
void deliver(juce::AudioPluginInstance& plugin)
{
    render(plugin, 1, true);
}

} // namespace

TEST(TolvaneStateHosting, ARestoredInstanceGivesBackTheSameStateParametersAndSound)
{
    for (const auto& format : formats())
    {
        SCOPED_TRACE(format.name);
        auto saved = prepared(format);
        auto restored = prepared(format);
        auto untouched = prepared(format);
        ASSERT_NE(saved, nullptr);
        ASSERT_NE(restored, nullptr);
        ASSERT_NE(untouched, nullptr);
        ASSERT_TRUE(allFound(*saved));

        for (const auto& [index, value] : kChanges)
            ownParameters(*saved)[(size_t) index]->setValue(value);
        deliver(*saved);
        const auto state = stateOf(*saved);
        ASSERT_GT(state.getSize(), 107484u);

        restored->setStateInformation(state.getData(), (int) state.getSize());
        EXPECT_TRUE(stateOf(*restored) == state) << "the restored state differs from the saved one";

        // The LV2 adapter reports parameter values to the host from within a block; both
        // instances have then had one silent block with these values.
        deliver(*restored);
        deliver(*untouched);

        // Transpose and Transpose Difference (21, 22) follow Transpose 1 and 2 inside the effect,
        // which does not report them; the host's copy of them is only refreshed by a restore.
        const auto restoredValues = valuesOf(*restored);
        const auto savedValues = valuesOf(*saved);
        for (int i = 0; i < kEffectParameters; ++i)
        {
            if (i != TolvaneParam::transpose && i != TolvaneParam::transposeDifference)
            {
                EXPECT_EQ(restoredValues[(size_t) i], savedValues[(size_t) i]) << "parameter " << i;
            }
        }
        for (const auto& [index, value] : kChanges)
            EXPECT_NEAR(restoredValues[(size_t) index], value, 1e-6f) << "parameter " << index;
        const float t1 = restoredValues[TolvaneParam::transpose1], t2 = restoredValues[TolvaneParam::transpose2];
        EXPECT_FLOAT_EQ(restoredValues[TolvaneParam::transpose], 0.5f * (t1 + t2));
        EXPECT_FLOAT_EQ(restoredValues[TolvaneParam::transposeDifference], std::max(0.0f, t1 - t2));

        // The same input must give the same output, and an instance left at its defaults must
        // sound different.
        const auto expected = render(*saved, 24, false);
        EXPECT_EQ(render(*restored, 24, false), expected);
        EXPECT_NE(render(*untouched, 24, false), expected);
    }
}

TEST(TolvaneStateHosting, ARefusedVst3StateLeavesThePluginPlayingWhatItPlayed)
{
    const auto format = formats()[0];
    auto source = prepared(format);
    auto target = prepared(format);
    auto twin = prepared(format);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(twin, nullptr);

    // The target plays its own settings; the source holds others.
    ownParameters(*source)[3]->setValue(0.9f);
    deliver(*source);
    for (auto* plugin : { target.get(), twin.get() })
    {
        ownParameters(*plugin)[15]->setValue(0.6f);
        ownParameters(*plugin)[4]->setValue(0.1f);
        deliver(*plugin);
    }
    const auto targetState = stateOf(*target);
    const auto targetValues = valuesOf(*target);

    const auto broken = vst3StateWithTruncatedChunk(stateOf(*source));
    ASSERT_GT(broken.getSize(), 0u);
    target->setStateInformation(broken.getData(), (int) broken.getSize());
    deliver(*target);
    deliver(*twin);

    EXPECT_TRUE(stateOf(*target) == targetState);
    EXPECT_EQ(valuesOf(*target), targetValues);
    EXPECT_EQ(render(*target, 16, false), render(*twin, 16, false));
}

TEST(TolvaneStateHosting, AVst3SessionSavedOnAProgramReopensOnThatProgramWithItsValues)
{
    const auto format = formats()[0];
    auto saved = prepared(format);
    auto reopened = prepared(format);
    auto fresh = prepared(format);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(allFound(*saved));
    ASSERT_GE(saved->getNumPrograms(), 5);

    // Program 3 gets settings of its own; program 0 keeps the factory ones.
    saved->setCurrentProgram(3);
    ownParameters(*saved)[TolvaneParam::feedback]->setValue(0.7f);
    ownParameters(*saved)[TolvaneParam::delay1]->setValue(0.3f);
    deliver(*saved);
    ASSERT_EQ(saved->getCurrentProgram(), 3);
    const auto programValues = valuesOf(*saved);
    const auto state = stateOf(*saved);

    reopened->setStateInformation(state.getData(), (int) state.getSize());
    deliver(*reopened);
    deliver(*fresh);

    EXPECT_EQ(reopened->getCurrentProgram(), 3);
    EXPECT_EQ(valuesOf(*reopened), programValues);
    EXPECT_NE(valuesOf(*fresh), programValues);
    EXPECT_EQ(render(*reopened, 16, false), render(*saved, 16, false));
}
