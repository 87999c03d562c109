#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zarqtest
{
/** Clicks the left button with the display's real pointer (the X test extension) at `position`
    inside the mapped top-level window titled `title`, as a user would: the pointer moves there
    first, and the press comes once the server has it resting over that window, which is raised
    above any other window that covers the spot (one of a test running beside). False when there
    is no such window, or the pointer does not come to rest over it. `display` is an X display
    name (":5"); null for $DISPLAY. */
bool clickInWindow(const juce::String& title, juce::Point<int> position, const char* display = nullptr);
} // namespace zarqtest
