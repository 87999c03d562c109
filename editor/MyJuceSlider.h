#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "MyElasticDrag.h"
#include "MySliderGesture.h"
#include "MySliderLookAndFeel.h"

/** The linear slider of every panel, on normalised values 0..1 (the owner sets range 0..1,
    interval 0, and `defaultValue`). A plain press jumps to the pointer and drags it; Alt-click
    restores `defaultValue`; Ctrl-drag (Cmd on a Mac) moves the value elastically toward the
    pointer, slower the further it is; the wheel steps by 0.5 x delta (0.05 x with Ctrl) and
    reports itself as a drag that ends after 500 ms of silence.

    Listeners are kept in its own list (add them with this class's `addListener`, not
    juce::Slider's) and hear, per gesture, exactly one `sliderDragStarted`, the value changes,
    then one `sliderDragEnded`, newest listener first. A panel owning elastic sliders calls
    `DrawElas` from its `paintOverChildren`. Keys go to the parent. */
class MyJuceSlider : public juce::Slider,
                     public juce::Timer,
                     public juce::AsyncUpdater
{
public:
    explicit MyJuceSlider(const juce::String& name);
    ~MyJuceSlider() override;

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed(const juce::KeyPress&) override { return false; }
    void resized() override;
    void timerCallback() override;
    /** Tells every listener `sliderValueChanged` now (and cancels a pending notification). */
    void handleAsyncUpdate() override;

    /** Unchanged value: nothing. Otherwise sets it silently, then, if `notify`, tells the
        listeners at once (`synchronous`) or later on the message thread. */
    void setValue(double value, bool notify = false, bool synchronous = false);
    /** Null or already known listeners are ignored. */
    void addListener(juce::Slider::Listener* listener);
    void removeListener(juce::Slider::Listener* listener);
    void setSliderStyle(juce::Slider::SliderStyle style);
    /** Colour index 0..3 from the host highlight table; repaints. */
    void SetControlHighliteInfo(bool isHighlighted, short colourIndex);
    /** During an elastic drag: the line from the value to the pointer, in the parent's
        coordinates (call it with the parent's graphics context). */
    void DrawElas(juce::Graphics& g);
    /** One drag start per gesture; the matching drag end. */
    void sendDragStart();
    void sendDragEnd();

    bool isElasticDragging() const noexcept { return elastic.isActive(); }
    bool isWheelGestureOpen() const noexcept { return gesture.isWheelGestureOpen(); }
    MySliderLookAndFeel& getSliderLook() noexcept { return sliderLook; }

    /** The value Alt-click restores. */
    float defaultValue = 0.0f;

private:
    float valueForPixel(float position) const;

    MySliderGesture gesture { *this };
    MyElasticDrag elastic;
    float thumbPosX = 0.0f;
    float thumbPosY = 0.0f;
    MySliderLookAndFeel sliderLook;
    float lastMouseX = 0.0f;
    float lastMouseY = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyJuceSlider)
};
