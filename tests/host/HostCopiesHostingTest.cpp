// The host's copy of a parameter reads what the effect holds after the writes whose value the
// effect changes: an edge clamped at the other, a program control value between two programs, a
// momentary request once it is taken. Through JUCE's hosting of the built VST3 and LV2 bundles,
// in real time, with the message loop turning as in a host.

#include "EditorHosting.h"
#include "HostTestSupport.h"
#include "MessageLoop.h"
#include "ParameterNamed.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

namespace
{
using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

Plugin loadPrepared(const juce::String& product, bool lv2)
{
    auto plugin = lv2 ? zarqtest::loadLv2(zarqtest::lv2UriFor(product), kRate, kBlock)
                      : zarqtest::loadVst3(product, kRate, kBlock);
    if (plugin != nullptr)
    {
        plugin->setNonRealtime(false);
        plugin->prepareToPlay(kRate, kBlock);
    }
    return plugin;
}

/** One block of a quiet sine on every input: hands the host's writes over, and hands what the
    plug-in reports back (LV2 reports from within a block). */
void processBlock(juce::AudioPluginInstance& plugin)
{
    const int channels = std::max({ 1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels() });
    juce::AudioBuffer<float> buffer(channels, kBlock);
    buffer.clear();
    for (int c = 0; c < plugin.getTotalNumInputChannels(); ++c)
        for (int i = 0; i < kBlock; ++i)
            buffer.setSample(c, i, 0.25f * (float) std::sin(0.03 * i + c));
    juce::MidiBuffer midi;
    plugin.processBlock(buffer, midi);
}

/** Plays blocks with the message loop turning between them until `done`; false on a timeout. */
bool playUntil(juce::AudioPluginInstance& plugin, const std::function<bool()>& done)
{
    return zarqtest::runMessageLoopUntil(
        [&] {
            processBlock(plugin);
            return done();
        });
}

const char* formatName(bool lv2)
{
    return lv2 ? "LV2" : "VST3";
}
} // namespace

//==================================================================================================
// An edge written past the other

TEST(HostCopies, AnEdgeWrittenPastTheOtherReadsInTheHostWhereTheEffectKeptIt)
{
    struct Case
    {
        const char* product;
        const char* written;
        float value;
        /** The other edge, which the written one stops at. */
        const char* other;
    };
    const Case cases[] = {
        { "Zarq Stilmo Stereo", "Begin", 0.9f, "End" },
        { "Zarq Stilmo", "Begin", 0.9f, "End" },
        { "Zarq Stilmo Stereo", "End", 0.05f, "Begin" },
        { "Zarq Belvox Stereo", "Low", 0.95f, "High" },
        { "Zarq Belvox Stereo", "High", 0.02f, "Low" },
    };
    for (const auto& c : cases)
        for (bool lv2 : { false, true })
        {
            SCOPED_TRACE(testing::Message() << c.product << " " << formatName(lv2) << ": " << c.written << " "
                                            << c.value << " past " << c.other);
            auto plugin = loadPrepared(c.product, lv2);
            ASSERT_NE(plugin, nullptr);
            auto* written = zarqtest::parameterNamed(*plugin, c.written);
            auto* other = zarqtest::parameterNamed(*plugin, c.other);
            ASSERT_TRUE(written != nullptr && other != nullptr);
            processBlock(*plugin);
            const float kept = other->getValue();
            ASSERT_GT(std::abs(kept - c.value), 0.1f) << "the write must pass the other edge";

            written->setValue(c.value);
            EXPECT_TRUE(playUntil(*plugin, [&] { return written->getValue() == kept; }))
                << "the host's copy reads " << written->getValue() << ", the effect holds " << kept;
            EXPECT_EQ(other->getValue(), kept) << "the other edge stays";
            EXPECT_EQ(written->getText(written->getValue(), 64), other->getText(kept, 64));
            plugin->releaseResources();
        }
}

//==================================================================================================
// The program control

