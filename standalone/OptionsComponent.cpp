/*
 * Builds the options dialog around one tabbed component whose two pages it owns and whose audio
 * page the caller owns. show() lends that tab component to a modal dialog window without handing
 * it over, and the setters and getters tick and read the pages' buttons directly. The tabs are
 * kept across shows, so what is set before show() is what the user sees, and what is left ticked
 * is what the getters return afterwards.
 */
#include "OptionsComponent.h"

#include "MyAudioDeviceSelectorComponent.h"

namespace
{
const juce::Colour tabColour(0xFFEDEDED);
}

OptionsComponent::OptionsComponent(MyAudioDeviceSelectorComponent* devicePanel)
    : juce::Component("OptionComponent"),
      tabsLook(std::make_unique<juce::LookAndFeel_V3>()),
      tabs(std::make_unique<juce::TabbedComponent>(juce::TabbedButtonBar::TabsAtTop)),
      recordPage(std::make_unique<FilesOptionsComponent>(this)),
      sampleRatePage(std::make_unique<ResamplingOptionsComponent>(this))
{
    // The tabs draw with the look this component owns, so the destructor must take it off again
    // before the look is freed.
    tabs->setLookAndFeel(tabsLook.get());
    // The device panel belongs to the caller; the two pages to this component.
    tabs->addTab("Audio", tabColour, devicePanel, false);
    tabs->addTab("Record", tabColour, recordPage.get(), false);
    tabs->addTab("Sample Rate", tabColour, sampleRatePage.get(), false);
    tabs->setSize(500, 450);
}

OptionsComponent::~OptionsComponent()
{
    // Explicit order: the look is detached first, and the tabs go before the pages they show,
    // whereas the members' own order would free the pages first.
    tabs->setLookAndFeel(nullptr);
    tabs.reset();
    sampleRatePage.reset();
    recordPage.reset();
}

void OptionsComponent::show()
{
    juce::DialogWindow::LaunchOptions options;
    // Not owned: closing the dialog does not delete the tabs, so the same tabs and their ticks
    // serve the getters and the next show().
    options.content.setNonOwned(tabs.get());
    options.dialogTitle = TRANS("Options");
    options.dialogBackgroundColour = juce::Colours::lightgrey;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = true;
    options.useBottomRightCornerResizer = false;
    // Centred on the screen, not on the window that opened it.
    std::unique_ptr<juce::DialogWindow> window(options.create());
    window->centreWithSize(window->getWidth(), window->getHeight());
    // The window is deleted when the modal loop returns and `window` leaves scope.
    window->runModalLoop();
}

void OptionsComponent::setConfig(int mode)
{
    auto& page = *recordPage;
    // Chained choice: 2 picks rename, 1 append, any other value (0, -1, 7) overwrite;
    // dontSendNotification keeps the buttons' listeners from being told.
    auto& b = mode == 2 ? page.renameButton : mode == 1 ? page.appendButton : page.overwriteButton;
    b.setToggleState(true, juce::dontSendNotification);
}

int OptionsComponent::getConfig() const
{
    return recordPage->getConfig();
}

void OptionsComponent::setBitsConfig(int index)
{
    auto& page = *recordPage;
    // Same pattern: 2 picks 32 bits, 1 picks 24 bits, anything else 16 bits.
    auto& b = index == 2 ? page.bits32Button : index == 1 ? page.bits24Button : page.bits16Button;
    b.setToggleState(true, juce::dontSendNotification);
}

int OptionsComponent::getBitsConfig() const
{
    return recordPage->getBitsConfig();
}

void OptionsComponent::setSplitConfig(bool split)
{
    recordPage->splitButton.setToggleState(split, juce::dontSendNotification);
}

bool OptionsComponent::getSplitConfig() const
{
    return recordPage->splitButton.getToggleState();
}

void OptionsComponent::setSrConfig(int mode)
{
    // Only 0 ticks "From input file"; every other value ticks "From sound card", which getSrConfig
    // then reports as true.
    auto& page = *sampleRatePage;
    (mode == 0 ? page.fromFileButton : page.fromSoundCardButton).setToggleState(true, juce::dontSendNotification);
}

bool OptionsComponent::getSrConfig() const
{
    // True means the device keeps its own rate and the file is resampled.
    return sampleRatePage->getSrMode();
}

void OptionsComponent::setQualityConfig(int quality)
{
    // Only 0 ticks "Normal"; any other value ticks "High".
    auto& page = *sampleRatePage;
    (quality == 0 ? page.normalButton : page.highButton).setToggleState(true, juce::dontSendNotification);
}

bool OptionsComponent::getQualityConfig() const
{
    return sampleRatePage->getQuality();
}
