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

    /** The slider stops where the coupling of its parameter (in the effect's table) keeps the
        value, a band's edge at the other edge: a value the coupling's rule would keep from what
        was written is replaced by the kept one, on the slider (silently) and in the value
        written. No effect on a parameter without a coupling. */
    MySliderBinding& stoppingWhereItsCouplingKeepsIt() noexcept
    {
        keptByCoupling = true;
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
    bool keptByCoupling = false;
    int shiftPartner = -1;
};
