// The agitation group the knobs show, the events of the widgets that drive no parameter, and the
// panel's keys.

#include "RastrelComponent.h"

#include "editor/AboutComponent.h"
#include "editor/MyEditor.h"
#include "editor/MyStandaloneKeys.h"
#include "engine/MyEffect.h"

//==================================================================================================
// Agitation group

int RastrelComponent::getAgitationGroup() const
{
    // The group is read from the effect each time rather than kept on the panel, so the knobs
    // follow a change made anywhere.
    return effect().getAgitationGroup();
}

MyBoundParameter RastrelComponent::agitationAmplitude() const
{
    using namespace RastrelParam;
    // The four amplitude parameters, one per agitation group, bound to the group getter. The index
    // is chosen when asked for, not when this is built.
    return { { agitation1Ampl, agitation2Ampl, agitation3Ampl, agitation4Ampl }, [this] { return getAgitationGroup(); } };
}

MyBoundParameter RastrelComponent::agitationSpeed() const
{
    using namespace RastrelParam;
    return { { agitation1Speed, agitation2Speed, agitation3Speed, agitation4Speed },
             [this] { return getAgitationGroup(); } };
}

int RastrelComponent::getAmplitudeIndex() const
{
    // Reads the effect's group at the moment of the call.
    return agitationAmplitude().current();
}

int RastrelComponent::getSpeedIndex() const
{
    return agitationSpeed().current();
}

//==================================================================================================
// Change messages of the widgets without a parameter

void RastrelComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == superPreset.get())
    {
        // Any change message copies the state of every cell to the effect, not just the cell that
        // changed.
        for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
            effect().setSuperState(k, superPreset->GetState(k));
    }
    else if (source == agitGroupSelector.get())
    {
        // The group is set first, so that updateEditor redraws the knobs with the new group's
        // parameters.
        effect().setAgitationGroup((int) agitGroupSelector->getValue(true));
        effect().setAgitationControlsChanged(true);
        effect().updateEditor();
    }
}

//==================================================================================================
// Buttons

void RastrelComponent::buttonClicked(juce::Button* button)
{
    // These three act on the press. Undo and redo below act on any call.
    if (button == saveButton.get() || button == loadButton.get() || button == midiButton.get())
    {
        // These fire on the press; a call without the button down is not a click.
        if (! button->isDown())
            return;
        if (button == saveButton.get())
            presetFiles->save();
        else if (button == loadButton.get())
            presetFiles->load();
        else
            midiPanel->toggleLearning();
        return;
    }

    if (button == undoButton.get())
    {
        // A call while undo is disabled is ignored, so an empty history is never undone.
        if (undoButton->isEnabled())
            effect().undo();
    }
    else if (button == redoButton.get())
    {
        if (redoButton->isEnabled())
            effect().redo();
    }
    else if (button == aboutButton.get())
    {
        // The box deletes itself when it closes.
        (new AboutComponent())->show(&effect());
    }
    else if (button == manualButton.get())
    {
        manual.open();
    }
}

//==================================================================================================
// Keys

bool RastrelComponent::keyPressed(const juce::KeyPress& key)
{
    // Key handling is left entirely to the shared standalone keys of the editor.
    return MyStandaloneKeys::keyPressed(*editor, key);
}
