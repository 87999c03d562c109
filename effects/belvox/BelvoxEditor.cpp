/*
 * Feeds the Belvox panel's filter display on every editor timer tick.
 */
#include "BelvoxEditor.h"

BelvoxEditor::BelvoxEditor(MyEffect* effect) : MyPanelEditor(effect) {}

BelvoxEditor::~BelvoxEditor() = default;

void BelvoxEditor::timerCallback()
{
    panel.updateBelvoxView();
}
