/*
 * Tests the lookup from an executable path to a host id, from an id to a host description, and the
 * plug-in type, host name and track name an effect reports. Path cases run through expectIds as
 * tables of path and expected id. The description tests pair each id with its text, including ids
 * outside the table. ScopedWrapperType must be constructed before an effect, because the wrapper
 * type is read when the effect is created.
 */
#include "MyPluginHostType.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// One row of a path table: the path given to hostIdFromPath and the id it must return, where 0 is
// the id the tests expect for a host with no rule.
struct HostPathCase
{
    const char* path;
    int id;
};

/** Creates effects as the given plug-in format would, and restores the default afterwards. */
struct ScopedWrapperType
{
    // setTypeOfNextNewPlugin only affects processors constructed after it, so an instance must
    // exist before the effect is created. The destructor resets to wrapperType_Undefined so that
    // effects in later tests are not built as this format.
    explicit ScopedWrapperType(juce::AudioProcessor::WrapperType t) { juce::AudioProcessor::setTypeOfNextNewPlugin(t); }
    ~ScopedWrapperType() { juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined); }
};

// Each row is checked on its own, and a failure prints its path, so one bad rule reports every row
// it breaks, not just the first.
void expectIds(const std::initializer_list<HostPathCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(MyPluginHostType::hostIdFromPath(c.path), c.id) << c.path;
}
} // namespace

// Variants of a name keep the id of their stem: "Final Cut Pro Trial" gives 15 like "Final Cut
// Pro", and "Cubase8" without a space still gives 30. Live paths carrying 6, 7 or 8 give 1, 2 or
// 3, while "Ableton Live 11 Suite" gives 4.
TEST(HostType, MacApplicationPathsGiveTheirHostIds)
{
    expectIds({
        { "/Applications/Final Cut Pro.app/Contents/MacOS/Final Cut Pro", 15 },
        { "/Applications/Final Cut Pro Trial.app/Contents/MacOS/Final Cut Pro Trial", 15 },
        { "/Applications/Live 6.0.7.app/Contents/MacOS/Live", 1 },
        { "/Applications/Live 7.0.18.app/Contents/MacOS/Live", 2 },
        { "/Applications/Live 8.2.app/Contents/MacOS/Live", 3 },
        { "/Applications/Ableton Live 11 Suite.app/Contents/MacOS/Live", 4 },
        { "/Applications/Adobe Premiere Pro 2020/Adobe Premiere Pro 2020.app/Contents/MacOS/Adobe Premiere Pro 2020", 6 },
        { "/Applications/Adobe Audition CC 2019/Adobe Audition CC 2019.app/Contents/MacOS/Adobe Audition CC 2019", 5 },
        { "/Applications/Logic Pro X.app/Contents/MacOS/Logic Pro X", 7 },
        { "/Applications/Pro Tools.app/Contents/MacOS/Pro Tools", 13 },
        { "/Applications/Nuendo 3.app/Contents/MacOS/Nuendo 3", 34 },
        { "/Applications/Nuendo 4.app/Contents/MacOS/Nuendo 4", 35 },
        { "/Applications/Nuendo 5.app/Contents/MacOS/Nuendo 5", 36 },
        { "/Applications/Nuendo 12.app/Contents/MacOS/Nuendo 12", 37 },
        { "/Applications/Cubase 4.app/Contents/MacOS/Cubase 4", 25 },
        { "/Applications/Cubase 5.app/Contents/MacOS/Cubase 5", 26 },
        { "/Applications/Cubase 6.app/Contents/MacOS/Cubase 6", 28 },
        { "/Applications/Cubase 7.app/Contents/MacOS/Cubase 7", 29 },
        { "/Applications/Cubase 8.app/Contents/MacOS/Cubase8", 30 },
        { "/Applications/Cubase 8.5.app/Contents/MacOS/Cubase8.5", 31 },
        { "/Applications/Cubase 9.app/Contents/MacOS/Cubase9", 32 },
        { "/Applications/Cubase 12.app/Contents/MacOS/Cubase 12", 33 },
        { "/Applications/WaveLab 7.app/Contents/MacOS/WaveLab 7", 40 },
        { "/Applications/WaveLab 8.app/Contents/MacOS/WaveLab 8", 41 },
        { "/Applications/WaveLab Pro 11.app/Contents/MacOS/WaveLab Pro 11", 42 },
        { "/Applications/WaveBurner.app/Contents/MacOS/WaveBurner", 49 },
        { "/Applications/MOTU Digital Performer 11.app/Contents/MacOS/DP", 14 },
        { "/Applications/REAPER64.app/Contents/MacOS/REAPER", 22 },
        { "/Applications/Studio One 5.app/Contents/MacOS/Studio One 5", 44 },
        { "/Applications/Waveform 12.app/Contents/MacOS/Waveform 12", 47 },
        { "/Applications/Tracktion 3.app/Contents/MacOS/Tracktion", 45 },
        { "/Applications/Tracktion 7.app/Contents/MacOS/Tracktion", 46 },
        { "/Applications/Renoise.app/Contents/MacOS/Renoise", 23 },
        { "/Applications/DaVinci Resolve/DaVinci Resolve.app/Contents/MacOS/Resolve", 12 },
        { "/Applications/Bitwig Studio.app/Contents/MacOS/BitwigPluginHost64", 9 },
        { "/Applications/Max.app/Contents/MacOS/Max", 51 },
        { "/Applications/Usine HH.app/Contents/MacOS/Usine HH", 50 },
        { "/Applications/VCV Rack 2 Free.app/Contents/MacOS/Rack", 21 },
        { "/Applications/iZotope RX7 Audio Editor.app/Contents/MacOS/iZotope RX7 Audio Editor", 17 },
    });
}

