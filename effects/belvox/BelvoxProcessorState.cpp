// Belvox's state operations: the engine reads and writes the chunk from BelvoxState's format.

#include "Belvox.h"
#include "BelvoxState.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"

const StateFormat* Belvox::getStateFormat()
{
    return &BelvoxState::format();
}

int Belvox::getProgramSize()
{
    return (int) (sizeof(stateHeader) + BelvoxState::programBytes); // 17160
}

int Belvox::getProgramID()
{
    return (int) BelvoxState::stereoCode;
}

void Belvox::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    // The editor kit's sizes for old records: the Belvox editor keeps them at 0.
    auto* editor = dynamic_cast<MyEditor*>(getActiveEditor());
    width = editor != nullptr ? (int32_t) editor->getUIWidth() : 0;
    height = editor != nullptr ? (int32_t) editor->getUIHeight() : 0;
}

void Belvox::showRestoredEditorSize(int32_t width, int32_t height)
{
    showRestoredEditorSizeWhenOpen(dynamic_cast<MyEditor*>(getActiveEditor()), width, height);
}
