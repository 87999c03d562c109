/*
 * Helpers for the host tests that drive a plug-in's audio and editor together. AudioRunner
 * prepares the instance, then feeds it sine blocks on a thread of its own, counting blocks and
 * noting any non-finite output. showEditor puts the editor on the desktop and waits until its
 * embedded view has been sized. ClosesWhenSettled, used when a HostedEditor is destroyed, lets the
 * message loop run for a while and delivers pending X events before deleting the editor. The check
 * functions combine these into whole scenarios: opening and closing under audio and parameter
 * writes, and resizing, reopening and restoring a saved size.
 */
#include "EditorHosting.h"

#include "MessageLoop.h"
#include "PluginLoader.h"
#include "XEventDelivery.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarqtest
{
namespace
{
// Milliseconds the message loop runs before an editor is deleted, enough for several of the
// plug-in's ticks.
constexpr int settleMs = 200;
}

AudioRunner::AudioRunner(juce::AudioPluginInstance& p) : plugin(p)
{
    // Prepared at a fixed 48000 Hz and 256 frames before the thread starts, so the first
    // processBlock never meets an unprepared instance.
    plugin.prepareToPlay(48000.0, 256);
    thread = std::thread([this] { run(); });
}

AudioRunner::~AudioRunner()
{
    // The thread must be joined before releaseResources, so that no block is still processing when
    // the instance is released.
    running = false;
    thread.join();
    plugin.releaseResources();
}

void AudioRunner::run()
{
    // Uses the larger of the input and output channel counts, and at least one, so the buffer fits
    // both directions of the in-place processing.
    const int channels = juce::jmax(1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer(channels, 256);
    juce::MidiBuffer midi;
    for (int n = 0; running; ++n)
    {
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample(ch, i, 0.25f * std::sin(0.03f * (float) (n * 256 + i)));
        {
            // The block runs under the processor's callback lock, so it never overlaps other code
            // that holds that lock.
            const juce::ScopedLock lock(plugin.getCallbackLock());
            plugin.processBlock(buffer, midi);
        }
        // finite is only ever cleared, so one bad sample in any block leaves it false for good.
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < 256; ++i)
                if (! std::isfinite(buffer.getSample(ch, i)))
                    finite = false;
        // Tests wait for this counter to grow as proof that audio flowed while the editor was
        // open.
        ++blocks;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Deleting the editor right away could leave the view's resize work and the server's configure
// events aimed at a window that is gone. Running the loop first lets them land on a live window.
void ClosesWhenSettled::operator()(juce::AudioProcessorEditor* editor) const
{
    // The view's own resize work and the X server's configure events that follow it arrive within
    // a few of the plug-in's ticks; what the loop delivers meanwhile reaches a living window, and
    // so does whatever the server still had to send when the settling time ended.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(settleMs);
    // Pending X events are delivered only for an editor that has a desktop window to receive them.
    if (editor->isOnDesktop())
        deliverPendingXEvents(*editor);
    delete editor;
}

HostedEditor showEditor(juce::AudioPluginInstance& plugin, juce::Point<int> topLeft, int minimumWidth)
{
    HostedEditor editor(plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return nullptr;
    editor->setTopLeftPosition(topLeft);
    editor->addToDesktop(0);
    editor->setVisible(true);
    // The embedded view is attached and sized from the message loop.
    if (! runMessageLoopUntil([&] { return editor->getWidth() >= minimumWidth; }) || ! drainMessageQueue())
        return nullptr;
    return editor;
}

bool settledAt(juce::Component& editor, int w, int h)
{
    // Succeeds only once both sides match exactly and the queued messages have been handled, so a
    // size passed on the way doesn't count.
    return runMessageLoopUntil([&] { return editor.getWidth() == w && editor.getHeight() == h; })
           && drainMessageQueue();
}

// Size requests go through the host-side editor; the reopened editor shows the size the closed one
// was left at, so the plug-in must keep that size beyond the editor's life.
void checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(const std::vector<PluginBuild>& builds,
                                                                juce::Point<int> panel, juce::Point<int> resized)
{
    for (const auto& build : builds)
    {
        auto plugin = build.load();
        ASSERT_NE(plugin, nullptr) << build.what;
        ASSERT_TRUE(plugin->hasEditor()) << build.what;
        {
            auto editor = showEditor(*plugin, { 40, 40 }, panel.x);
            ASSERT_NE(editor, nullptr) << build.what;
            EXPECT_EQ(editor->getWidth(), panel.x) << build.what;
            EXPECT_EQ(editor->getHeight(), panel.y) << build.what;
            editor->setSize(resized.x, resized.y);
            EXPECT_TRUE(settledAt(*editor, resized.x, resized.y)) << build.what;
        }
        ASSERT_TRUE(drainMessageQueue());
        auto reopened = showEditor(*plugin, { 40, 40 }, panel.x);
        ASSERT_NE(reopened, nullptr) << build.what;
        EXPECT_EQ(reopened->getWidth(), resized.x) << build.what;
        EXPECT_EQ(reopened->getHeight(), resized.y) << build.what;
    }
}

void checkEditorOpensAndClosesWhileAudioRunsAndParametersChange(std::initializer_list<const char*> products,
                                                                int numParameters, int panelWidth, unsigned seed)
{
    for (const char* product : products)
    {
        auto plugin = loadVst3(product);
        ASSERT_NE(plugin, nullptr) << product;
        AudioRunner audio(*plugin);
        const auto& all = plugin->getParameters();
        // The writer changes parameters from another thread for the whole of the rounds and is
        // stopped before the final audio check.
        RandomParameterWriter writer({ all.begin(), all.end() }, { 2, numParameters, seed });

        for (int round = 0; round < 12; ++round)
        {
            auto editor = showEditor(*plugin, { 40, 40 }, panelWidth);
            ASSERT_NE(editor, nullptr) << product << " " << round;
            EXPECT_EQ(editor->getWidth(), panelWidth) << product << " " << round;
            const int blocksBefore = audio.blocks;
            const int writesBefore = writer.writes;
            ASSERT_TRUE(
                runMessageLoopUntil([&] { return audio.blocks > blocksBefore && writer.writes > writesBefore; }))
                << product << " " << round;
            // The displays' feeds and the refresh run on the engine's ticks while the editor is open.
            ASSERT_TRUE(letTimersFire(50, 2));
            editor.reset();
            ASSERT_TRUE(drainMessageQueue());
        }
        writer.stop();

        const int before = audio.blocks;
        EXPECT_TRUE(runMessageLoopUntil([&] { return audio.blocks > before; })) << product << ": the audio kept flowing";
        EXPECT_TRUE(audio.finite.load()) << product;
    }
}

// With a panel of 580 x 380 and a large size of 870 x 570, a request for 300 x 200 must snap back
// to 580 x 380. The state is saved while the editor is at 870 x 570, and a fresh instance restored
// from it must open at that size.
void checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore(const juce::String& product,
                                                              juce::Point<int> panel, juce::Point<int> large)
{
    juce::MemoryBlock state;
    {
        auto plugin = loadVst3(product);
        ASSERT_NE(plugin, nullptr);
        auto editor = showEditor(*plugin, { 40, 40 }, panel.x);
        ASSERT_NE(editor, nullptr);

        editor->setSize(large.x, large.y);
        EXPECT_TRUE(settledAt(*editor, large.x, large.y));
        EXPECT_EQ(editor->getWidth(), large.x);
        EXPECT_EQ(editor->getHeight(), large.y);

        editor->setSize(300, 200);
        // The result is not asserted, because the two checks below report a wrong size more
        // clearly.
        settledAt(*editor, panel.x, panel.y);
        EXPECT_EQ(editor->getWidth(), panel.x) << "never below the panel's size";
        EXPECT_EQ(editor->getHeight(), panel.y);

        editor->setSize(large.x, large.y);
        ASSERT_TRUE(settledAt(*editor, large.x, large.y));
        // The state is taken after the large size has settled, so the size it records is the final
        // one.
        plugin->getStateInformation(state);
        editor.reset();
    }

    auto restored = loadVst3(product);
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(state.getData(), (int) state.getSize());
    auto editor = showEditor(*restored, { 40, 40 }, panel.x);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), large.x);
    EXPECT_EQ(editor->getHeight(), large.y);
}

float parameterValue(juce::AudioPluginInstance& plugin, int index)
{
    // Returns the normalized value at the host's index; index must lie within the parameter list.
    return plugin.getParameters()[index]->getValue();
}
} // namespace zarqtest
