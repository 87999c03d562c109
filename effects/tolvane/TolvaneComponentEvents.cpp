// The Midi button's settings menu, the MIDI learn and OSC panels, and whether the panel has keys.

#include "TolvaneComponent.h"

#include "TolvaneParameters.h"

#include "editor/MyEditor.h"
#include "editor/MyStandaloneKeys.h"
#include "engine/MyEffect.h"

//==================================================================================================
// The Midi button and its settings menu

void TolvaneComponent::midiButtonPressed()
{
    // The platform's popup-menu gesture (a right-click, for example) opens the settings menu. A
    // plain click toggles MIDI learn directly.
    if (juce::ModifierKeys::currentModifiers.isPopupMenu())
        showSettingsMenu();
    else
        toggleMidiPanel();
}

void TolvaneComponent::toggleMidiPanel()
{
    // The OSC panel is hidden only when MIDI learn is about to open, so opening either panel
    // closes the other. Closing MIDI learn leaves the OSC panel as it was.
    if (! midiPanel->isVisible())
        oscPanel->setVisible(false);
    midiPanel->toggleLearning();
}

void TolvaneComponent::openOscPanel()
{
    if (midiPanel->isVisible())
    {
        // The panel is hidden here rather than through toggleLearning, so the effect's MIDI
        // binding has to be switched off by hand as well.
        midiPanel->setVisible(false);
        effect().setMidiBind(false);
    }
    oscPanel->open();
}

void TolvaneComponent::showSettingsMenu()
{
    juce::PopupMenu menu;
    // Each item's tick mirrors whether its panel is currently visible.
    menu.addItem(menuMidi, "MIDI learn", true, midiPanel->isVisible());
    menu.addItem(menuOsc, "OSC settings", true, oscPanel->isVisible());
    // The menu returns at once and calls back later, so the callback goes through a SafePointer
    // that becomes null if the panel is deleted first.
    juce::Component::SafePointer<TolvaneComponent> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(midiButton.get()), [self](int result) {
        if (self != nullptr)
            self->settingsMenuItemChosen(result);
    });
}

void TolvaneComponent::settingsMenuItemChosen(int result)
{
    // Any other result, including 0 when the menu is dismissed without a choice, does nothing.
    if (result == menuMidi)
        toggleMidiPanel();
    else if (result == menuOsc)
        openOscPanel();
}

//==================================================================================================
// Keys

bool TolvaneComponent::isStandalone() const
{
    return MyStandaloneKeys::isStandalone(effect());
}
