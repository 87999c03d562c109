#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws the two-axis pad: its background scaled to the pad and the ball at (x, y). Holds the
    ball geometry: the ball centre runs from `xOffset` to `xOffset + xTravel` horizontally and
    from `yOffset` to `yOffset + yTravel` vertically (y grows upward). */
class MySlider2DLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MySlider2DLookAndFeel();

    /** Reads x and y from the pad (`slider` must be a MyJuceSlider2D). */
    void drawLinearSlider(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                          juce::Slider& slider) override;
    int getSliderThumbRadius(juce::Slider&) override { return ballSize / 2; }

    /** Ball geometry for a pad of `width` x `height`; travel never below 1 pixel. */
    void updateGeometry(int width, int height);

    juce::Image ballImage;
    juce::Image backgroundImage;
    juce::Image scaledBackground;
    int ballSize = 16;
    int xOffset = 8;
    int xTravel = 1;
    int yOffset = 8;
    int yTravel = 1;
};
