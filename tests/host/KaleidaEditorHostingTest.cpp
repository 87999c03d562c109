// The Kaleida editor as a host sees it: the built bundles of Zarq Kaleida Stereo and Zarq Kaleida
// loaded through JUCE's plug-in hosting (VST3, and LV2 by URI), their editors embedded in desktop
// windows under a display (xvfb-run). The opening size and the stored size on reopening, opening
// and closing while audio runs and another thread sets parameters, a host-driven resize that
// keeps the minimum and survives a save and restore, and real pointer input (through the X
// server's test extension) on the pause switch and the Fragment slider reaching the host, and the
// two fragment views, read back from the screen, moving with the fragments while audio runs.

#include "EditorHosting.h"
#include "HostListener.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"
#include "XScreenGrab.h"
#include "EditorUnderPointer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

constexpr int numParameters = 36;
constexpr int fragment = 5;
constexpr int delay = 7;
constexpr int pauseSwitch = 29;
constexpr int panelWidth = 560;
constexpr int panelHeight = 380;

std::vector<PluginBuild> builds()
{
    return {
        { "Zarq Kaleida Stereo VST3", [] { return loadVst3("Zarq Kaleida Stereo"); } },
        { "Zarq Kaleida VST3", [] { return loadVst3("Zarq Kaleida"); } },
        { "Zarq Kaleida Stereo LV2", [] { return loadLv2(lv2UriFor("Zarq Kaleida Stereo")); } },
        { "Zarq Kaleida LV2", [] { return loadLv2(lv2UriFor("Zarq Kaleida")); } },
    };
}

/** Some pixels black (masked), some lit (the window over the picture). */
bool showsAWindow(const juce::Image& image)
{
    bool black = false, lit = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto brightness = image.getPixelAt(x, y).getBrightness();
            black = black || brightness == 0.0f;
            lit = lit || brightness > 0.2f;
        }
    return black && lit;
}
} // namespace

TEST(KaleidaEditorHosting, EveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft)
{
    checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(builds(), { panelWidth, panelHeight }, { 700, 480 });
}

TEST(KaleidaEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    checkEditorOpensAndClosesWhileAudioRunsAndParametersChange({ "Zarq Kaleida Stereo", "Zarq Kaleida" },
                                                               numParameters, panelWidth, 11);
}

TEST(KaleidaEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore("Zarq Kaleida Stereo", { panelWidth, panelHeight },
                                                             { 840, 570 });
}

TEST(KaleidaEditorHosting, AClickOnThePauseSwitchAndADragOfTheFragmentSliderReachTheHost)
{
    EditorUnderPointer at;
    if (! at.pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";
    ASSERT_TRUE(at.open("Zarq Kaleida Stereo", panelWidth));
    auto& host = *at.host;

    // The pause switch lies at (323, 259), 81 x 14.
    ASSERT_EQ(at.value(pauseSwitch), 0.0f);
    ASSERT_TRUE(at.pointer.click(*at.editor, at.origin + juce::Point<int>(323 + 40, 259 + 7)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return host.gesturesOn(pauseSwitch).size() >= 2; }));
    EXPECT_EQ(host.gesturesOn(pauseSwitch), (std::vector<bool> { true, false }));
    EXPECT_EQ(at.value(pauseSwitch), 1.0f);

    // The Fragment slider lies at (323, 47), 81 x 14: dragged from near its left end to the right.
    const float before = at.value(fragment);
    ASSERT_TRUE(at.pointer.drag(*at.editor, at.origin + juce::Point<int>(323 + 10, 47 + 7), at.origin + juce::Point<int>(323 + 70, 47 + 7)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return host.gesturesOn(fragment).size() >= 2; }));
    EXPECT_EQ(host.gesturesOn(fragment), (std::vector<bool> { true, false }));
    EXPECT_FALSE(host.changesOf(fragment).empty());
    EXPECT_GT(at.value(fragment), before);
    EXPECT_TRUE(at.audio->finite.load());
}

TEST(KaleidaEditorHosting, WhileAudioRunsBothFragmentViewsMoveWithTheFragments)
{
    XScreenGrab screen;
    if (! screen.available())
        GTEST_SKIP() << "no display to read back";

    auto plugin = loadVst3("Zarq Kaleida Stereo");
    ASSERT_NE(plugin, nullptr);
    // Short fragments from anywhere within half the history: each new one shows elsewhere.
    plugin->getParameters()[fragment]->setValueNotifyingHost(0.02f);
    plugin->getParameters()[delay]->setValueNotifyingHost(0.5f);
    AudioRunner audio(*plugin);
    auto editor = showEditor(*plugin, { 1300, 660 }, panelWidth);
    ASSERT_NE(editor, nullptr);
    const auto origin = editor->getScreenPosition();
    // The views lie at (258, 6) and (258, 22), 209 x 15 each.
    const juce::Rectangle<int> views[] = { { origin.x + 258, origin.y + 6, 209, 15 },
                                           { origin.x + 258, origin.y + 22, 209, 15 } };

    juce::Image last[2];
    int changes[2] = { 0, 0 };
    bool windowSeen[2] = { false, false };
    const bool moved = runMessageLoopUntil([&] {
        for (int v = 0; v < 2; ++v)
        {
            const auto now = screen.grab(views[v]);
            if (! now.isValid())
                return false;
            windowSeen[v] = windowSeen[v] || showsAWindow(now);
            if (last[v].isValid() && ! samePixels(now, last[v]))
                ++changes[v];
            last[v] = now;
        }
        return changes[0] >= 3 && changes[1] >= 3 && windowSeen[0] && windowSeen[1];
    });
    EXPECT_TRUE(moved) << "left changed " << changes[0] << " times, right " << changes[1] << " times";
    EXPECT_TRUE(windowSeen[0]);
    EXPECT_TRUE(windowSeen[1]);
    EXPECT_TRUE(audio.finite.load());
}
