// The panel's keys: undo and redo in every build.

#include "VantrelComponent.h"

#include "editor/MyEditor.h"
#include "engine/MyEffect.h"

//==================================================================================================
// Keys

bool VantrelComponent::keyPressed(const juce::KeyPress& key)
{
    // Every build: undo and redo only, no zoom.
    if (! key.getModifiers().isCommandDown())
        return false;
    int code = key.getKeyCode();
    if (code >= 'a' && code <= 'z')
        code += 'A' - 'a';
    if (code == 'Z')
        return effect().undo();
    if (code == 'Y')
        return effect().redo();
    return false;
}
