#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The listener protocol of the panel sliders: their own listener list (newest first; a
    listener may delete the slider) and exactly one drag start and one drag end per gesture,
    whether a press or a run of wheel steps opened it. A wheel gesture ends after 500 ms
    without a step. */
class MySliderGesture
{
public:
    explicit MySliderGesture(juce::Slider& owner) : slider(owner) {}

    /** Null or already known listeners are ignored. */
    void addListener(juce::Slider::Listener* listener);
    /** Allowed during a notification (a listener deleting its binding). */
    void removeListener(juce::Slider::Listener* listener);
    void sendValueChanged();
    /** These may delete the slider (and this object with it): touch neither afterwards
        without checking. */
    void sendDragStart();
    void sendDragEnd();

    /** A wheel step: opens the gesture on the first one (may delete the slider; false then). */
    bool openWheelGesture();
    /** After the step: keeps the wheel gesture open for another 500 ms. */
    void noteWheelStep();
    /** Closes a wheel gesture idle for over 500 ms; its drag end is sent unless a mouse button
        is down (may delete the slider). */
    void closeIdleWheelGesture();
    bool isWheelGestureOpen() const noexcept { return wheelGesture; }

private:
    template <typename Call> void callListeners(Call&& call);

    juce::Slider& slider;
    juce::Array<juce::Slider::Listener*> listeners;
    bool dragStarted = false;
    bool wheelGesture = false;
    juce::uint32 lastWheelTime = 0;
};
