// The agitation group the knobs show, the events of the widgets that drive no parameter, and the
// panel's keys.

#include "TolvaneComponent.h"

#include "TolvaneParameters.h"

#include "editor/AboutComponent.h"
#include "editor/MyEditor.h"
#include "editor/MyStandaloneKeys.h"
#include "engine/MyEffect.h"

//==================================================================================================
// Agitation group

int TolvaneComponent::getAgitationGroup() const
{
    return effect().getAgitationGroup();
}

MyBoundParameter TolvaneComponent::agitationAmplitude() const
{
    using namespace TolvaneParam;
    return { { agitation1Ampl, agitation2Ampl, agitation3Ampl, agitation4Ampl }, [this] { return getAgitationGroup(); } };
}

MyBoundParameter TolvaneComponent::agitationSpeed() const
{
    using namespace TolvaneParam;
    return { { agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed },
             [this] { return getAgitationGroup(); } };
}

int TolvaneComponent::getAmplitudeIndex() const
{
    return agitationAmplitude().current();
}

int TolvaneComponent::getSpeedIndex() const
{
    return agitationSpeed().current();
}

//==================================================================================================
// Change messages of the widgets without a parameter

void TolvaneComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == superPreset.get())
        MyPanelCommon::sendSuperCells(effect(), *superPreset);
    else if (source == agitGroupSelector.get())
        MyPanelCommon::sendAgitationGroup(effect(), *agitGroupSelector);
}

//==================================================================================================
// Buttons

void TolvaneComponent::buttonClicked(juce::Button* button)
{
    if (button == saveButton.get() || button == loadButton.get() || button == midiButton.get())
    {
        // These fire on the press; a call without the button down is not a click.
        if (! button->isDown())
            return;
        if (button == saveButton.get())
            presetFiles->save();
        else if (button == loadButton.get())
            presetFiles->load();
        else if (juce::ModifierKeys::currentModifiers.isPopupMenu())
            showSettingsMenu();
        else
            toggleMidiPanel();
        return;
    }

    if (button == undoButton.get())
        MyPanelCommon::undoFrom(effect(), *undoButton);
    else if (button == redoButton.get())
        MyPanelCommon::redoFrom(effect(), *redoButton);
    else if (button == logoButton.get())
    {
        // The box deletes itself when it closes.
        (new AboutComponent())->show(&effect());
    }
    else if (button == manualButton.get())
    {
        manual.open();
    }
}

void TolvaneComponent::toggleMidiPanel()
{
    if (! midiPanel->isVisible())
        oscPanel->setVisible(false);
    midiPanel->toggleLearning();
}

void TolvaneComponent::openOscPanel()
{
    if (midiPanel->isVisible())
    {
        midiPanel->setVisible(false);
        effect().setMidiBind(false);
    }
    oscPanel->open();
}

void TolvaneComponent::showSettingsMenu()
{
    juce::PopupMenu menu;
    menu.addItem(menuMidi, "MIDI learn", true, midiPanel->isVisible());
    menu.addItem(menuOsc, "OSC settings", true, oscPanel->isVisible());
    juce::Component::SafePointer<TolvaneComponent> self(this);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(midiButton.get()), [self](int result) {
        if (self != nullptr)
            self->settingsMenuItemChosen(result);
    });
}

void TolvaneComponent::settingsMenuItemChosen(int result)
{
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

bool TolvaneComponent::keyPressed(const juce::KeyPress& key)
{
    return MyStandaloneKeys::keyPressed(*editor, key);
}