// REAPER is found in lower and upper case alike. Paths of hosts with no rule, the empty string and
// "/" all give 0 rather than failing.
TEST(HostType, LinuxExecutablePathsGiveTheirHostIdsAndUnlistedHostsGiveZero)
{
    expectIds({
        { "/usr/bin/reaper", 22 },
        { "/opt/REAPER/reaper", 22 },
        { "/home/user/opt/REAPER/REAPER", 22 },
        { "/opt/bitwig-studio/bin/BitwigPluginHost-X64-SSE41", 9 },
        { "/opt/resolve/bin/resolve", 12 },
        { "/usr/local/bin/renoise", 23 },
        { "/usr/bin/Waveform13", 47 },
        { "/usr/bin/Rack", 21 },
        // Hosts with no rule.
        { "/usr/bin/ardour8", 0 },
        { "/usr/lib/ardour8/ardour-8.4.0", 0 },
        { "/usr/bin/carla", 0 },
        { "/usr/lib/carla/carla-bridge-native", 0 },
        { "/usr/bin/qtractor", 0 },
        { "/usr/bin/zrythm", 0 },
        { "", 0 },
        { "/", 0 },
    });
}

// Each row pins one literal rule. Lower-case "logic" misses the Logic rule, but "logic-rack" still
// reaches the Rack rule and gives 21. "Max" inside "3dsmax" gives 51.
TEST(HostType, CaseAndPositionRulesAreTakenLiterally)
{
    expectIds({
        // "Logic" is case-sensitive: lower case falls through to the later rules.
        { "/Applications/logic pro.app/Contents/MacOS/logic pro", 0 },
        { "/usr/local/bin/logic-rack", 21 },
        // "Bitwig" must start the file name, in that case.
        { "/usr/lib/bitwig-studio/bitwig-studio", 0 },
        { "/Applications/Bitwig Studio.app/Contents/MacOS/MyBitwigHost", 0 },
        // "Live", "Max" and "Rack" match inside longer words, in any case.
        { "/usr/bin/olive-editor", 4 },
        { "/usr/bin/3dsmax", 51 },
        { "/Applications/Soundtrack Pro.app/Contents/MacOS/Soundtrack Pro", 21 },
    });
}

// Only the last path component is matched by file-name rules, so a host named only in a folder
// gives 0. Rules are tried in order, so "Cubase 5 Max" stops at 26 before the Max rule.
TEST(HostType, RulesOnTheFileNameIgnoreTheFoldersAndEarlierRulesWin)
{
    expectIds({
        // The folder names a host but the executable does not.
        { "/Applications/Nuendo 4.app/Contents/MacOS/Host", 0 },
        { "/opt/reaper/bin/host", 0 },
        // A path rule ahead of a file-name rule.
        { "/Applications/Final Cut Pro.app/Contents/PlugIns/Max", 15 },
        // The specific variant ahead of its stem; the stem ahead of later rules.
        { "/Applications/Cubase 5.app/Contents/MacOS/Cubase 5 Max", 26 },
        { "/Applications/Live.app/Contents/MacOS/Live Logic", 4 },
        // A trailing separator does not change the file name.
        { "/usr/bin/reaper/", 22 },
    });
}

