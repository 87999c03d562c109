// The Tolvane editor as a host sees it: the built VST3 bundle loaded through JUCE's plug-in hosting,
// its editor embedded in a desktop window under a display (xvfb-run). Opening and closing while
// audio runs, real pointer clicks (through the X server's test extension) on the embedded panel
// reaching the host's parameters, and a host-driven resize that survives a save and restore.

#include "MessageLoop.h"
#include "PluginLoader.h"
#include "TolerantXErrors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <dlfcn.h>
#include <thread>

namespace
{
struct TolerantXErrors : ::testing::Environment
{
    void SetUp() override { zarqtest::installTolerantXErrorHandler(); }
};
const auto* const tolerantXErrors = ::testing::AddGlobalTestEnvironment(new TolerantXErrors);

const juce::String productName = "Zarq Tolvane Stereo";

/** Plays a sine through the plug-in on its own thread, holding the callback lock as a host does. */
class AudioRunner
{
public:
    explicit AudioRunner(juce::AudioPluginInstance& p) : plugin(p)
    {
        plugin.prepareToPlay(48000.0, 256);
        thread = std::thread([this] { run(); });
    }
    ~AudioRunner()
    {
        running = false;
        thread.join();
        plugin.releaseResources();
    }

    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };

private:
    void run()
    {
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        for (int n = 0; running; ++n)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample(ch, i, 0.25f * std::sin(0.03f * (float) (n * 256 + i)));
            {
                const juce::ScopedLock lock(plugin.getCallbackLock());
                plugin.processBlock(buffer, midi);
            }
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite(buffer.getSample(ch, i)))
                        finite = false;
            ++blocks;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** The host's window: the plug-in editor on the desktop at `topLeft`. */
std::unique_ptr<juce::AudioProcessorEditor> showEditor(juce::AudioPluginInstance& plugin,
                                                       juce::Point<int> topLeft = { 40, 40 })
{
    std::unique_ptr<juce::AudioProcessorEditor> editor(plugin.createEditorIfNeeded());
    if (editor == nullptr)
        return nullptr;
    editor->setTopLeftPosition(topLeft);
    editor->addToDesktop(0);
    editor->setVisible(true);
    // The embedded view is attached and sized from the message loop.
    if (! zarqtest::runMessageLoopUntil([&] { return editor->getWidth() >= 580; }) || ! zarqtest::drainMessageQueue())
        return nullptr;
    return editor;
}

/** Real pointer clicks through the X server's test extension, at screen positions. */
class PointerClicks
{
public:
    PointerClicks()
    {
        x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
        xtst = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_GLOBAL);
        if (x11 == nullptr || xtst == nullptr)
            return;
        openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
        flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
        rootWindow = reinterpret_cast<RootWindow>(dlsym(x11, "XDefaultRootWindow"));
        queryPointer = reinterpret_cast<QueryPointer>(dlsym(x11, "XQueryPointer"));
        motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
        if (openDisplay != nullptr && closeDisplay && flush && rootWindow && queryPointer && motion && button)
            display = openDisplay(nullptr);
    }
    ~PointerClicks()
    {
        if (display != nullptr)
            closeDisplay(display);
    }

    bool available() const { return display != nullptr; }

    /** Moves the pointer onto `window` at `screen`, then presses and releases the left button
        there. The server delivers the three in order; the caller waits for their outcome.
        False if the pointer never rested on `window` (not yet mapped there, or covered). */
    bool click(juce::Component& window, juce::Point<int> screen)
    {
        motion(display, -1, screen.x, screen.y, 0);
        flush(display);
        const auto* peer = window.getPeer();
        if (peer == nullptr
            || ! zarqtest::runMessageLoopUntil([&] { return topLevelUnderPointer() == (unsigned long) peer->getNativeHandle(); }))
            return false;
        button(display, 1, 1, 0);
        button(display, 1, 0, 0);
        flush(display);
        return true;
    }

private:
    /** The top-level window under the pointer, asked of the server (a round trip). */
    unsigned long topLevelUnderPointer() const
    {
        unsigned long root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        if (! queryPointer(display, rootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
            return 0;
        return child;
    }

    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using RootWindow = unsigned long (*)(void*);
    using QueryPointer = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*, int*, int*,
                                 unsigned int*);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    Flush flush = nullptr;
    RootWindow rootWindow = nullptr;
    QueryPointer queryPointer = nullptr;
    FakeMotion motion = nullptr;
    FakeButton button = nullptr;
};

float parameterValue(juce::AudioPluginInstance& plugin, int index)
{
    return plugin.getParameters()[index]->getValue();
}
} // namespace

