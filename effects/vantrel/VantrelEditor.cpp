/*
 * Hands every editor timer tick to the panel's pad update.
 */
#include "VantrelEditor.h"

VantrelEditor::VantrelEditor(MyEffect* effect) : MyPanelEditor(effect) {}

VantrelEditor::~VantrelEditor() = default;

void VantrelEditor::timerCallback()
{
    panel.updateVantrelControl();
}
