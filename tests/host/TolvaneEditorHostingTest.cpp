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
    zarqtest::runMessageLoopUntil([&] { return editor->getWidth() >= 580; }, 3000);
    zarqtest::runMessageLoop(150);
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
        motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
        if (openDisplay != nullptr && closeDisplay && flush && motion && button)
            display = openDisplay(nullptr);
    }
    ~PointerClicks()
    {
        if (display != nullptr)
            closeDisplay(display);
    }

    bool available() const { return display != nullptr; }

    /** Moves the pointer, presses and releases the left button, letting the loop run between. */
    void click(juce::Point<int> screen)
    {
        motion(display, -1, screen.x, screen.y, 0);
        flush(display);
        zarqtest::runMessageLoop(80);
        button(display, 1, 1, 0);
        flush(display);
        zarqtest::runMessageLoop(60);
        button(display, 1, 0, 0);
        flush(display);
        zarqtest::runMessageLoop(80);
    }

private:
    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    Flush flush = nullptr;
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
        zarqtest::runMessageLoop(30);
        editor.reset();
        zarqtest::runMessageLoop(20);
    }

    const int before = audio.blocks;
    zarqtest::runMessageLoop(100);
    EXPECT_GT(audio.blocks.load(), before) << "the audio kept flowing";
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
    // Other GUI tests run beside this one on the same display (CTest runs them in parallel) and
    // put their windows near the top-left corner or the centre; the pointer clicks go to the
    // bottom-right, where only this window is.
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
        pointer.click(origin + c.at);
        zarqtest::runMessageLoopUntil([&] { return parameterValue(*plugin, c.parameter) != before; }, 2000);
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

        editor->setSize(870, 570);
        zarqtest::runMessageLoop(100);
        EXPECT_EQ(editor->getWidth(), 870);
        EXPECT_EQ(editor->getHeight(), 570);

        editor->setSize(300, 200);
        zarqtest::runMessageLoop(100);
        EXPECT_EQ(editor->getWidth(), 580) << "never below the panel's size";
        EXPECT_EQ(editor->getHeight(), 380);

        editor->setSize(870, 570);
        zarqtest::runMessageLoop(100);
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
