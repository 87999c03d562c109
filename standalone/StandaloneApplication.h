#pragma once

#include "AppIdentity.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class StandaloneFilterWindow;

/** The standalone application: installs its look, opens the settings file and the main window,
    and on the way out deletes the window (which writes the settings) and then the settings holder
    (which writes the file). A settings file that cannot be read or written is told in a box
    titled "Settings". More than one instance may run; the command line is ignored. */
class JUCEHelloWorldApplication : public juce::JUCEApplication
{
public:
    explicit JUCEHelloWorldApplication(AppIdentity identity);
    ~JUCEHelloWorldApplication() override;

    const juce::String getApplicationName() override { return identity.displayName; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;

private:
    static void showSettingsProblem(const juce::String& text);

    AppIdentity identity;
    /** The editor kit's look, the default from before the first window: the boxes the window
        shows while it builds itself (no audio device, the options dialog) come before the
        effect's editor, which installs the same look again while it lives. */
    std::unique_ptr<juce::LookAndFeel> look;
    std::unique_ptr<StandaloneFilterWindow> window;
};
