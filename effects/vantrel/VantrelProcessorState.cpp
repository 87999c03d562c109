// Vantrel's state operations: the engine reads and writes the chunk from VantrelState's format.

#include "Vantrel.h"
#include "VantrelState.h"

#include "editor/MyRestoredEditorSize.h"

const StateFormat* Vantrel::getStateFormat()
{
    return &VantrelState::format();
}

int Vantrel::getProgramSize()
{
    // A chunk for one program is the state header followed by the program bytes.
    return (int) (sizeof(stateHeader) + VantrelState::programBytes); // 17152
}

int Vantrel::getProgramID()
{
    // The stereo code serves as the program id.
    return (int) VantrelState::stereoCode;
}

void Vantrel::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    // The size is asked of the active editor, as ConvertAndSwapProgram does when it converts old
    // programs.
    const auto size = requestedEditorSize(getActiveEditor());
    width = size.width;
    height = size.height;
}

void Vantrel::showRestoredEditorSize(int32_t width, int32_t height)
{
    // The restored size is handed on only through showRestoredEditorSizeWhenOpen.
    showRestoredEditorSizeWhenOpen(getActiveEditor(), width, height);
}
