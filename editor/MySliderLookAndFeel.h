#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a linear slider as a thin line in two colours split at the value (the filled part
    towards the minimum), with a short mark at the value while the host highlights it. It also
    records where the track was painted, so the slider maps the pointer with the same pixels. */
class MySliderLookAndFeel : public juce::LookAndFeel_V2
{
public:
    MySliderLookAndFeel();

    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider&) override;
    /** No thumb: the track uses the whole slider. */
    int getSliderThumbRadius(juce::Slider&) override { return 0; }

    /** Colour index 0..3 from the host highlight table; an unknown index changes nothing. */
    void setControlHighliteInfo(bool isHighlighted, short colourIndex);

    juce::Colour trackColour { 200, 200, 200 };
    juce::Colour fillColour { juce::Colours::darkgrey };
    juce::Colour disabledTrackColour;
    juce::Colour disabledFillColour;
    /** Start and length in pixels of the track as last painted (x/width or y/height). */
    int trackStart = 0;
    int trackLength = 100;
    juce::Colour highlightColour { juce::Colours::transparentBlack };
};
