// The Lumeria mono editor as a host sees it: the built bundles of Zarq Lumeria and Zarq Lumeria
// Mono loaded through JUCE's plug-in hosting (VST3, and LV2 by URI), their editors embedded in
// desktop windows under a display (xvfb-run): the opening size and the stored size on reopening,
// opening and closing while audio runs and another thread sets parameters, and a host-driven
// resize that keeps the minimum and survives a save and restore.

#include "EditorHosting.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

constexpr int numParameters = 24;
constexpr int panelWidth = 480;
constexpr int panelHeight = 380;

std::vector<PluginBuild> builds()
{
    return {
        { "Zarq Lumeria VST3", [] { return loadVst3("Zarq Lumeria"); } },
        { "Zarq Lumeria Mono VST3", [] { return loadVst3("Zarq Lumeria Mono"); } },
        { "Zarq Lumeria LV2", [] { return loadLv2(lv2UriFor("Zarq Lumeria")); } },
        { "Zarq Lumeria Mono LV2", [] { return loadLv2(lv2UriFor("Zarq Lumeria Mono")); } },
    };
}
} // namespace

TEST(LumeriaMonoEditorHosting, EveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft)
{
    checkEveryBuildOpensAtThePanelsSizeAndReopensAtTheSizeLeft(builds(), { panelWidth, panelHeight }, { 600, 450 });
}

TEST(LumeriaMonoEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndAnotherThreadSetsParameters)
{
    checkEditorOpensAndClosesWhileAudioRunsAndParametersChange({ "Zarq Lumeria", "Zarq Lumeria Mono" }, numParameters,
                                                               panelWidth, 11);
}

TEST(LumeriaMonoEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore("Zarq Lumeria Mono", { panelWidth, panelHeight },
                                                             { 720, 570 });
}
