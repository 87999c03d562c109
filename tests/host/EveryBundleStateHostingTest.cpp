// What every built VST3 bundle must do when a host saves, restores and switches programs, through
// JUCE's hosting: a restored program plays what was saved, the host's copy of every parameter
// follows a restore, a program change and a write that moves other parameters (compared with the
// same effect built in this process and driven alike, whose values the test can read), and every
// value text the host shows reads back to the same text.

#include "EffectFactories.h"
#include "EffectHarness.h"
#include "HostTestSupport.h"
#include "MessageLoop.h"
#include "ParameterTextRoundTrip.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

struct Bundle
{
    const char* product;
    /** A parameter whose write moves others (a coupling); else a plain one. */
    const char* movingWrite;
    /** Parameters with a random part a restore draws anew (Belvox places its filters at random
        whenever Stereo changes; its detuning draws on whichever thread runs its steps, which a
        host cannot seed): held at 0 where renders are compared sample for sample. */
    std::vector<const char*> random;
};

const Bundle kBundles[] = {
    { "Zarq Tolvane Stereo", "Transpose 1", {} },
    { "Zarq Rastrel", "Agitation 1 Ampl", {} },
    { "Zarq Vrek Stereo", "Agitation 1 Ampl", {} },
    { "Zarq Vrek", "Agitation 1 Ampl", {} },
    { "Zarq Belvox Stereo", "Center", { "Stereo", "Random" } },
    { "Zarq Vantrel", "Agitation 1 Ampl", {} },
    { "Zarq Vantrel Stereo", "Agitation 1 Ampl", {} },
};

/** Offline: the effect's steps run in its blocks, so two instances render alike. */
Plugin load(const Bundle& bundle)
{
    return zarqtest::preparedOffline(zarqtest::loadVst3(bundle.product, kRate, kBlock), kRate, kBlock);
}

juce::AudioProcessorParameter* named(juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : zarqtest::effectParameters(plugin))
        if (p->getName(64) == name)
            return p;
    return nullptr;
}

/** Program 3 with every parameter a user moves moved, agitation off (it draws random targets
    whenever a ramp starts) and the random parts held at 0: the state a host saves. The host hands
    what it wrote to the plug-in once more with its next blocks (two empty ones here), before the
    session is saved. */
juce::MemoryBlock savedOnProgramThree(juce::AudioPluginInstance& plugin, const Bundle& bundle)
{
    plugin.setCurrentProgram(3);
    const auto params = zarqtest::effectParameters(plugin);
    for (size_t i = 0; i < params.size(); ++i)
    {
        const auto name = params[i]->getName(64);
        // Preset recalls a preset and SuperSlider morphs between presets: neither is a value.
        if (name != "Preset" && name != "SuperSlider")
            params[i]->setValue(std::fmod(0.45f + 0.37f * (float) i, 1.0f));
    }
    named(plugin, "Agitation")->setValue(0.0f);
    for (const char* name : bundle.random)
        named(plugin, name)->setValue(0.0f);
    juce::AudioBuffer<float> empty(std::max(plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), 0);
    juce::MidiBuffer midi;
    for (int k = 0; k < 2; ++k)
        plugin.processBlock(empty, midi);
    return zarqtest::stateOf(plugin);
}

std::vector<std::vector<float>> render(juce::AudioPluginInstance& plugin, int blocks)
{
    const int outputs = plugin.getMainBusNumOutputChannels();
    const int channels = std::max(plugin.getMainBusNumInputChannels(), outputs);
    std::vector<std::vector<float>> out((size_t) outputs);
    juce::AudioBuffer<float> buffer(channels, kBlock);
    juce::MidiBuffer midi;
    int64_t frame = 0;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < kBlock; ++i)
                buffer.setSample(c, i, 0.5f * (float) std::sin(0.0287 * (double) (frame + i) + 0.5 * c));
        frame += kBlock;
        plugin.processBlock(buffer, midi);
        for (int c = 0; c < outputs; ++c)
            out[(size_t) c].insert(out[(size_t) c].end(), buffer.getReadPointer(c), buffer.getReadPointer(c) + kBlock);
    }
    return out;
}

std::vector<float> hostValues(juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* p : zarqtest::effectParameters(plugin))
        values.push_back(p->getValue());
    return values;
}

