// The Rastrel editor as a host sees it: the built bundles of the three Rastrel plug-ins loaded
// through JUCE's plug-in hosting (VST3, and LV2 by URI), their editors embedded in desktop windows
// under a display (xvfb-run). The opening size and the stored size on reopening, opening and
// closing while audio runs and another thread sets parameters, a host-driven resize that keeps
// the minimum and survives a save and restore, and real pointer clicks (through the X server's
// test extension) on the embedded panel reaching the host as gestures and values.

#include "EditorHosting.h"
#include "EditorUnderPointer.h"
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
    checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(builds(), { 580, 377 }, { 700, 455 });
}

TEST(RastrelEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    checkEditorOpensAndClosesWhileAudioRunsAndParametersChange({ "Zarq Vrek Stereo", "Zarq Vrek" },
                                                               numParameters, 580, 5);
}

TEST(RastrelEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    zarqtest::checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore("Zarq Rastrel", { 580, 377 }, { 870, 565 });
}

TEST(RastrelEditorHosting, PointerClicksOnTheEmbeddedPanelReachTheHostAsGesturesAndValues)
{
    EditorUnderPointer at;
    if (! at.pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";
    ASSERT_TRUE(at.open("Zarq Vrek Stereo", 580));
    auto& host = *at.host;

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
        const float before = at.value(c.parameter);
        ASSERT_TRUE(at.pointer.click(*at.editor, at.origin + c.at)) << c.widget;
        runMessageLoopUntil([&] {
            const auto g = host.gestures();
            return ! g.empty() && ! g.back().begins;
        });
        const float after = at.value(c.parameter);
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
    EXPECT_GT(at.value(11), 0.6f);
    EXPECT_LT(at.value(20), 0.3f);
    EXPECT_TRUE(at.audio->finite.load());
}
