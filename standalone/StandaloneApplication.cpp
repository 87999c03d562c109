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
    const auto problem = settings->getLoadProblem();

    window = std::make_unique<StandaloneFilterWindow>(identity, juce::Colours::lightgrey);
    if (problem.isNotEmpty())
        juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "Settings", problem);
}

void JUCEHelloWorldApplication::shutdown()
{
    window.reset();
    StoredSettings::deleteInstance();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    look.reset();
}
