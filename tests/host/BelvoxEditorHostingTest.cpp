// The Belvox editor as a host sees it: the built VST3 bundle loaded through JUCE's plug-in hosting,
// its editor embedded in a desktop window under a display (xvfb-run). Opening and closing while
// audio runs and another thread sets parameters, a drag on the embedded band pad (real pointer
// events through the X server's test extension) reaching the host as gestures, and a host resize
// that keeps the minimum and survives a save and restore.

#include "HostListener.h"
#include "EditorHosting.h"
#include "MessageLoop.h"
#include "PluginLoader.h"
#include "EditorUnderPointer.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new zarqtest::TolerantXErrors);

const juce::String productName = "Zarq Belvox Stereo";

// Parameter indices as the host numbers them.
constexpr int low = 5;
constexpr int high = 6;
constexpr int center = 7;
constexpr int width = 8;
constexpr int resonance = 13;
constexpr int gain = 3;

/** Sets parameters from a thread of its own, as a host's automation would, until destroyed. */
class ParameterWriter
{
public:
    explicit ParameterWriter(juce::AudioPluginInstance& plugin)
    {
        thread = std::thread([this, &plugin] {
            for (int n = 0; running; ++n)
            {
                plugin.getParameters()[resonance]->setValueNotifyingHost((float) (n % 50) / 50.0f);
                plugin.getParameters()[gain]->setValueNotifyingHost(0.5f + (float) (n % 10) / 40.0f);
                ++writes;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~ParameterWriter()
    {
        running = false;
        thread.join();
    }
    std::atomic<int> writes { 0 };

private:
    std::atomic<bool> running { true };
    std::thread thread;
};
} // namespace

TEST(BelvoxEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRunsAndParametersChange)
{
    auto plugin = zarqtest::loadVst3(productName);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->hasEditor());
    zarqtest::AudioRunner audio(*plugin);
    ParameterWriter writer(*plugin);

    for (int round = 0; round < 15; ++round)
    {
        auto editor = zarqtest::showEditor(*plugin);
        ASSERT_NE(editor, nullptr) << round;
        EXPECT_EQ(editor->getWidth(), 580) << round;
        EXPECT_EQ(editor->getHeight(), 380) << round;
        // Audio blocks and parameter writes happen while this editor is open and ticking.
        const int blocksBefore = audio.blocks, writesBefore = writer.writes;
        ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return audio.blocks > blocksBefore && writer.writes > writesBefore; }))
            << round;
        ASSERT_TRUE(zarqtest::letTimersFire(50, 2)) << "the editor's ticks ran";
        editor.reset();
        ASSERT_TRUE(zarqtest::drainMessageQueue());
    }

    const int before = audio.blocks;
    EXPECT_TRUE(zarqtest::runMessageLoopUntil([&] { return audio.blocks > before; })) << "the audio kept flowing";
    EXPECT_TRUE(audio.finite.load());
}

TEST(BelvoxEditorHosting, ADragOnTheEmbeddedPadReachesTheHostAsGesturesOnCenterAndWidth)
{
    zarqtest::EditorUnderPointer at;
    if (! at.pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";
    ASSERT_TRUE(at.open(productName, 580));
    auto& host = *at.host;

    const float lowBefore = at.value(low), highBefore = at.value(high);
    // The pad lies at (6, 6) and is 275 x 216: from its middle up and to the left.
    ASSERT_TRUE(at.pointer.drag(*at.editor, at.origin + juce::Point<int>(143, 114), at.origin + juce::Point<int>(80, 40)));
    ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] {
        const auto g = host.gestures();
        return std::count_if(g.begin(), g.end(), [](auto& e) { return ! e.begins; }) >= 2;
    }));

    // The band's two gestures open on Center then Width and close in the same order.
    std::vector<std::pair<int, bool>> padGestures;
    for (const auto& g : host.gestures())
        if (g.index == center || g.index == width)
            padGestures.push_back({ g.index, g.begins });
    const std::vector<std::pair<int, bool>> expected = { { center, true }, { width, true }, { center, false }, { width, false } };
    EXPECT_EQ(padGestures, expected);

    EXPECT_FALSE(host.changesOf(center).empty());
    EXPECT_FALSE(host.changesOf(width).empty());
    EXPECT_LT(at.value(center), 0.5f);
    // Low and High follow the band.
    EXPECT_NE(at.value(low), lowBefore);
    EXPECT_NE(at.value(high), highBefore);
    EXPECT_TRUE(at.audio->finite.load());
}

TEST(BelvoxEditorHosting, AHostResizeKeepsTheMinimumAndTheSizeSurvivesASaveAndRestore)
{
    zarqtest::checkHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore(productName, { 580, 380 }, { 870, 570 });
}

TEST(BelvoxEditorHosting, TheLv2BuildOpensTheSameEditorAtThePanelsSize)
{
    auto plugin = zarqtest::loadLv2(zarqtest::lv2UriFor(productName));
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->hasEditor());
    zarqtest::AudioRunner audio(*plugin);
    auto editor = zarqtest::showEditor(*plugin);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 580);
    EXPECT_EQ(editor->getHeight(), 380);
    const int blocksBefore = audio.blocks;
    EXPECT_TRUE(zarqtest::runMessageLoopUntil([&] { return audio.blocks > blocksBefore; }));
    editor.reset();
    EXPECT_TRUE(zarqtest::drainMessageQueue());
    EXPECT_TRUE(audio.finite.load());
}
