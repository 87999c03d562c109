// The Stilmo editor as a host sees it: the built bundles of Zarq Stilmo Stereo and Zarq Stilmo
// loaded through JUCE's plug-in hosting (VST3, and LV2 by URI), their editors embedded in desktop
// windows under a display (xvfb-run). The opening size and the stored size on reopening, opening
// and closing while audio records or plays a held sound and another thread sets parameters, a
// host-driven resize that keeps the minimum and survives a save and restore, and real pointer
// input (through the X server's test extension): a drag across the waveform view reaching the
// host as one gesture on Center and one on Duration, and a click on the hold button.

#include "EditorHosting.h"
#include "HostListener.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"
#include "EditorUnderPointer.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

constexpr int numParameters = 40;
constexpr int center = 7;
constexpr int duration = 8;
constexpr int hold = 15;
constexpr int panelWidth = 570;
constexpr int panelHeight = 383;
/** The waveform view and the hold button on the panel at its designed size. */
const juce::Rectangle<int> viewBounds { 6, 6, 474, 169 };
const juce::Rectangle<int> holdBounds { 193, 185, 111, 14 };

std::vector<PluginBuild> builds()
{
    return {
        { "Zarq Stilmo Stereo VST3", [] { return loadVst3("Zarq Stilmo Stereo"); } },
        { "Zarq Stilmo VST3", [] { return loadVst3("Zarq Stilmo"); } },
        { "Zarq Stilmo Stereo LV2", [] { return loadLv2(lv2UriFor("Zarq Stilmo Stereo")); } },
        { "Zarq Stilmo LV2", [] { return loadLv2(lv2UriFor("Zarq Stilmo")); } },
    };
}

/** Gestures the host saw on `index`: (begins, ends). */
std::pair<int, int> gestureCount(const HostListener& host, int index)
{
    int begins = 0, ends = 0;
    for (const auto& g : host.gestures())
        if (g.index == index)
            (g.begins ? begins : ends) += 1;
    return { begins, ends };
}
} // namespace

TEST(StilmoEditorHosting, EveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft)
{
    checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(builds(), { panelWidth, panelHeight }, { 700, 480 });
}

TEST(StilmoEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    checkEditorOpensAndClosesWhileAudioRunsAndParametersChange({ "Zarq Stilmo Stereo", "Zarq Stilmo" },
                                                               numParameters, panelWidth, 11);
}

TEST(StilmoEditorHosting, TheEditorOpensAndClosesWhileAHeldSoundPlays)
{
    auto plugin = loadVst3("Zarq Stilmo Stereo");
    ASSERT_NE(plugin, nullptr);
    AudioRunner audio(*plugin);
    ASSERT_TRUE(runMessageLoopUntil([&] { return audio.blocks > 20; }));
    plugin->getParameters()[hold]->setValueNotifyingHost(1.0f);

    for (int round = 0; round < 6; ++round)
    {
        auto editor = showEditor(*plugin, { 40, 40 }, panelWidth);
        ASSERT_NE(editor, nullptr) << round;
        const int before = audio.blocks;
        ASSERT_TRUE(runMessageLoopUntil([&] { return audio.blocks > before; })) << round;
        ASSERT_TRUE(letTimersFire(50, 2));
        editor.reset();
        ASSERT_TRUE(drainMessageQueue());
    }
    EXPECT_EQ(parameterValue(*plugin, hold), 1.0f);
    EXPECT_TRUE(audio.finite.load());
}

TEST(StilmoEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore("Zarq Stilmo Stereo", { panelWidth, panelHeight },
                                                             { 825, 570 });
}

TEST(StilmoEditorHosting, ADragAcrossTheViewIsOneGestureOnCenterAndOneOnDurationAndAClickHolds)
{
    EditorUnderPointer at;
    if (! at.pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";
    ASSERT_TRUE(at.open("Zarq Stilmo Stereo", panelWidth));
    const auto origin = at.origin + viewBounds.getPosition();
    auto& host = *at.host;
    const float centerBefore = at.value(center);

    // From the middle of the view to the left and up: the window moves left and widens.
    ASSERT_TRUE(at.pointer.drag(*at.editor, origin + juce::Point<int>(237, 120), origin + juce::Point<int>(100, 90)));
    ASSERT_TRUE(runMessageLoopUntil([&] { return gestureCount(host, duration).second == 1; }));
    EXPECT_EQ(gestureCount(host, center), std::make_pair(1, 1));
    EXPECT_EQ(gestureCount(host, duration), std::make_pair(1, 1));
    EXPECT_FALSE(host.changesOf(center).empty());
    EXPECT_FALSE(host.changesOf(duration).empty());
    EXPECT_LT(at.value(center), centerBefore);

    ASSERT_EQ(at.value(hold), 0.0f);
    const auto holdCentre = at.editor->getScreenPosition() + holdBounds.getCentre();
    ASSERT_TRUE(at.pointer.click(*at.editor, holdCentre));
    ASSERT_TRUE(runMessageLoopUntil([&] { return gestureCount(host, hold).second == 1; }));
    EXPECT_EQ(at.value(hold), 1.0f);
    EXPECT_TRUE(at.audio->finite.load());
}
