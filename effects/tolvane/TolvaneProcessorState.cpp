// Tolvane's state operations: the engine reads and writes the chunk from TolvaneState's format.

#include "Tolvane.h"
#include "TolvaneState.h"

#include "editor/MyRestoredEditorSize.h"

// Returns the format object TolvaneState owns, which the engine uses to both read and write the
// chunk.
const StateFormat* Tolvane::getStateFormat()
{
    return &TolvaneState::format();
}

int Tolvane::getProgramSize()
{
    // The size of one program in a chunk is the state header plus the program bytes TolvaneState
    // declares.
    return (int) (sizeof(stateHeader) + TolvaneState::programBytes); // 21300
}

int Tolvane::getProgramID()
{
    return (int) TolvaneState::stereoCode;
}

void Tolvane::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    // Width and height come from one query of the editor active at the time of the call.
    const auto size = requestedEditorSize(getActiveEditor());
    width = size.width;
    height = size.height;
}

void Tolvane::showRestoredEditorSize(int32_t width, int32_t height)
{
    showRestoredEditorSizeWhenOpen(getActiveEditor(), width, height);
}
