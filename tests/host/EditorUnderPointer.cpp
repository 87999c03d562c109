/*
 * Loads the VST3 build, runs audio through it, shows its editor, records the editor's screen
 * corner and only then adds the host listener, recording a failure and stopping at the first step
 * that fails.
 */
#include "EditorUnderPointer.h"

#include <gtest/gtest.h>

namespace zarqtest
{
bool EditorUnderPointer::open(const juce::String& product, int panelWidth, juce::Point<int> topLeft)
{
    plugin = loadVst3(product);
    if (plugin == nullptr)
    {
        ADD_FAILURE() << product << " did not load";
        return false;
    }
    audio = std::make_unique<AudioRunner>(*plugin);
    editor = showEditor(*plugin, topLeft, panelWidth);
    // Members already set up stay set after a failed return and come down in reverse order with
    // the struct.
    if (editor == nullptr || editor->getWidth() != panelWidth)
    {
        ADD_FAILURE() << product << "'s editor did not open " << panelWidth << " wide";
        return false;
    }
    origin = editor->getScreenPosition();
    host = std::make_unique<HostListener>(*plugin);
    return true;
}
} // namespace zarqtest
