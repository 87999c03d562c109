#pragma once

#include <juce_graphics/juce_graphics.h>

/** Host highlight colours shared by every widget that frames or marks itself when the host
    highlights its parameter: 0 red, 1 cornflower blue, 2 light green, 3 yellow. */
namespace MyHighlightColours
{
/** The colour of `colourIndex` 0..3 stored through `colour`; false, with `colour` untouched,
    for any other index. */
inline bool lookUp(short colourIndex, juce::Colour& colour)
{
    switch (colourIndex)
    {
        case 0: colour = juce::Colours::red; return true;
        case 1: colour = juce::Colours::cornflowerblue; return true;
        case 2: colour = juce::Colours::lightgreen; return true;
        case 3: colour = juce::Colours::yellow; return true;
        default: return false;
    }
}

/** The highlight state a widget keeps: the colour of `colourIndex` when highlighted (an unknown
    index leaves `colour` as it was), transparent black when not. */
inline void apply(juce::Colour& colour, bool isHighlighted, short colourIndex)
{
    if (isHighlighted)
        lookUp(colourIndex, colour);
    else
        colour = juce::Colours::transparentBlack;
}

/** The colour index for a colour a host suggests: red 0, blue 1, green 2, yellow 3, any other 0. */
inline short indexOfHostColour(juce::Colour colour)
{
    if (colour == juce::Colours::blue)
        return 1;
    if (colour == juce::Colours::green)
        return 2;
    if (colour == juce::Colours::yellow)
        return 3;
    return 0;
}

/** True when `colour` shows a highlight (anything but transparent black). */
inline bool isOn(juce::Colour colour) { return colour != juce::Colours::transparentBlack; }
} // namespace MyHighlightColours
