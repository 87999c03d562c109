// Rastrel's state operations: the engine reads and writes the chunk from RastrelState's format.

#include "Rastrel.h"
#include "RastrelState.h"

#include "editor/MyRestoredEditorSize.h"

const StateFormat* Rastrel::getStateFormat()
{
    return &RastrelState::format();
}

int Rastrel::getProgramSize()
{
    // A program chunk is a state header followed by RastrelState::programBytes.
    return (int) (sizeof(stateHeader) + RastrelState::programBytes); // 22456
}

int Rastrel::getProgramID()
{
    // The stereo code also serves as the program id.
    return (int) RastrelState::stereoCode;
}

void Rastrel::getRequestedEditorSize(int32_t& width, int32_t& height)
{
    // Copies the size that requestedEditorSize gives for the active editor into the two
    // out-parameters.
    const auto size = requestedEditorSize(getActiveEditor());
    width = size.width;
    height = size.height;
}

void Rastrel::showRestoredEditorSize(int32_t width, int32_t height)
{
    showRestoredEditorSizeWhenOpen(getActiveEditor(), width, height);
}
