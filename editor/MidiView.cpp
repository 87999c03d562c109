/*
 * Builds the window around a table component it owns, shows it at once, and answers the close
 * button by leaving the modal state instead of closing itself.
 */
#include "MidiView.h"

#include "MidiViewComponent.h"

MidiView::MidiView(MyEffect* e, juce::Component*)
    : juce::DocumentWindow("MIDI Binding", juce::Colours::lightgrey, juce::DocumentWindow::closeButton, true),
      effect(e)
{
    setContentOwned(new MidiViewComponent(effect), true);
    centreWithSize(418, 600);
    setVisible(true);
    setUsingNativeTitleBar(true);
    setAlwaysOnTop(true);
    toFront(false);
    setResizable(true, true);
}

MidiView::~MidiView() = default;

void MidiView::closeButtonPressed()
{
    exitModalState(0);
}
