#pragma once

#include "MyParameterBinding.h"

class MyJuceSlider;

/** A slider on one parameter: the drag start opens the change gesture, every value change is
    written notifying the host, the drag end closes the gesture. Works with the kit's
    MyJuceSlider (its own listener list, the host highlight on its track, the effect's default
    for Alt-click) and with a plain juce::Slider such as a rotary knob (no highlight, no
    default). */
class MySliderBinding : public MyParameterBinding,
                        private juce::Slider::Listener
{
public:
    MySliderBinding(MyEditor& editor, MyJuceSlider& slider, MyBoundParameter parameter);
    MySliderBinding(MyEditor& editor, juce::Slider& slider, MyBoundParameter parameter);
    ~MySliderBinding() override;

    void refresh() override;
    void takeDefault() override;

    /** The slider of the upper edge of a band: a value below `lower`'s is held at it, on the
        slider (silently) and in the value written. */
    MySliderBinding& keptAtLeast(const juce::Slider& lower) noexcept
    {
        floor = &lower;
        return *this;
    }
    /** The slider of the lower edge: a value above `upper`'s is held at it. */
    MySliderBinding& keptAtMost(const juce::Slider& upper) noexcept
    {
        ceiling = &upper;
        return *this;
    }
    /** While Shift is held, every change also writes `partner` with the same value, inside the
        slider's own gesture (two parameters a musician often wants equal). */
    MySliderBinding& withShiftPartner(int partner) noexcept
    {
        shiftPartner = partner;
        return *this;
    }

private:
    void showHighlight(bool isHighlighted, short colourIndex) override;
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;

    juce::Slider& slider;
    MyJuceSlider* kitSlider = nullptr;
    const juce::Slider* floor = nullptr;
    const juce::Slider* ceiling = nullptr;
    int shiftPartner = -1;
};