TEST(TolvaneEditorHosting, TheEditorOpensAndClosesManyTimesWhileAudioRuns)
{
    auto plugin = zarqtest::loadVst3(productName);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->hasEditor());
    AudioRunner audio(*plugin);

    for (int round = 0; round < 15; ++round)
    {
        auto editor = showEditor(*plugin);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), 580) << round;
        EXPECT_EQ(editor->getHeight(), 380) << round;
        plugin->getParameters()[15]->setValueNotifyingHost(0.03f * (float) round);
        // The audio thread runs blocks while this editor is open.
        const int blocksBefore = audio.blocks;
        ASSERT_TRUE(zarqtest::runMessageLoopUntil([&] { return audio.blocks > blocksBefore; })) << round;
        ASSERT_TRUE(zarqtest::drainMessageQueue());
        editor.reset();
        ASSERT_TRUE(zarqtest::drainMessageQueue());
    }

    const int before = audio.blocks;
    EXPECT_TRUE(zarqtest::runMessageLoopUntil([&] { return audio.blocks > before; })) << "the audio kept flowing";
    EXPECT_TRUE(audio.finite.load());
}

TEST(TolvaneEditorHosting, PointerClicksOnTheEmbeddedPanelReachTheHostsParameters)
{
    PointerClicks pointer;
    if (! pointer.available())
        GTEST_SKIP() << "the X server's test extension is not available";

    auto plugin = zarqtest::loadVst3(productName);
    ASSERT_NE(plugin, nullptr);
    AudioRunner audio(*plugin);
    // Tests that put windows on the display run one at a time (the x_pointer resource lock), but
    // a run outside CTest may still show some near the top-left corner or the centre; the
    // pointer clicks go to the bottom-right, where only this window is.
    auto editor = showEditor(*plugin, { 1300, 660 });
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->getWidth(), 580);
    const auto origin = editor->getScreenPosition();

    // Panel positions at the designed size (580 x 380), the parameter written, the value expected
    // afterwards (negative: "changed from its default").
    struct Case
    {
        const char* widget;
        juce::Point<int> at;
        int parameter;
        float expected;
    };
    const Case cases[] = {
        { "feedbackSlider at three quarters", { 343 + 65, 161 + 7 }, 15, -1.0f },
        { "agitationButton", { 499 + 37, 248 + 7 }, 26, 1.0f },
        { "detectorButton", { 357 + 29, 259 + 7 }, 20, 1.0f },
        { "stereo agitation selector", { 482 + 4, 178 + 7 }, 40, 1.0f },
        { "pad, left of the centre", { 60, 60 }, 21, -1.0f },
    };
    for (const auto& c : cases)
    {
        const float before = parameterValue(*plugin, c.parameter);
        ASSERT_TRUE(pointer.click(*editor, origin + c.at)) << c.widget;
        zarqtest::runMessageLoopUntil([&] { return parameterValue(*plugin, c.parameter) != before; });
        const float after = parameterValue(*plugin, c.parameter);
        EXPECT_NE(after, before) << c.widget;
        if (c.expected >= 0.0f)
        {
            EXPECT_FLOAT_EQ(after, c.expected) << c.widget;
        }
    }
    EXPECT_GT(parameterValue(*plugin, 15), 0.6f);
    EXPECT_LT(parameterValue(*plugin, 21), 0.5f);
    EXPECT_TRUE(audio.finite.load());
}

TEST(TolvaneEditorHosting, AHostResizeKeepsTheMinimumAndSurvivesASaveAndRestore)
{
    juce::MemoryBlock state;
    {
        auto plugin = zarqtest::loadVst3(productName);
        ASSERT_NE(plugin, nullptr);
        auto editor = showEditor(*plugin);
        ASSERT_NE(editor, nullptr);

        // The embedded view answers a resize from the message loop.
        const auto settledAt = [&](int w, int h) {
            return zarqtest::runMessageLoopUntil([&] { return editor->getWidth() == w && editor->getHeight() == h; })
                   && zarqtest::drainMessageQueue();
        };
        editor->setSize(870, 570);
        settledAt(870, 570);
        EXPECT_EQ(editor->getWidth(), 870);
        EXPECT_EQ(editor->getHeight(), 570);

        editor->setSize(300, 200);
        settledAt(580, 380);
        EXPECT_EQ(editor->getWidth(), 580) << "never below the panel's size";
        EXPECT_EQ(editor->getHeight(), 380);

        editor->setSize(870, 570);
        ASSERT_TRUE(settledAt(870, 570));
        plugin->getStateInformation(state);
        editor.reset();
    }

    auto restored = zarqtest::loadVst3(productName);
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(state.getData(), (int) state.getSize());
    auto editor = showEditor(*restored);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 870);
    EXPECT_EQ(editor->getHeight(), 570);
}
