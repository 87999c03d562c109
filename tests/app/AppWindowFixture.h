#pragma once

#include "AppIdentity.h"
#include "ComponentFilter.h"
#include "PrivateJackServer.h"
#include "SoundFiles.h"
#include "OptionsComponent.h"
#include "StandaloneFilterWindow.h"
#include "StoredSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zarqtest
{
/** A box the window showed, as the user saw it. */
struct ShownBox
{
    juce::String title, text;
};

/** Closes every modal box (alert windows, the options dialog) shortly after it opens, noting
    its title and text; alert windows are answered with `answer` (0 when they have no such
    button: Escape). */
class ModalCloser : private juce::Timer
{
public:
    explicit ModalCloser(int answer = 0);
    ~ModalCloser() override;

    std::vector<ShownBox> shown;
    int answer;
    /** Called with the options dialog's content while it is open, before it is closed. */
    std::function<void(juce::Component&)> whileOptionsOpen;
    /** When set, a box (or any other modal window, such as the file chooser) stays open until
        this says it may close, or for at most `maxTicksOpen` ticks. */
    std::function<bool(juce::Component& window)> mayClose;
    static constexpr int maxTicksOpen = 500;

private:
    void timerCallback() override;
    juce::Component* waitingFor = nullptr;
    int ticksOpen = 0;
};

/** The main window with the file chooser replaced by a file the test sets (unless it asks for
    the real one). */
class TestWindow : public StandaloneFilterWindow
{
public:
    using StandaloneFilterWindow::StandaloneFilterWindow;
    juce::File chosen;
    bool realChooser = false;

protected:
    juce::File chooseSoundFile(const juce::File& start) override
    {
        return realChooser ? StandaloneFilterWindow::chooseSoundFile(start) : chosen;
    }
};

/**
    The real main window with Tolvane on a private JACK server (dummy driver, 48 kHz), HOME and
    XDG_CONFIG_HOME in a temp folder. A test writes the settings it starts from, opens the
    window, acts, closes it and reads the settings the window wrote.
*/
class AppWindowTest : public ::testing::Test
{
protected:
    static constexpr int rate = 48000, period = 256;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static AppIdentity tolvaneIdentity();
    static AppIdentity eightOutputIdentity();

    /** The settings file before the window opens; the JACK device is stored in it. */
    juce::PropertiesFile& settings();
    /** Writes the changes made to settings() to the file, where the window looks for them. */
    void saveSettings();
    /** Opens the window and waits until its device runs. */
    void openWindow(const AppIdentity& identity = tolvaneIdentity());
    /** Deletes the window and the settings holder (which writes the file); returns the file. */
    std::unique_ptr<juce::PropertiesFile> closeWindow();
    /** Runs the window's strip updates until `done`. */
    static bool waitFor(const std::function<bool()>& done);

    /** A stereo 48 kHz 16-bit file of `seconds`. */
    juce::File soundFile(const juce::String& name, double seconds = 2.0, int channels = 2);

    StandaloneFilterWindow& window() { return *appWindow; }
    ComponentFilter& content() { return *appWindow->getContent(); }
    ComponentPlayer& player() { return content().getPlayer(); }
    AudioFilterStreamer& streamer() { return *appWindow->getStreamer(); }

    static std::unique_ptr<PrivateJackServer> server;
    static bool serverReady;
    TempFolder home;
    std::unique_ptr<TestWindow> appWindow;
    std::unique_ptr<ModalCloser> closer;
    juce::String displayName { "Zarq Tolvane" };

private:
    juce::String oldHome, oldConfig;
};
} // namespace zarqtest
