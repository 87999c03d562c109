/*
 * Gives a slider a private listener list, and guards drag start and end with a flag so each fires
 * once per gesture. A wheel step opens a gesture through the same start and records a timestamp.
 * closeIdleWheelGesture closes it once more than 500 ms have passed since the last step. Each
 * broadcast holds a safe pointer and stops as soon as a listener has deleted the slider.
 */
#include "MySliderGesture.h"

template <typename Call>
void MySliderGesture::callListeners(Call&& call)
{
    juce::Component::SafePointer<juce::Slider> self(&slider);
    // Walks from the last listener down. After each call the index is clamped to the current size,
    // so a listener removed during the call never causes a read past the end.
    for (int i = listeners.size(); --i >= 0;)
    {
        call(*listeners.getUnchecked(i));
        // The slider is gone and this object may be too, so no member is touched.
        if (self == nullptr)
            return;
        i = juce::jmin(i, listeners.size());
    }
}

void MySliderGesture::addListener(juce::Slider::Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void MySliderGesture::removeListener(juce::Slider::Listener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void MySliderGesture::sendValueChanged()
{
    callListeners([this](juce::Slider::Listener& l) { l.sliderValueChanged(&slider); });
}

void MySliderGesture::sendDragStart()
{
    // A second start while one is open is dropped, which keeps one start per gesture.
    if (dragStarted)
        return;
    slider.startedDragging();
    dragStarted = true;
    callListeners([this](juce::Slider::Listener& l) { l.sliderDragStarted(&slider); });
}

void MySliderGesture::sendDragEnd()
{
    if (!dragStarted)
        return;
    slider.stoppedDragging();
    dragStarted = false;
    callListeners([this](juce::Slider::Listener& l) { l.sliderDragEnded(&slider); });
}

bool MySliderGesture::openWheelGesture()
{
    if (wheelGesture)
        return true;
    juce::Component::SafePointer<juce::Slider> self(&slider);
    sendDragStart();
    // Reports whether the slider survived the drag-start listeners.
    return self != nullptr;
}

void MySliderGesture::noteWheelStep()
{
    wheelGesture = true;
    lastWheelTime = juce::Time::getMillisecondCounter();
}

void MySliderGesture::closeIdleWheelGesture()
{
    // The difference is unsigned, so it still gives the elapsed time when the millisecond counter
    // wraps.
    if (!wheelGesture || juce::Time::getMillisecondCounter() - lastWheelTime <= 500)
        return;
    wheelGesture = false;
    // With a mouse button down, only the wheel flag clears and dragStarted stays set, so a later
    // sendDragEnd still closes the gesture.
    if (!juce::ModifierKeys::getCurrentModifiers().isAnyMouseButtonDown())
        sendDragEnd();
}
