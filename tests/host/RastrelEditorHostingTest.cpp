// The Rastrel editor as a host sees it: the built bundles of the three Rastrel plug-ins loaded
// through JUCE's plug-in hosting (VST3, and LV2 by URI), their editors embedded in desktop windows
// under a display (xvfb-run). The opening size and the stored size on reopening, opening and
// closing while audio runs and another thread sets parameters, a host-driven resize that keeps
// the minimum and survives a save and restore, and real pointer clicks (through the X server's
// test extension) on the embedded panel reaching the host as gestures and values.

#include "EditorHosting.h"
#include "XTestPointer.h"
#include "HostListener.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

constexpr int numParameters = 53;

std::vector<PluginBuild> builds()
{
    return {
        { "Zarq Rastrel VST3", [] { return loadVst3("Zarq Rastrel"); } },
        { "Zarq Vrek Stereo VST3", [] { return loadVst3("Zarq Vrek Stereo"); } },
        { "Zarq Vrek VST3", [] { return loadVst3("Zarq Vrek"); } },
        { "Zarq Vrek Stereo LV2", [] { return loadLv2(lv2UriFor("Zarq Vrek Stereo")); } },
    };
}
} // namespace

TEST(RastrelEditorHosting, EveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft)
{
    for (const auto& build : builds())
    {
        auto plugin = build.load();
        ASSERT_NE(plugin, nullptr) << build.what;
        ASSERT_TRUE(plugin->hasEditor()) << build.what;
        {
            auto editor = showEditor(*plugin);
            ASSERT_NE(editor, nullptr) << build.what;
            EXPECT_EQ(editor->getWidth(), 580) << build.what;
            EXPECT_EQ(editor->getHeight(), 377) << build.what;
            editor->setSize(700, 455);
            EXPECT_TRUE(settledAt(*editor, 700, 455)) << build.what;
        }
        ASSERT_TRUE(drainMessageQueue());
        auto reopened = showEditor(*plugin);
        ASSERT_NE(reopened, nullptr) << build.what;
        EXPECT_EQ(reopened->getWidth(), 700) << build.what;
        EXPECT_EQ(reopened->getHeight(), 455) << build.what;
    }
}

TEST(RastrelEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    for (const char* product : { "Zarq Vrek Stereo", "Zarq Vrek" })
    {
        auto plugin = loadVst3(product);
        ASSERT_NE(plugin, nullptr) << product;
        AudioRunner audio(*plugin);

        RandomParameterWriter writer(*plugin, 2, numParameters, 5);

        for (int round = 0; round < 12; ++round)
        {
            auto editor = showEditor(*plugin);
            ASSERT_NE(editor, nullptr) << product << " " << round;
            EXPECT_EQ(editor->getWidth(), 580) << product << " " << round;
            const int blocksBefore = audio.blocks;
            const int writesBefore = writer.writes;
            ASSERT_TRUE(
                runMessageLoopUntil([&] { return audio.blocks > blocksBefore && writer.writes > writesBefore; }))
                << product << " " << round;
            // Meter, spectrum and refresh run on the engine's ticks while the editor is open.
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

TEST(RastrelEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    juce::MemoryBlock state;
    {
        auto plugin = loadVst3("Zarq Rastrel");
        ASSERT_NE(plugin, nullptr);
        auto editor = showEditor(*plugin);
        ASSERT_NE(editor, nullptr);

        editor->setSize(870, 565);
        EXPECT_TRUE(settledAt(*editor, 870, 565));

        editor->setSize(300, 200);
        settledAt(*editor, 580, 377);
        EXPECT_EQ(editor->getWidth(), 580) << "never below the panel's size";
        EXPECT_EQ(editor->getHeight(), 377);

        editor->setSize(870, 565);
        ASSERT_TRUE(settledAt(*editor, 870, 565));
        plugin->getStateInformation(state);
    }

    auto restored = loadVst3("Zarq Rastrel");
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(state.getData(), (int) state.getSize());
    auto editor = showEditor(*restored);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 870);
    EXPECT_EQ(editor->getHeight(), 565);
}

TEST(RastrelEditorHosting, PointerClicksOnTheEmbeddedPanelReachTheHostAsGesturesAndValues)
{
    XTestPointer pointer;
    if (! pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";

    auto plugin = loadVst3("Zarq Vrek Stereo");
    ASSERT_NE(plugin, nullptr);
    AudioRunner audio(*plugin);
    // Windows of other tests may show near the top-left corner; the clicks go to the
    // bottom-right, where only this window is.
    auto editor = showEditor(*plugin, { 1300, 660 });
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->getWidth(), 580);
    const auto origin = editor->getScreenPosition();
    HostListener host(*plugin);

    // Panel positions at the designed size (580 x 377), the parameter, the value expected
    // afterwards (negative: "changed").
    struct Case
    {
        const char* widget;
        juce::Point<int> at;
        int parameter;
        float expected;
    };
    const Case cases[] = {
        { "master resonance slider at three quarters", { 206 + 51, 158 + 6 }, 11, -1.0f },
        { "agitation on/off", { 499 + 37, 248 + 7 }, 26, 1.0f },
        { "mix agitation selector", { 97 + 4, 125 + 7 }, 45, 1.0f },
        { "third low-pass slider near its start", { 364 + 5, 185 + 38 + 6 }, 20, -1.0f },
    };
    for (const auto& c : cases)
    {
        host.clear();
        const float before = parameterValue(*plugin, c.parameter);
        ASSERT_TRUE(pointer.click(*editor, origin + c.at)) << c.widget;
        runMessageLoopUntil([&] {
            const auto g = host.gestures();
            return ! g.empty() && ! g.back().begins;
        });
        const float after = parameterValue(*plugin, c.parameter);
        EXPECT_NE(after, before) << c.widget;
        if (c.expected >= 0.0f)
        {
            EXPECT_FLOAT_EQ(after, c.expected) << c.widget;
        }
        const auto gestures = host.gestures();
        ASSERT_EQ(gestures.size(), 2u) << c.widget;
        EXPECT_EQ(gestures[0].index, c.parameter) << c.widget;
        EXPECT_TRUE(gestures[0].begins) << c.widget;
        EXPECT_EQ(gestures[1].index, c.parameter) << c.widget;
        EXPECT_FALSE(gestures[1].begins) << c.widget;
        EXPECT_FALSE(host.changesOf(c.parameter).empty()) << c.widget;
    }
    EXPECT_GT(parameterValue(*plugin, 11), 0.6f);
    EXPECT_LT(parameterValue(*plugin, 20), 0.3f);
    EXPECT_TRUE(audio.finite.load());
}
