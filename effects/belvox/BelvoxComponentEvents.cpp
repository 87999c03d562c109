// The agitation group the knobs show, the events of the widgets that drive no parameter, and the
// panel's keys.

#include "BelvoxComponent.h"

#include "BelvoxParameters.h"

#include "editor/AboutComponent.h"
#include "editor/MyEditor.h"
#include "editor/MyPanelCommon.h"
#include "editor/MyStandaloneKeys.h"
#include "engine/MyEffect.h"

//==================================================================================================
// Agitation group

int BelvoxComponent::getAgitationGroup() const
{
    return effect().getAgitationGroup();
}

MyBoundParameter BelvoxComponent::agitationAmplitude() const
{
    using namespace BelvoxParam;
    return { { agitation1Ampl, agitation2Ampl, agitation3Ampl, agitation4Ampl }, [this] { return getAgitationGroup(); } };
}

MyBoundParameter BelvoxComponent::agitationSpeed() const
{
    using namespace BelvoxParam;
    return { { agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed },
             [this] { return getAgitationGroup(); } };
}

int BelvoxComponent::getAmplitudeIndex() const
{
    return agitationAmplitude().current();
}

int BelvoxComponent::getSpeedIndex() const
{
    return agitationSpeed().current();
}

//==================================================================================================
// Change messages of the widgets without a parameter

void BelvoxComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == superPreset.get())
        MyPanelCommon::sendSuperCells(effect(), *superPreset);
    else if (source == agitGroupSelector.get())
        MyPanelCommon::sendAgitationGroup(effect(), *agitGroupSelector);
}

//==================================================================================================
// Buttons

void BelvoxComponent::buttonClicked(juce::Button* button)
{
    if (button == saveButton.get() || button == loadButton.get() || button == midiButton.get())
    {
        // These fire on the press and again on the release; only the press counts.
        if (! button->isDown())
            return;
        if (button == saveButton.get())
            presetFiles->save();
        else if (button == loadButton.get())
            presetFiles->load();
        else
            toggleMidiPanel();
    }
    else if (button == undoButton.get())
    {
        MyPanelCommon::undoFrom(effect(), *undoButton);
    }
    else if (button == redoButton.get())
    {
        MyPanelCommon::redoFrom(effect(), *redoButton);
    }
    else if (button == logoButton.get())
    {
        // The box deletes itself when it closes.
        (new AboutComponent())->show(&effect());
    }
    else if (button == manualButton.get())
    {
        manual.open();
    }
    // The OSC button is hidden: this panel offers no OSC settings.
}

void BelvoxComponent::toggleMidiPanel()
{
    midiPanel->toggleLearning();
}

//==================================================================================================
// Keys

bool BelvoxComponent::keyPressed(const juce::KeyPress& key)
{
    return MyStandaloneKeys::keyPressed(*editor, key);
}
