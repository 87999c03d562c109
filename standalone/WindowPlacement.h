#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where a main window goes so that its title bar and its menu bar can be reached: the window's
    top `topHeight` pixels, over its whole width, lie on the screens' usable areas.
*/
namespace WindowPlacement
{
/** The top-left corner for the window whose frame (title bar and borders included) is `frame`:
    its own when its top strip lies on `areas` already, else the nearest place on the screen the
    strip is mostly on (or nearest to) where it does, or starts at that screen's left edge when
    the window is wider than the screen. */
juce::Point<int> keepTopOnScreen(juce::Rectangle<int> frame, int topHeight, const juce::RectangleList<int>& areas);
} // namespace WindowPlacement