/** The same effect built in this process as the bundle's entry point builds it. */
std::unique_ptr<MyEffect> twinOf(const Bundle& bundle)
{
    for (const auto& factory : zarqtest::allEffectFactories())
        if (juce::String(factory.name) == juce::String(bundle.product).removeCharacters(" "))
        {
            auto effect = factory.make();
            effect->setRateAndBufferSizeDetails(kRate, kBlock);
            effect->prepareToPlay(kRate, kBlock);
            return effect;
        }
    return nullptr;
}

/** A host state holding `chunk` as the plug-in's own state, as JUCE's VST3 hosting stores it. */
juce::MemoryBlock vst3StateOf(const std::vector<uint8_t>& chunk)
{
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")->addTextElement(juce::MemoryBlock(chunk.data(), chunk.size()).toBase64Encoding());
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary(state, out);
    return out;
}

/** Turns the message loop until the host's copy of every parameter of `plugin` equals the twin's
    value; returns the stale ones ("name: host v, effect w"), empty when it got there. Then hands
    the host's queued updates of the plug-in's controller over (its timer would), so that none of
    them lands after the next host write. */
std::string staleAfterWaiting(juce::AudioPluginInstance& plugin, MyEffect& twin)
{
    std::vector<float> truth;
    for (auto* p : twin.getParameters())
        truth.push_back(p->getValue());
    zarqtest::runMessageLoopUntil([&] { return hostValues(plugin) == truth; });
    std::string stale;
    const auto host = hostValues(plugin);
    const auto params = zarqtest::effectParameters(plugin);
    for (size_t i = 0; i < std::max(truth.size(), host.size()); ++i)
        if (i >= host.size() || i >= truth.size() || host[i] != truth[i])
            stale += "\n  " + (i < params.size() ? params[i]->getName(64).toStdString() : std::string("?")) + ": host "
                     + (i < host.size() ? std::to_string(host[i]) : "-") + ", effect "
                     + (i < truth.size() ? std::to_string(truth[i]) : "-");
    zarqtest::stateOf(plugin);
    return stale;
}
} // namespace

TEST(EveryBundleStateHosting, ARestoredProgramPlaysWhatWasSavedSampleForSample)
{
    for (const auto& bundle : kBundles)
    {
        SCOPED_TRACE(bundle.product);
        auto original = load(bundle);
        auto restored = load(bundle);
        ASSERT_NE(original, nullptr);
        ASSERT_NE(restored, nullptr);
        const auto state = savedOnProgramThree(*original, bundle);
        restored->setStateInformation(state.getData(), (int) state.getSize());
        ASSERT_TRUE(zarqtest::stateOf(*restored) == state);

        const auto expected = render(*original, 100);
        const auto actual = render(*restored, 100);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t c = 0; c < expected.size(); ++c)
        {
            const auto& a = expected[c];
            const auto& b = actual[c];
            const auto first = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
            EXPECT_EQ(first, (long) a.size()) << "channel " << c << " differs from frame " << first;
        }
        EXPECT_GT(*std::max_element(expected[0].begin(), expected[0].end()), 0.01f);
    }
}

