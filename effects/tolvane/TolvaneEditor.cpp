/*
 * Passes the effect to the panel shell that builds the Tolvane panel.
 */
#include "TolvaneEditor.h"

TolvaneEditor::TolvaneEditor(MyEffect* effect) : MyPanelEditor(effect) {}

TolvaneEditor::~TolvaneEditor() = default;
