// Vantrel's state operations: the engine reads and writes the chunk from VantrelState's format.

#include "Vantrel.h"
#include "VantrelState.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"

const StateFormat* Vantrel::getStateFormat()
{
    return &VantrelState::format();
}

int Vantrel::getProgramSize()
{
    return (int) (sizeof(stateHeader) + VantrelState::programBytes); // 17152
}

int Vantrel::getProgramID()
{
    return (int) VantrelState::stereoCode;
}

void Vantrel::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    // What the open editor asks for an old record converted now (the kit's default is 0).
    auto* editor = dynamic_cast<MyEditor*>(getActiveEditor());
    width = editor != nullptr ? (int32_t) editor->getUIWidth() : 0;
    height = editor != nullptr ? (int32_t) editor->getUIHeight() : 0;
}

void Vantrel::showRestoredEditorSize(int32_t width, int32_t height)
{
    showRestoredEditorSizeWhenOpen(dynamic_cast<MyEditor*>(getActiveEditor()), width, height);
}
