// The Kaleida editor as a host sees it: the built bundles of Zarq Kaleida Stereo and Zarq Kaleida
// loaded through JUCE's plug-in hosting (VST3, and LV2 by URI), their editors embedded in desktop
// windows under a display (xvfb-run). The opening size and the stored size on reopening, opening
// and closing while audio runs and another thread sets parameters, a host-driven resize that
// keeps the minimum and survives a save and restore, and real pointer input (through the X
// server's test extension) on the pause switch and the Fragment slider reaching the host.

#include "EditorHosting.h"
#include "HostListener.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"
#include "XTestPointer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

constexpr int numParameters = 36;
constexpr int fragment = 5;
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

/** The gestures the host saw on `index`, in order: true for a begin. */
std::vector<bool> gesturesOn(const HostListener& host, int index)
{
    std::vector<bool> g;
    for (const auto& e : host.gestures())
        if (e.index == index)
            g.push_back(e.begins);
    return g;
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
    XTestPointer pointer;
    if (! pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";

    auto plugin = loadVst3("Zarq Kaleida Stereo");
    ASSERT_NE(plugin, nullptr);
    AudioRunner audio(*plugin);
    // Windows of other tests may show near the top-left corner; the pointer goes to the
    // bottom-right, where only this window is.
    auto editor = showEditor(*plugin, { 1300, 660 }, panelWidth);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->getWidth(), panelWidth);
    const auto origin = editor->getScreenPosition();
    HostListener host(*plugin);

    // The pause switch lies at (323, 259), 81 x 14.
    ASSERT_EQ(parameterValue(*plugin, pauseSwitch), 0.0f);
    ASSERT_TRUE(pointer.click(*editor, origin + juce::Point<int>(323 + 40, 259 + 7)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return gesturesOn(host, pauseSwitch).size() >= 2; }));
    EXPECT_EQ(gesturesOn(host, pauseSwitch), (std::vector<bool> { true, false }));
    EXPECT_EQ(parameterValue(*plugin, pauseSwitch), 1.0f);

    // The Fragment slider lies at (323, 47), 81 x 14: dragged from near its left end to the right.
    const float before = parameterValue(*plugin, fragment);
    ASSERT_TRUE(pointer.drag(*editor, origin + juce::Point<int>(323 + 10, 47 + 7), origin + juce::Point<int>(323 + 70, 47 + 7)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return gesturesOn(host, fragment).size() >= 2; }));
    EXPECT_EQ(gesturesOn(host, fragment), (std::vector<bool> { true, false }));
    EXPECT_FALSE(host.changesOf(fragment).empty());
    EXPECT_GT(parameterValue(*plugin, fragment), before);
    EXPECT_TRUE(audio.finite.load());
}
