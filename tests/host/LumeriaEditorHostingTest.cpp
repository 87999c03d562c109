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
#include "EditorUnderPointer.h"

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
    EditorUnderPointer at;
    if (! at.pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";
    ASSERT_TRUE(at.open(product, panelWidth, { 1300, 600 }));
    auto& host = *at.host;

    // The left pass/reject switch lies at (300, 6), 46 x 14.
    ASSERT_EQ(at.value(lReject), 0.0f);
    ASSERT_TRUE(at.pointer.click(*at.editor, at.origin + juce::Point<int>(323, 13)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return host.gesturesOn(lReject).size() >= 2; }));
    EXPECT_EQ(host.gesturesOn(lReject), (std::vector<bool> { true, false }));
    EXPECT_EQ(at.value(lReject), 1.0f);

    // The left High slider lies at (27, 135), 319 x 16: a drag across its upper part.
    ASSERT_TRUE(at.pointer.drag(*at.editor, at.origin + juce::Point<int>(27 + 260, 143), at.origin + juce::Point<int>(27 + 300, 143)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return host.gesturesOn(lHigh).size() >= 2; }));
    EXPECT_EQ(host.gesturesOn(lHigh), (std::vector<bool> { true, false }));
    EXPECT_FALSE(host.changesOf(lHigh).empty());
    EXPECT_GT(at.value(lHigh), 0.85f);
    EXPECT_TRUE(at.audio->finite.load());
}
