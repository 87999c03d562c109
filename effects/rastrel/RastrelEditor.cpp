/*
 * Highlight requests make the panel visible before the base class handles them, and each timer
 * tick refreshes the panel's meter and spectrum.
 */
#include "RastrelEditor.h"

RastrelEditor::RastrelEditor(MyEffect* effect) : MyPanelEditor(effect) {}

RastrelEditor::~RastrelEditor() = default;

void RastrelEditor::SetControlHighliteInfo(long index, short isHighlighted, short colourIndex)
{
    panel.setVisible(true);
    MyPanelEditor::SetControlHighliteInfo(index, isHighlighted, colourIndex);
}

void RastrelEditor::timerCallback()
{
    panel.updateVuMeter();
}