namespace
{
/** Where a host's write of the program control comes from: its message thread, where JUCE's
    hosting hands it to the plug-in at once, or another thread (automation), whose writes it hands
    over on its message thread later, at the latest when it saves the state. */
enum class ProgramWriter
{
    hostMessageThread,
    otherThread,
};

void writeProgram(juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& program, float value,
                  ProgramWriter writer)
{
    if (writer == ProgramWriter::hostMessageThread)
    {
        program.setValue(value);
        return;
    }
    std::thread([&] { program.setValue(value); }).join();
    zarqtest::stateOf(plugin);
}

/** Writes program control values, some within the share of 0..1 of the program playing, some
    selecting another program, and checks that the host then reads the selected program's value
    at once and after a block, and that a save and a restore give back what the host read. */
void checkProgramWrites(juce::AudioPluginInstance& plugin, ProgramWriter writer)
{
    auto* program = zarqtest::parameterNamed(plugin, "Program");
    ASSERT_NE(program, nullptr);
    const int count = plugin.getNumPrograms();
    ASSERT_GT(count, 1);
    // The adapter selects the program of the value's share of 0..1; its value is p / (count - 1).
    const auto selectedBy = [count](float v) { return std::min(count - 1, (int) (v * (float) count)); };
    // Which program each write chooses (the one playing, or the one `step` programs on) and where
    // in that program's share of 0..1 it lands.
    struct Write
    {
        int step;
        float withinShare;
    };
    const Write writes[] = { { 0, 0.98f }, { 2, 0.4f }, { 0, 0.27f }, { 0, 0.0f }, { 1, 0.71f },
                             { 0, 0.5f },  { 3, 0.93f }, { 0, 0.12f } };

    for (const auto& w : writes)
    {
        const int current = plugin.getCurrentProgram();
        const float written = ((float) ((current + w.step) % count) + w.withinShare) / (float) count;
        const int selected = selectedBy(written);
        SCOPED_TRACE(testing::Message() << "program " << current << ", written " << written << ", selecting "
                                        << selected);
        const float expected = (float) selected / (float) (count - 1);
        writeProgram(plugin, *program, written, writer);
        EXPECT_EQ(program->getValue(), expected) << "the host reads the selected program's value";
        EXPECT_EQ(plugin.getCurrentProgram(), selected);
        processBlock(plugin);
        EXPECT_EQ(program->getValue(), expected) << "after a block";

        // What a strict validator checks: a value written after a save is undone by restoring it.
        const auto state = zarqtest::stateOf(plugin);
        program->setValue(0.999f - written);
        processBlock(plugin);
        plugin.setStateInformation(state.getData(), (int) state.getSize());
        processBlock(plugin);
        EXPECT_EQ(program->getValue(), expected) << "after a save and a restore";
        EXPECT_EQ(plugin.getCurrentProgram(), selected);
    }
}

const char* const everyVst3[] = {
    "Zarq Tolvane Stereo", "Zarq Rastrel",        "Zarq Vrek Stereo",  "Zarq Vrek",
    "Zarq Belvox Stereo",  "Zarq Vantrel",        "Zarq Vantrel Stereo", "Zarq Kaleida",
    "Zarq Kaleida Stereo", "Zarq Lumeria Stereo", "Zarq Vantrel Mono", "Zarq Lumeria",
    "Zarq Lumeria Mono",   "Zarq Stilmo",         "Zarq Stilmo Stereo",
};
} // namespace

TEST(HostCopies, AProgramWrittenAnywhereInItsShareReadsThatProgramsValueWhichAStateGivesBack)
{
    for (const char* product : everyVst3)
        for (auto writer : { ProgramWriter::hostMessageThread, ProgramWriter::otherThread })
        {
            SCOPED_TRACE(testing::Message() << product << (writer == ProgramWriter::otherThread
                                                               ? ", written on another thread of the host"
                                                               : ", written on the host's message thread"));
            auto plugin = loadPrepared(product, false);
            ASSERT_NE(plugin, nullptr);
            // JUCE's Linux adapter serves the plug-in's messages on a thread of its own until an
            // editor is shown, on the host's thread while it is: the host writes on neither thread
            // of the plug-in's, then on its message thread.
            {
                SCOPED_TRACE("before the editor is shown");
                checkProgramWrites(*plugin, writer);
            }
            auto editor = zarqtest::showEditor(*plugin, { 40, 40 }, 1);
            ASSERT_NE(editor, nullptr);
            {
                SCOPED_TRACE("with the editor shown");
                checkProgramWrites(*plugin, writer);
            }
            editor.reset();
            plugin->releaseResources();
        }
}

//==================================================================================================
// Momentary requests

TEST(HostCopies, StilmosPhaseRequestsReadOffInTheHostOnceABlockHasTakenThem)
{
    for (const char* product : { "Zarq Stilmo", "Zarq Stilmo Stereo" })
        for (bool lv2 : { false, true })
            for (const char* name : { "Reset phases", "Random phases" })
            {
                SCOPED_TRACE(testing::Message() << product << " " << formatName(lv2) << ", " << name);
                auto plugin = loadPrepared(product, lv2);
                ASSERT_NE(plugin, nullptr);
                auto* request = zarqtest::parameterNamed(*plugin, name);
                ASSERT_NE(request, nullptr);
                processBlock(*plugin);
                ASSERT_EQ(request->getValue(), 0.0f);
                // Twice: a request taken leaves the switch ready for the next one.
                for (int round = 0; round < 2; ++round)
                {
                    request->setValue(1.0f);
                    EXPECT_EQ(request->getValue(), 1.0f) << "the host reads its request until a block takes it";
                    EXPECT_TRUE(playUntil(*plugin, [&] { return request->getValue() == 0.0f; }))
                        << "round " << round << ": the host's copy stays " << request->getValue();
                    // JUCE's hosting queues what the plug-in reports from its own message thread
                    // for the plug-in's controller; handed over now (its timer would), it cannot
                    // land after the next write.
                    zarqtest::stateOf(*plugin);
                }
                plugin->releaseResources();
            }
}
