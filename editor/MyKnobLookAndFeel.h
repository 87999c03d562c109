#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Look of a panel's rotary knobs: a track arc, the value arc in the slider's
    rotarySliderFillColourId, and the knob cap picture turned to the value. The cap picture has its
    pointer at twelve o'clock.
*/
class MyKnobLookAndFeel : public juce::LookAndFeel_V3
{
public:
    explicit MyKnobLookAndFeel(const juce::Image& cap);

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float position,
                          float startAngle, float endAngle, juce::Slider&) override;

private:
    juce::Image capImage;
};
