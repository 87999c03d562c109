// Rastrel's state operations: the engine reads and writes the chunk from RastrelState's format.

#include "Rastrel.h"
#include "RastrelState.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"

const StateFormat* Rastrel::getStateFormat()
{
    return &RastrelState::format();
}

int Rastrel::getProgramSize()
{
    return (int) (sizeof(stateHeader) + RastrelState::programBytes); // 22456
}

int Rastrel::getProgramID()
{
    return (int) RastrelState::stereoCode;
}

void Rastrel::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    // The editor kit's sizes for old records: the Rastrel editor keeps them at 0.
    auto* editor = dynamic_cast<MyEditor*>(getActiveEditor());
    width = editor != nullptr ? (int32_t) editor->getUIWidth() : 0;
    height = editor != nullptr ? (int32_t) editor->getUIHeight() : 0;
}

void Rastrel::showRestoredEditorSize(int32_t width, int32_t height)
{
    showRestoredEditorSizeWhenOpen(dynamic_cast<MyEditor*>(getActiveEditor()), width, height);
}
