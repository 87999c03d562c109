// The Vantrel editor as a host sees it: the built bundles of Zarq Vantrel Stereo and Zarq Vantrel
// loaded through JUCE's plug-in hosting (VST3, and LV2 by URI), their editors embedded in desktop
// windows under a display (xvfb-run). The opening size and the stored size on reopening, opening
// and closing while audio runs and another thread sets parameters, a host-driven resize that
// keeps the minimum and survives a save and restore, a real pointer click (through the X
// server's test extension) on the embedded pad reaching the host as gestures on both positions,
// and the pointer resting on a slider showing its tip.

#include "EditorHosting.h"
#include "EditorUnderPointer.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "XScreenGrab.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

constexpr int numParameters = 35;
constexpr int xPos = 10;
constexpr int yPos = 11;
constexpr int panelWidth = 550;
constexpr int panelHeight = 380;

std::vector<PluginBuild> builds()
{
    return {
        { "Zarq Vantrel Stereo VST3", [] { return loadVst3("Zarq Vantrel Stereo"); } },
        { "Zarq Vantrel VST3", [] { return loadVst3("Zarq Vantrel"); } },
        { "Zarq Vantrel Stereo LV2", [] { return loadLv2(lv2UriFor("Zarq Vantrel Stereo")); } },
        { "Zarq Vantrel LV2", [] { return loadLv2(lv2UriFor("Zarq Vantrel")); } },
    };
}
} // namespace

TEST(VantrelEditorHosting, EveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft)
{
    checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(builds(), { panelWidth, panelHeight }, { 700, 480 });
}

TEST(VantrelEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    checkEditorOpensAndClosesWhileAudioRunsAndParametersChange({ "Zarq Vantrel Stereo", "Zarq Vantrel" },
                                                               numParameters, panelWidth, 7);
}

TEST(VantrelEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore("Zarq Vantrel Stereo", { panelWidth, panelHeight },
                                                             { 825, 570 });
}

TEST(VantrelEditorHosting, AClickOnTheEmbeddedPadReachesTheHostAsGesturesOnBothPositions)
{
    EditorUnderPointer at;
    if (! at.pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";
    ASSERT_TRUE(at.open("Zarq Vantrel Stereo", panelWidth));
    auto& host = *at.host;

    // The pad lies at (5, 52); this point is left of its centre and above it.
    ASSERT_TRUE(at.pointer.click(*at.editor, at.origin + juce::Point<int>(5 + 60, 52 + 50)));
    ASSERT_TRUE(runMessageLoopUntil([&] {
        const auto g = host.gestures();
        return g.size() >= 4 && ! g.back().begins;
    }));
    const auto gestures = host.gestures();
    ASSERT_EQ(gestures.size(), 4u);
    EXPECT_EQ(gestures[0].index, xPos);
    EXPECT_TRUE(gestures[0].begins);
    EXPECT_EQ(gestures[1].index, yPos);
    EXPECT_TRUE(gestures[1].begins);
    EXPECT_EQ(gestures[2].index, xPos);
    EXPECT_FALSE(gestures[2].begins);
    EXPECT_EQ(gestures[3].index, yPos);
    EXPECT_FALSE(gestures[3].begins);
    EXPECT_FALSE(host.changesOf(xPos).empty());
    EXPECT_FALSE(host.changesOf(yPos).empty());
    EXPECT_LT(at.value(xPos), 0.5f);
    EXPECT_GT(at.value(yPos), 0.5f);
    EXPECT_TRUE(at.audio->finite.load());
}

// Every panel's tips come from the editor kit; here through a hosted bundle, where the editor's
// window belongs to the plug-in's own copy of JUCE and only the screen shows the tip.
TEST(VantrelEditorHosting, ThePointerRestingOnASliderShowsItsTip)
{
    EditorUnderPointer at;
    XScreenGrab screen;
    if (! at.pointer.available() || ! screen.available())
        GTEST_SKIP() << "the X server's test extension or the screen is not available";
    ASSERT_TRUE(at.open("Zarq Vantrel Stereo", panelWidth));

    // The gain slider lies at (45, 12), 143 x 12. The pointer rests in the lower right of the
    // screen, so the tip shows above it and to its left, reaching over the window's top edge.
    const auto restAt = at.origin + juce::Point<int>(45 + 70, 18);
    const juce::Rectangle<int> tipArea { restAt.x - 320, restAt.y - 80, 320, 72 };
    // A tip shows only while the process is the active application: a click on a bare part of
    // the panel makes it so, as a musician's first click does.
    ASSERT_TRUE(at.pointer.click(*at.editor, at.origin + juce::Point<int>(300, 20)));
    ASSERT_TRUE(at.pointer.rest(*at.editor, restAt));
    ASSERT_TRUE(letTimersFire(100, 5)); // the slider's own look on hover settles first
    const auto before = screen.grab(tipArea);
    ASSERT_TRUE(before.isValid());

    // The tip waits five seconds of rest.
    EXPECT_TRUE(runMessageLoopUntil([&] { return ! samePixels(screen.grab(tipArea), before); }));
    EXPECT_TRUE(at.audio->finite.load());
}
