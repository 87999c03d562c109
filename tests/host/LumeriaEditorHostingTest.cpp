// The Lumeria editor as a host sees it: the built VST3 and LV2 bundles of Zarq Lumeria Stereo
// loaded through JUCE's plug-in hosting, their editors embedded in desktop windows under a
// display (xvfb-run). The opening size and the stored size on reopening, opening and closing
// while audio runs and another thread sets parameters, a host-driven resize that keeps the minimum
// and survives a save and restore, and real pointer events (through the X server's test
// extension) on the embedded pass/reject switch and High slider reaching the host.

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

const juce::String product = "Zarq Lumeria Stereo";
constexpr int numParameters = 37;
constexpr int lHigh = 5;
constexpr int lReject = 9;
constexpr int panelWidth = 497;
constexpr int panelHeight = 454;

std::vector<PluginBuild> builds()
{
    return {
        { "Zarq Lumeria Stereo VST3", [] { return loadVst3(product); } },
        { "Zarq Lumeria Stereo LV2", [] { return loadLv2(lv2UriFor(product)); } },
    };
}

/** The gestures the host saw on `index`, as begins (true) and ends (false). */
std::vector<bool> gesturesOn(const HostListener& host, int index)
{
    std::vector<bool> found;
    for (const auto& g : host.gestures())
        if (g.index == index)
            found.push_back(g.begins);
    return found;
}
} // namespace

TEST(LumeriaEditorHosting, EveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft)
{
    checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(builds(), { panelWidth, panelHeight }, { 700, 600 });
}

TEST(LumeriaEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    checkEditorOpensAndClosesWhileAudioRunsAndParametersChange({ "Zarq Lumeria Stereo" }, numParameters, panelWidth,
                                                               29);
}

TEST(LumeriaEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore(product, { panelWidth, panelHeight }, { 800, 700 });
}

TEST(LumeriaEditorHosting, AClickOnThePassRejectSwitchAndADragOfTheHighSliderReachTheHost)
{
    XTestPointer pointer;
    if (! pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";

    auto plugin = loadVst3(product);
    ASSERT_NE(plugin, nullptr);
    AudioRunner audio(*plugin);
    // Windows of other tests may show near the top-left corner; this one goes to the bottom-right.
    auto editor = showEditor(*plugin, { 1300, 600 }, panelWidth);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->getWidth(), panelWidth);
    const auto origin = editor->getScreenPosition();
    HostListener host(*plugin);

    // The left pass/reject switch lies at (300, 6), 46 x 14.
    ASSERT_EQ(parameterValue(*plugin, lReject), 0.0f);
    ASSERT_TRUE(pointer.click(*editor, origin + juce::Point<int>(323, 13)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return gesturesOn(host, lReject).size() >= 2; }));
    EXPECT_EQ(gesturesOn(host, lReject), (std::vector<bool> { true, false }));
    EXPECT_EQ(parameterValue(*plugin, lReject), 1.0f);

    // The left High slider lies at (27, 135), 319 x 16: a drag across its upper part.
    ASSERT_TRUE(pointer.drag(*editor, origin + juce::Point<int>(27 + 260, 143), origin + juce::Point<int>(27 + 300, 143)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return gesturesOn(host, lHigh).size() >= 2; }));
    EXPECT_EQ(gesturesOn(host, lHigh), (std::vector<bool> { true, false }));
    EXPECT_FALSE(host.changesOf(lHigh).empty());
    EXPECT_GT(parameterValue(*plugin, lHigh), 0.85f);
    EXPECT_TRUE(audio.finite.load());
}
