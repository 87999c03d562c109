/*
 * Starts the standalone app: quit-signal handling, a default look, the settings and the main
 * window. Settings that cannot be loaded or written are reported in a warning box. shutdown tears
 * these down in reverse, so the window writes the settings before the settings holder is deleted,
 * and the look stops being the default before it is freed.
 */
#include "StandaloneApplication.h"

#include "QuitSignals.h"
#include "StandaloneFilterWindow.h"
#include "StoredSettings.h"

JUCEHelloWorldApplication::JUCEHelloWorldApplication(AppIdentity id) : identity(std::move(id)) {}

JUCEHelloWorldApplication::~JUCEHelloWorldApplication() = default;

void JUCEHelloWorldApplication::initialise(const juce::String&)
{
    QuitSignals::install();
    look = std::make_unique<juce::LookAndFeel_V3>();
    juce::LookAndFeel::setDefaultLookAndFeel(look.get());
    auto* settings = StoredSettings::getInstance();
    settings->init(identity.displayName);
    // Before the window: the device warning it may show runs the message loop.
    settings->onWriteProblem = [](const juce::String& text) { showSettingsProblem(text); };
    juce::StringArray problems { settings->getLoadProblem(), settings->getWriteProblem() };
    // An empty string means no problem, so only real problems reach the box, separated by blank
    // lines.
    problems.removeEmptyStrings();

    window = std::make_unique<StandaloneFilterWindow>(identity, juce::Colours::lightgrey);
    if (! problems.isEmpty())
        showSettingsProblem(problems.joinIntoString("\n\n"));
}

void JUCEHelloWorldApplication::showSettingsProblem(const juce::String& text)
{
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Settings", text);
}

void JUCEHelloWorldApplication::shutdown()
{
    window.reset();
    StoredSettings::deleteInstance();
    // The default is unset before the reset, so it never points to a freed look.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    look.reset();
}
