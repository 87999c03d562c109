/*
 * Moves state between the panel's shared widgets and the effect. The send functions push user
 * edits, all eight cells and the chosen agitation group, into the effect. The refresh functions
 * pull the effect's state back into the widgets. Undo and redo act only while their buttons are
 * enabled.
 */
#include "MyPanelCommon.h"

#include "MidiBindComponent.h"
#include "MyEffect.h"
#include "MyJucePopup.h"
#include "MyJuceSuperPreset.h"
#include "MyOscLight.h"
#include "MyParameterBindings.h"
#include "MyTextButtonBase.h"

namespace MyPanelCommon
{
void sendSuperCells(MyEffect& effect, const MyJuceSuperPreset& cells)
{
    for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
        effect.setSuperState(k, cells.GetState(k));
}

void sendAgitationGroup(MyEffect& effect, const MyJucePopup& selector)
{
    effect.setAgitationGroup((int) selector.getValue(true));
    // This flag is what lets refreshAgitationGroup, on a later refresh, reload the selector and
    // both the amplitude and speed knobs.
    effect.setAgitationControlsChanged(true);
    effect.updateEditor();
}

void refreshAgitationGroup(MyEffect& effect, MyJucePopup& selector, MyParameterBindings& bindings, int amplitudeIndex,
                           int speedIndex)
{
    // A new group: the knobs and their labels show its parameters, whether or not their flags
    // are set.
    if (! effect.isAgitationControlsChanged())
        return;
    selector.setValue((float) effect.getAgitationGroup(), true);
    bindings.refreshParameter(amplitudeIndex);
    bindings.refreshParameter(speedIndex);
}

void refreshAfterBindings(MyEffect& effect, MyJuceSuperPreset& cells, juce::Button& undo, juce::Button& redo,
                          MidiBindComponent& midiPanel, MyTextButtonBase& oscButton)
{
    // Only cells that differ: setting a cell repaints the strip.
    for (int k = 0; k < MyJuceSuperPreset::numCells; ++k)
        if (cells.GetState(k) != effect.getSuperState(k))
            cells.SetState(k, effect.getSuperState(k));

    // Comparing first means an unchanged button is not set again at every refresh.
    if (undo.isEnabled() != effect.canUndo())
        undo.setEnabled(effect.canUndo());
    if (redo.isEnabled() != effect.canRedo())
        redo.setEnabled(effect.canRedo());

    // A hidden MIDI learn panel is skipped and picks up the effect's state at the first refresh
    // after it shows.
    if (midiPanel.isVisible())
        midiPanel.updateParametersFromFilter();

    MyOscLight::showActivity(effect, oscButton);
}

void undoFrom(MyEffect& effect, const juce::Button& undo)
{
    // The button's enabled state follows canUndo from the last refresh, so no undo is asked for
    // when the effect reported nothing to undo.
    if (undo.isEnabled())
        effect.undo();
}

void redoFrom(MyEffect& effect, const juce::Button& redo)
{
    if (redo.isEnabled())
        effect.redo();
}
} // namespace MyPanelCommon
