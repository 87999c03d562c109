#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look of the kit's pop-up menus: black background, warm text, dark red highlight. */
class MyMenuLookAndFeel : public juce::LookAndFeel_V2
{
public:
    explicit MyMenuLookAndFeel(juce::Colour background = juce::Colours::black,
                               juce::Colour text = juce::Colour(0xFFFFD79D))
    {
        setColour(juce::PopupMenu::backgroundColourId, background);
        setColour(juce::PopupMenu::textColourId, text);
        setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colours::darkred);
    }
};