TEST(EveryBundleStateHosting, TheHostsCopyFollowsProgramChangesARestoreAndAWriteThatMovesOthers)
{
    for (const auto& bundle : kBundles)
    {
        SCOPED_TRACE(bundle.product);
        // In real time, as a host plays: the engine timer applies what the host writes.
        auto plugin = zarqtest::loadVst3(bundle.product, kRate, kBlock);
        ASSERT_NE(plugin, nullptr);
        plugin->prepareToPlay(kRate, kBlock);
        auto twin = twinOf(bundle);
        ASSERT_NE(twin, nullptr);
        ASSERT_EQ(zarqtest::effectParameters(*plugin).size(), (size_t) twin->getParameters().size());

        // The state: program 3 with every plain value moved, agitation off (it moves values by
        // design and reports none of it).
        auto source = twinOf(bundle);
        source->setCurrentProgram(3);
        zarqtest::moveEveryPlainParameter(*source, 0.45f);
        zarqtest::parameterNamed(*source, "Agitation")->setValue(0.0f);
        const auto chunk = zarqtest::wholeState(*source);

        // A program a new instance has not played yet (Belvox's new programs are low-pass, the
        // first plays its band-pass preset).
        plugin->setCurrentProgram(3);
        twin->setCurrentProgram(3);
        EXPECT_EQ(staleAfterWaiting(*plugin, *twin), "") << "after switching a new instance to program 3";

        const auto state = vst3StateOf(chunk);
        plugin->setStateInformation(state.getData(), (int) state.getSize());
        twin->setStateInformation(chunk.data(), (int) chunk.size());
        EXPECT_EQ(staleAfterWaiting(*plugin, *twin), "") << "after the restore";

        plugin->setCurrentProgram(0);
        twin->setCurrentProgram(0);
        EXPECT_EQ(staleAfterWaiting(*plugin, *twin), "") << "after switching to program 0";

        auto* moving = named(*plugin, bundle.movingWrite);
        ASSERT_NE(moving, nullptr);
        moving->setValue(0.8f);
        zarqtest::parameterNamed(*twin, bundle.movingWrite)->setValue(0.8f);
        EXPECT_EQ(staleAfterWaiting(*plugin, *twin), "") << "after writing " << bundle.movingWrite;
        plugin->releaseResources();
    }
}

TEST(EveryBundleStateHosting, EveryValueTextReadsBackToTheSameText)
{
    for (const auto& bundle : kBundles)
    {
        auto plugin = zarqtest::loadVst3(bundle.product, kRate, kBlock);
        ASSERT_NE(plugin, nullptr) << bundle.product;
        for (auto* p : zarqtest::effectParameters(*plugin))
        {
            const auto failures = zarqtest::textRoundTripFailures(*p);
            EXPECT_TRUE(failures.empty()) << bundle.product << "/" << p->getName(64) << ": " << failures.size()
                                          << " values, first " << (failures.empty() ? std::string() : failures.front());
        }
    }
}

TEST(EveryBundleStateHosting, AfterARestoreTheProgramControlReadsTheProgramTheStateSelected)
{
    // Program control values as a host writes them: on a step and between steps.
    struct Case
    {
        int before;       ///< program the host selected first
        float saved;      ///< written before the state is saved
        float inBetween;  ///< written after the save, before the restore
    };
    const Case cases[] = { { 0, 0.616614f, 0.75f }, { 4, 0.616614f, 0.1f }, { 2, 0.15f, 0.95f },
                           { 1, 0.83f, 0.83f },     { 3, 0.0f, 0.39f },     { 0, 1.0f, 0.5f } };
    for (const auto& bundle : kBundles)
    {
        SCOPED_TRACE(bundle.product);
        // `probe` shows what the effect itself plays: it restores what `plugin` saves.
        auto plugin = load(bundle), probe = load(bundle);
        ASSERT_TRUE(plugin != nullptr && probe != nullptr);
        juce::AudioProcessorParameter* program = nullptr;
        for (auto* p : plugin->getParameters())
            if (p->getName(64) == "Program")
                program = p;
        ASSERT_NE(program, nullptr);
        const int count = plugin->getNumPrograms();
        // A normalised value selects the program of its share of 0..1, as the VST3 SDK reads a
        // control of `count` steps.
        const auto selectedBy = [count](float v) { return std::min(count - 1, (int) (v * (float) count)); };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "from program " << c.before << ", saved at " << c.saved << ", then "
                                            << c.inBetween);
            plugin->setCurrentProgram(c.before);
            program->setValue(c.saved);
            const auto state = zarqtest::stateOf(*plugin);
            const int savedProgram = selectedBy(c.saved);
            program->setValue(c.inBetween);
            render(*plugin, 1); // the host hands its writes to the plug-in with a block

            plugin->setStateInformation(state.getData(), (int) state.getSize());
            render(*plugin, 1);
            EXPECT_EQ(selectedBy(program->getValue()), savedProgram) << "read as " << program->getValue();
            EXPECT_EQ(plugin->getCurrentProgram(), savedProgram);
            const auto now = zarqtest::stateOf(*plugin);
            probe->setStateInformation(now.getData(), (int) now.getSize());
            EXPECT_EQ(probe->getCurrentProgram(), savedProgram);
        }
    }
}
