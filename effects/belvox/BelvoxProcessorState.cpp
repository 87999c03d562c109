// Belvox's state operations: the engine reads and writes the chunk from BelvoxState's format.

#include "Belvox.h"
#include "BelvoxState.h"

#include "editor/MyRestoredEditorSize.h"

// Ties Belvox's state operations to BelvoxState's format and forwards editor-size requests to the
// restored-size helpers, using the active editor.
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
    // Without an active editor, the requested size is 0 by 0.
    const auto size = requestedEditorSize(getActiveEditor());
    width = size.width;
    height = size.height;
}

void Belvox::showRestoredEditorSize(int32_t width, int32_t height)
{
    showRestoredEditorSizeWhenOpen(getActiveEditor(), width, height);
}