// "Unknown" is expected for 0, negative ids and ids past 51, including INT_MIN and INT_MAX. It is
// also expected for 8 and 47, which lie inside the range.
TEST(HostType, DescriptionsNameEveryIdAndUnknownOutsideTheTable)
{
    const struct
    {
        int id;
        const char* name;
    } cases[] = {
        { INT_MIN, "Unknown" },
        { -1, "Unknown" },
        { 0, "Unknown" },
        { 1, "Ableton Live 6" },
        { 7, "Apple Logic" },
        { 8, "Unknown" },
        { 9, "Bitwig Studio" },
        { 17, "iZotope RX7" },
        { 22, "Reaper" },
        { 27, "Steinberg Cubase 5 Bridged" },
        { 31, "Steinberg Cubase 8.5" },
        { 34, "Steinberg Nuendo 3" },
        { 43, "Steinberg TestHost" },
        { 47, "Unknown" },
        { 48, "VBVSTScanner" },
        { 50, "Usine" },
        { 51, "Max" },
        { 52, "Unknown" },
        { INT_MAX, "Unknown" },
    };

    for (const auto& c : cases)
        EXPECT_STREQ(MyPluginHostType(c.id).getHostDescription(), c.name) << c.id;

    // Because "Unknown" is not empty, this loop checks only that no id from 1 to 51 yields an
    // empty string. Gaps such as 8 and 47 pass it.
    for (int id = 1; id <= 51; ++id)
        EXPECT_STRNE(MyPluginHostType(id).getHostDescription(), "") << id;
}

// Detection and description are checked together because they can disagree: a Waveform 12 path
// detects as 47, yet 47 describes as "Unknown".
TEST(HostType, DetectedHostsAreNamedAfterTheirIds)
{
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        { "/usr/bin/reaper", "Reaper" },
        { "/Applications/Max.app/Contents/MacOS/Max", "Max" },
        { "/Applications/Waveform 12.app/Contents/MacOS/Waveform 12", "Unknown" },
        { "/usr/bin/ardour8", "Unknown" },
    };

    // The id from the path is passed straight to the description, the same two steps an effect's
    // host name goes through.
    for (const auto& c : cases)
        EXPECT_STREQ(MyPluginHostType(MyPluginHostType::hostIdFromPath(c.path)).getHostDescription(), c.name) << c.path;
}

// Each wrapper type maps to the exact string getPluginType must return. Note "StandAlone" with a
// capital A and "AudioUnit v3" with a space.
TEST(HostType, EffectsNameTheirPluginFormat)
{
    using P = juce::AudioProcessor;
    const struct
    {
        P::WrapperType type;
        const char* name;
    } cases[] = {
        { P::wrapperType_Undefined, "Unknown" },
        { P::wrapperType_VST, "VST" },
        { P::wrapperType_VST3, "VST3" },
        { P::wrapperType_AudioUnit, "AudioUnit" },
        { P::wrapperType_AudioUnitv3, "AudioUnit v3" },
        { P::wrapperType_AAX, "AAX" },
        { P::wrapperType_Standalone, "StandAlone" },
        { P::wrapperType_Unity, "Unity" },
        { P::wrapperType_LV2, "LV2" },
    };

    for (const auto& c : cases)
    {
        // Declared before the effect, so the effect is built as this format. It is destroyed after
        // the effect, so the reset happens once the effect is gone.
        const ScopedWrapperType scoped(c.type);
        zarqtest::TestEffect effect;
        EXPECT_EQ(effect.getPluginType(), juce::String(c.name)) << (int) c.type;
    }
}

TEST(HostType, StandaloneEffectsHaveNoHostNameAndPluginsNameTheDetectedHost)
{
    // The expected id is computed from whatever executable runs the test, so the test holds under
    // any runner without a fixed id.
    const auto hostPath = juce::File::getSpecialLocation(juce::File::hostApplicationPath).getFullPathName();
    const int detected = MyPluginHostType::hostIdFromPath(hostPath);
    // The effect's static host type must equal what the path lookup gives for the running
    // executable.
    EXPECT_EQ(MyEffect::getHostType(), detected);

    {
        const ScopedWrapperType scoped(juce::AudioProcessor::wrapperType_Standalone);
        zarqtest::TestEffect standalone;
        EXPECT_EQ(standalone.getPluginType(), "StandAlone");
        // A standalone effect has an empty host name even though a host id was detected above.
        EXPECT_TRUE(standalone.getHostName().isEmpty());
    }

    for (auto type : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_LV2 })
    {
        const ScopedWrapperType scoped(type);
        zarqtest::TestEffect plugin;
        // The VST3 and LV2 formats both report the description of the detected id as their host
        // name.
        EXPECT_EQ(plugin.getHostName(), juce::String(MyPluginHostType(detected).getHostDescription()));
    }
}

TEST(HostType, TrackNameFollowsTheHostsTrackProperties)
{
    zarqtest::TestEffect effect;
    // Before any track properties arrive, the track name is empty.
    EXPECT_TRUE(effect.getTrackName().isEmpty());

    juce::AudioProcessor::TrackProperties track;
    track.name = "Drums";
    // The name is read back exactly as the host passed it in updateTrackProperties.
    effect.updateTrackProperties(track);
    EXPECT_EQ(effect.getTrackName(), "Drums");
}
