// MIDI and host writes reaching Zarq Tolvane Stereo through JUCE's hosting of the built VST3
// bundle (and the LV2 bundle, for the host's copy of a bound value): bound notes, controllers and
// pitch wheel in host blocks of any length, real-time and offline, and the host's copy of the
// transpose pairs and of values moved by bound MIDI.

#include "MessageLoop.h"
#include "ParameterNamed.h"
#include "PluginLoader.h"

#include "Tolvane.h"
#include "TolvaneParameters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace
{
const juce::String kProduct = "Zarq Tolvane Stereo";
constexpr double kRate = 48000.0;
constexpr int kTimeoutMs = 5000;

using Plugin = std::unique_ptr<juce::AudioPluginInstance>;

DeliverableInfo tolvaneInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Tolvane Stereo";
    info.code = fourCharCode("ZTos");
    return info;
}

/** The effect's own chunk inside a VST3 host state. */
juce::MemoryBlock effectChunk(juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation(hostState);
    juce::MemoryBlock chunk;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName("IComponent"))
            chunk.fromBase64Encoding(component->getAllSubText());
    return chunk;
}

/** Restores `chunk` into the plug-in the way a host restores a session. */
void restoreEffectChunk(juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation(hostState);
    auto xml = juce::AudioProcessor::getXmlFromBinary(hostState.getData(), (int) hostState.getSize());
    ASSERT_NE(xml, nullptr);
    auto* component = xml->getChildByName("IComponent");
    ASSERT_NE(component, nullptr);
    component->deleteAllTextElements();
    component->addTextElement(chunk.toBase64Encoding());
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary(*xml, out);
    plugin.setStateInformation(out.getData(), (int) out.getSize());
}

/** Reads the effect's own values inside a hosted plug-in: through its saved state, as the host's
    copy of a value is exactly what some of these tests question. */
class EffectView
{
public:
    EffectView() : local(tolvaneInfo()) { local.getStateInformation(defaults); }
    ~EffectView() { local.stopBackgroundActivity(); }

    float valueIn(juce::AudioPluginInstance& plugin, int index)
    {
        const auto chunk = effectChunk(plugin);
        local.setStateInformation(chunk.getData(), (int) chunk.getSize());
        return local.getIndexedParameter(index);
    }

    /** A chunk of a default instance whose parameter `index` is bound to `binding`. */
    juce::MemoryBlock chunkBinding(int index, const MidiBinding& binding)
    {
        local.setStateInformation(defaults.getData(), (int) defaults.getSize());
        *local.getMidiBinding(index) = binding;
        juce::MemoryBlock chunk;
        local.getStateInformation(chunk);
        local.ResetAllMidiBinding();
        return chunk;
    }

private:
    Tolvane local;
    juce::MemoryBlock defaults;
};

Plugin loadPrepared(int block, bool offline)
{
    auto plugin = zarqtest::loadVst3(kProduct, kRate, block);
    if (plugin == nullptr)
        return nullptr;
    plugin->setNonRealtime(offline);
    plugin->prepareToPlay(kRate, block);
    return plugin;
}

/** One host block of silence carrying `midi`. */
void processBlock(juce::AudioPluginInstance& plugin, int length, juce::MidiBuffer midi)
{
    juce::AudioBuffer<float> buffer(2, length);
    buffer.clear();
    plugin.processBlock(buffer, midi);
}

/** The effect's own parameter `index` as the VST3 host lists it. */
juce::AudioProcessorParameter* hostParameter(juce::AudioPluginInstance& plugin, int index)
{
    auto* p = plugin.getParameters()[index];
    return p != nullptr && p->getName(64) == getTolvaneParameterInfo(index).name ? p : nullptr;
}

constexpr int kSwitchNote = 64;
const MidiBinding kNoteBinding { MidiBinding::typeNote, 1, 0, kSwitchNote, 0 };
} // namespace

//==================================================================================================
// Bound MIDI in long host blocks

