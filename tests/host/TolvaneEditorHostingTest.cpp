// The Tolvane editor as a host sees it: the built VST3 bundle loaded through JUCE's plug-in hosting,
// its editor embedded in a desktop window under a display (xvfb-run). Opening and closing while
// audio runs, real pointer clicks (through the X server's test extension) on the embedded panel
// reaching the host's parameters, and a host-driven resize that survives a save and restore.

#include "EditorHosting.h"
#include "EditorUnderPointer.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

const juce::String productName = "Zarq Tolvane Stereo";
} // namespace

TEST(TolvaneEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRuns)
{
    auto plugin = zarqtest::loadVst3(productName);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->hasEditor());
    AudioRunner audio(*plugin);

    for (int round = 0; round < 15; ++round)
    {
        auto editor = showEditor(*plugin);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), 580) << round;
        EXPECT_EQ(editor->getHeight(), 380) << round;
        plugin->getParameters()[15]->setValueNotifyingHost(0.03f * (float) round);
        // The audio thread runs blocks while this editor is open.
        const int blocksBefore = audio.blocks;
        ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return audio.blocks > blocksBefore; })) << round;
        ASSERT_TRUE(zarqtest::drainMessageQueue());
        editor.reset();
        ASSERT_TRUE(zarqtest::drainMessageQueue());
    }

    const int before = audio.blocks;
    EXPECT_TRUE(zarqtest::runMessageLoopUntil([&] { return audio.blocks > before; })) << "the audio kept flowing";
    EXPECT_TRUE(audio.finite.load());
}

TEST(TolvaneEditorHosting, PointerClicksOnTheEmbeddedPanelReachTheHostsParameters)
{
    EditorUnderPointer at;
    if (! at.pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";
    ASSERT_TRUE(at.open(productName, 580));

    // Panel positions at the designed size (580 x 380), the parameter written, the value expected
    // afterwards (negative: "changed from its default").
    struct Case
    {
        const char* widget;
        juce::Point<int> at;
        int parameter;
        float expected;
    };
    const Case cases[] = {
        { "feedbackSlider at three quarters", { 343 + 65, 161 + 7 }, 15, -1.0f },
        { "agitationButton", { 499 + 37, 248 + 7 }, 26, 1.0f },
        { "detectorButton", { 357 + 29, 259 + 7 }, 20, 1.0f },
        { "stereo agitation selector", { 482 + 4, 178 + 7 }, 40, 1.0f },
        { "pad, left of the centre", { 60, 60 }, 21, -1.0f },
    };
    for (const auto& c : cases)
    {
        const float before = at.value(c.parameter);
        ASSERT_TRUE(at.pointer.click(*at.editor, at.origin + c.at)) << c.widget;
        zarqtest::runMessageLoopUntil([&] { return at.value(c.parameter) != before; });
        const float after = at.value(c.parameter);
        EXPECT_NE(after, before) << c.widget;
        if (c.expected >= 0.0f)
        {
            EXPECT_FLOAT_EQ(after, c.expected) << c.widget;
        }
    }
    EXPECT_GT(at.value(15), 0.6f);
    EXPECT_LT(at.value(21), 0.5f);
    EXPECT_TRUE(at.audio->finite.load());
}

TEST(TolvaneEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    zarqtest::checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore(productName, { 580, 380 }, { 870, 570 });
}
