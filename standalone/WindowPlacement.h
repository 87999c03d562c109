#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where a main window goes so that the user sees all of it: the whole window on the screens'
    usable areas, or, when it is larger than its screen, its title bar and menu bar there.
*/
namespace WindowPlacement
{
/** The top-left corner for the window whose frame (title bar and borders included) is `frame`:
    its own when the frame lies on `areas` already, else the nearest place on the screen the frame
    is mostly on (or nearest to) where the whole frame does; on an axis where the frame is larger
    than that screen, the screen's top or left edge. */
juce::Point<int> keepOnScreen(juce::Rectangle<int> frame, const juce::RectangleList<int>& areas);
} // namespace WindowPlacement
