#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Look of the panel's two agitation knobs: a track arc, the value arc in the slider's
    rotarySliderFillColourId, and the knob cap picture turned to the value. The cap picture has its
    pointer at twelve o'clock.
*/
class TolvaneKnobLookAndFeel : public juce::LookAndFeel_V3
{
public:
    explicit TolvaneKnobLookAndFeel(const juce::Image& cap);

    void drawRotarySlider(juce::Graphics&, int x, int y, int width, int height, float position,
                          float startAngle, float endAngle, juce::Slider&) override;

private:
    juce::Image capImage;
};