TEST(TolvaneMidiHosting, ABoundNoteTogglesItsSwitchOnceWhateverTheHostBlockLength)
{
    EffectView view;
    for (bool offline : { false, true })
    {
        for (int block : { 512, 1024, 2048, 3072 })
        {
            SCOPED_TRACE(testing::Message() << block << " frames" << (offline ? ", offline" : ""));
            auto plugin = loadPrepared(block, offline);
            ASSERT_NE(plugin, nullptr);
            restoreEffectChunk(*plugin, view.chunkBinding(TolvaneParam::pitchDetector, kNoteBinding));
            ASSERT_EQ(view.valueIn(*plugin, TolvaneParam::pitchDetector), 0.0f);

            for (int toggle = 1; toggle <= 3; ++toggle)
            {
                juce::MidiBuffer midi;
                midi.addEvent(juce::MidiMessage::noteOn(1, kSwitchNote, (juce::uint8) 100), block / 3);
                midi.addEvent(juce::MidiMessage::noteOff(1, kSwitchNote), block - 1);
                processBlock(*plugin, block, midi);

                // Each host block carries one note-on: the switch is on after odd ones.
                const float expected = toggle % 2 == 1 ? 1.0f : 0.0f;
                if (offline) // applied at the start of the block that carries it
                    EXPECT_EQ(view.valueIn(*plugin, TolvaneParam::pitchDetector), expected) << "note " << toggle;
                else
                    EXPECT_TRUE(zarqtest::runMessageLoopUntil(
                        [&] { return view.valueIn(*plugin, TolvaneParam::pitchDetector) == expected; }, kTimeoutMs))
                        << "note " << toggle;
            }
            plugin->releaseResources();
        }
    }
}

//==================================================================================================
// Controllers and pitch wheel through the VST3 MIDI mapping

TEST(TolvaneMidiHosting, BoundControllersAndPitchWheelReachTheVst3Build)
{
    struct Case
    {
        const char* what;
        int index;
        MidiBinding binding;
        juce::MidiMessage message;
        float expected;
    };
    const Case cases[] = {
        { "controller 7 on channel 1", TolvaneParam::feedback, { MidiBinding::typeController, 1, 7, 60, 0 },
          juce::MidiMessage::controllerEvent(1, 7, 64), 64.0f / 127.0f },
        { "controller 74 on channel 3", TolvaneParam::xfade, { MidiBinding::typeController, 3, 74, 60, 0 },
          juce::MidiMessage::controllerEvent(3, 74, 0), 0.0f },
        { "pitch wheel on channel 2", TolvaneParam::window, { MidiBinding::typePitchWheel, 2, 0, 60, 0 },
          juce::MidiMessage::pitchWheel(2, 4096), 4096.0f / 16383.0f },
    };

    EffectView view;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto plugin = loadPrepared(512, false);
        ASSERT_NE(plugin, nullptr);
        restoreEffectChunk(*plugin, view.chunkBinding(c.index, c.binding));
        const float before = view.valueIn(*plugin, c.index);
        ASSERT_GT(std::abs(before - c.expected), 0.05f);

        juce::MidiBuffer midi;
        midi.addEvent(c.message, 100);
        processBlock(*plugin, 512, midi);
        EXPECT_TRUE(zarqtest::runMessageLoopUntil(
            [&] { return std::abs(view.valueIn(*plugin, c.index) - c.expected) < 0.01f; }, kTimeoutMs))
            << "the effect holds " << view.valueIn(*plugin, c.index);
        plugin->releaseResources();
    }
}

TEST(TolvaneMidiHosting, TheControllerStandInsComeAfterTheEffectsOwnParameters)
{
    auto plugin = zarqtest::loadVst3(kProduct, kRate, 512);
    ASSERT_NE(plugin, nullptr);
    const auto& params = plugin->getParameters();
    ASSERT_GT(params.size(), TolvaneParam::count);

    // The effect's parameters keep their places and the identifiers JUCE derives from theirs
    // ("0", "1", ...); hosts find no stand-in among them and none they could automate.
    for (int i = 0; i < TolvaneParam::count; ++i)
    {
        ASSERT_NE(hostParameter(*plugin, i), nullptr) << i;
        const auto id = (juce::uint32) juce::String(i).hashCode() & 0x7fffffffu;
        EXPECT_EQ(params[i]->getParameterIndex(), i);
        auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*>(params[i]);
        ASSERT_NE(withId, nullptr);
        EXPECT_EQ(withId->getParameterID(), juce::String(id)) << i;
    }
    int standIns = 0;
    for (auto* p : params)
    {
        if (! p->getName(64).startsWith("MIDI CC"))
            continue;
        ++standIns;
        EXPECT_FALSE(p->isAutomatable()) << p->getName(64);
        EXPECT_GE(p->getParameterIndex(), TolvaneParam::count);
    }
    EXPECT_EQ(standIns, 16 * 130) << "every controller, aftertouch and pitch wheel on 16 channels";
}

//==================================================================================================
// The derived transpose pairs

