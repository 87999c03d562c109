#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiBindComponent;
class MyEffect;
class MyJucePopup;
class MyJuceSuperPreset;
class MyParameterBindings;
class MyTextButtonBase;

/** What every effect panel does with the widgets that drive no parameter of their own: the
    super-slider cells, the agitation group selector, undo and redo, the MIDI learn panel's refresh
    and the OSC light. Message thread only. */
namespace MyPanelCommon
{
/** The user edited the super-slider cells: the effect takes all eight. */
void sendSuperCells(MyEffect& effect, const MyJuceSuperPreset& cells);
/** The user picked an agitation group: the effect takes it and the next refresh shows the
    group's amplitude and speed. */
void sendAgitationGroup(MyEffect& effect, const MyJucePopup& selector);

/** The part of a panel's refresh that runs whatever changed, after the bindings': the knobs of a
    newly picked agitation group (`amplitudeIndex`, `speedIndex`) first, then the cells that
    differ, undo and redo enabled as the effect allows, the MIDI learn panel while it shows, and
    the OSC light. Call `refreshAgitationGroup` before the bindings' refresh. */
void refreshAgitationGroup(MyEffect& effect, MyJucePopup& selector, MyParameterBindings& bindings, int amplitudeIndex,
                           int speedIndex);
void refreshAfterBindings(MyEffect& effect, MyJuceSuperPreset& cells, juce::Button& undo, juce::Button& redo,
                          MidiBindComponent& midiPanel, MyTextButtonBase& oscButton);

/** Undo or redo through its button: only while the button is enabled. */
void undoFrom(MyEffect& effect, const juce::Button& undo);
void redoFrom(MyEffect& effect, const juce::Button& redo);
} // namespace MyPanelCommon
