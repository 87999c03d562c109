#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Image level meter: the picture shows up to the level (upward when the meter is narrower
    than high, else rightward), black beyond it, and a red peak line unless the peak is
    negative. Keys go to the parent. */
class MyJuceVuMeter : public juce::Component
{
public:
    explicit MyJuceVuMeter(const juce::String& name);

    /** The full-scale picture; rescaled to the meter at every `setBounds`. */
    void setImage(const juce::Image& img);
    void setBounds(int x, int y, int width, int height);
    /** Level and peak 0..1 (peak < 0: no line); repaints only when either changed. */
    void setValues(float level, float peak);

    float getLevel() const noexcept { return level; }
    float getPeak() const noexcept { return peak; }
    bool isVertical() const noexcept { return vertical; }

    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }

private:
    juce::Image image;
    juce::Image scaledImage;
    bool vertical = false;
    float level = 0.0f;
    float peak = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceVuMeter)
};