TEST(TolvaneMidiHosting, TheHostsCopyOfBothTransposePairsFollowsAHostWriteToEither)
{
    using namespace TolvaneParam;
    struct Case
    {
        const char* what;
        int index;
        float value;
        bool fromAudioThread;
    };
    const Case cases[] = {
        { "Transpose 1", transpose1, 0.8f, false },
        { "Transpose 2", transpose2, 0.3f, false },
        { "Transpose", transpose, 0.7f, false },
        { "Transpose Difference", transposeDifference, 0.2f, false },
        { "Transpose 1 inside a block", transpose1, 0.9f, true },
        { "Transpose inside a block", transpose, 0.35f, true },
    };
    const int pair[] = { transpose1, transpose2, transpose, transposeDifference };

    EffectView view;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto plugin = loadPrepared(512, false);
        ASSERT_NE(plugin, nullptr);
        auto* written = hostParameter(*plugin, c.index);
        ASSERT_NE(written, nullptr);

        if (c.fromAudioThread)
        {
            // The host's audio thread writes and hands the change over in its next block.
            std::thread audio([&] {
                written->setValue(c.value);
                processBlock(*plugin, 512, {});
            });
            audio.join();
        }
        else
        {
            written->setValue(c.value);
            processBlock(*plugin, 512, {});
        }

        // The host keeps processing blocks; the adapter reports changes made off its message
        // thread from within a block.
        const auto hostMatchesEffect = [&] {
            processBlock(*plugin, 512, {});
            for (int i : pair)
                if (std::abs(hostParameter(*plugin, i)->getValue() - view.valueIn(*plugin, i)) > 1e-6f)
                    return false;
            return std::abs(view.valueIn(*plugin, c.index) - c.value) < 1e-6f;
        };
        EXPECT_TRUE(zarqtest::runMessageLoopUntil(hostMatchesEffect, kTimeoutMs));
        for (int i : pair)
            EXPECT_NEAR(hostParameter(*plugin, i)->getValue(), view.valueIn(*plugin, i), 1e-6f)
                << getTolvaneParameterInfo(i).name;
        plugin->releaseResources();
    }
}

//==================================================================================================
// The host's copy of values moved by bound MIDI

namespace
{
/** Restores `chunk` into a hosted LV2 instance the way a host restores a session: the adapter
    keeps the effect's chunk as one text property of its saved state. */
bool restoreLv2EffectChunk(juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk)
{
    juce::MemoryBlock saved;
    plugin.getStateInformation(saved);
    const auto state = saved.toString();
    const int property = state.indexOf("StateString>");
    const int open = property < 0 ? -1 : state.indexOfChar(property, '"');
    const int close = open < 0 ? -1 : state.indexOfChar(open + 1, '"');
    if (close < 0)
        return false;
    const auto restored = state.substring(0, open + 1) + chunk.toBase64Encoding() + state.substring(close);
    plugin.setStateInformation(restored.toRawUTF8(), (int) restored.getNumBytesAsUTF8());
    return true;
}
} // namespace

TEST(TolvaneMidiHosting, AValueMovedByBoundMidiReachesTheHostsCopyWithoutAGesture)
{
    const MidiBinding controller7 { MidiBinding::typeController, 1, 7, 60, 0 };
    const float expected = 1.0f; // controller value 127
    EffectView view;
    const auto chunk = view.chunkBinding(TolvaneParam::feedback, controller7);

    for (bool lv2 : { false, true })
    {
        SCOPED_TRACE(lv2 ? "LV2" : "VST3");
        auto plugin = lv2 ? zarqtest::loadLv2(zarqtest::lv2UriFor(kProduct), kRate, 512) : zarqtest::loadVst3(kProduct, kRate, 512);
        ASSERT_NE(plugin, nullptr);
        plugin->setNonRealtime(false);
        plugin->prepareToPlay(kRate, 512);
        if (lv2)
            ASSERT_TRUE(restoreLv2EffectChunk(*plugin, chunk));
        else
            restoreEffectChunk(*plugin, chunk);
        auto* feedback = zarqtest::parameterNamed(*plugin, "Feedback");
        ASSERT_NE(feedback, nullptr);
        ASSERT_GT(std::abs(feedback->getValue() - expected), 0.05f);

        struct Gestures : juce::AudioProcessorParameter::Listener
        {
            std::atomic<int> count { 0 };
            void parameterValueChanged(int, float) override {}
            void parameterGestureChanged(int, bool) override { ++count; }
        } gestures;
        feedback->addListener(&gestures);

        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 127), 100);
        processBlock(*plugin, 512, midi);
        // The engine timer applies the message and tells the host; the adapter hands the change
        // over on the message thread (VST3) or in the next block (LV2).
        EXPECT_TRUE(zarqtest::runMessageLoopUntil(
            [&] {
                processBlock(*plugin, 512, {});
                return std::abs(feedback->getValue() - expected) < 1e-3f;
            },
            kTimeoutMs))
            << "the host's copy stays at " << feedback->getValue();
        EXPECT_EQ(gestures.count.load(), 0);
        feedback->removeListener(&gestures);
        plugin->releaseResources();
    }
}
