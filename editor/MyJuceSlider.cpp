/*
 * A linear slider on 0..1 that sends every listener notification through `gesture` instead of
 * juce::Slider's own list. A value change is set silently on the base slider, then delivered by
 * handleAsyncUpdate, either at once or queued with triggerAsyncUpdate. A press sends the drag
 * start and then runs mouseDrag, which maps the pointer to a value using the track geometry that
 * resized stores in sliderLook. A Ctrl press starts an elastic drag and a 50 ms timer that replays
 * the drag at the last pointer position. Wheel steps open a wheel gesture, and the same timer
 * closes it. After each synchronous notification a SafePointer checks whether a listener deleted
 * the slider.
 */
#include "MyJuceSlider.h"

MyJuceSlider::MyJuceSlider(const juce::String& name) : juce::Slider(name)
{
    // Normalised values; no text box unless the owner gives one (the track is the whole slider).
    setRange(0.0, 1.0, 0.0);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setWantsKeyboardFocus(false);
    // sliderLook is a member, so the destructor has to detach it again before the member is
    // destroyed.
    setLookAndFeel(&sliderLook);
}

MyJuceSlider::~MyJuceSlider()
{
    setLookAndFeel(nullptr);
}

void MyJuceSlider::setValue(double value, bool notify, bool synchronous)
{
    // The comparison is exact: setting the current value does nothing, even when notify is set.
    if (value == getValue())
        return;
    // The base setValue stays silent; notifications reach listeners only through the gesture's
    // list.
    juce::Slider::setValue(value, juce::dontSendNotification);
    if (notify)
    {
        if (synchronous)
            handleAsyncUpdate();
        else
            triggerAsyncUpdate();
    }
}

void MyJuceSlider::addListener(juce::Slider::Listener* listener)
{
    // This hides juce::Slider::addListener; listeners registered here are held by gesture, which
    // is what every notification of this class goes through.
    gesture.addListener(listener);
}

void MyJuceSlider::removeListener(juce::Slider::Listener* listener)
{
    gesture.removeListener(listener);
}

void MyJuceSlider::handleAsyncUpdate()
{
    // Cancelling first lets a synchronous delivery absorb an already queued one, so listeners hear
    // a single change rather than two.
    cancelPendingUpdate();
    gesture.sendValueChanged();
}

void MyJuceSlider::sendDragStart()
{
    gesture.sendDragStart();
}

void MyJuceSlider::sendDragEnd()
{
    gesture.sendDragEnd();
}

void MyJuceSlider::setSliderStyle(juce::Slider::SliderStyle style)
{
    juce::Slider::setSliderStyle(style);
}

void MyJuceSlider::SetControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    sliderLook.setControlHighliteInfo(isHighlighted, colourIndex);
    repaint();
}

void MyJuceSlider::resized()
{
    juce::Slider::resized();
    // The pointer is mapped with the track geometry of the last paint; take it from the layout
    // as well, so a press that comes before the first paint after a resize maps right.
    const auto track = getLookAndFeel().getSliderLayout(*this).sliderBounds;
    // These two fields are what valueForPixel maps the pointer with, so they must follow every
    // layout change.
    sliderLook.trackStart = isHorizontal() ? track.getX() : track.getY();
    sliderLook.trackLength = isHorizontal() ? track.getWidth() : track.getHeight();
}

float MyJuceSlider::valueForPixel(float position) const
{
    // jmax keeps the divisor at least one pixel when the track has collapsed. Example: trackStart
    // 10, trackLength 100, position 35 gives 0.25 horizontally and 0.75 vertically; position 5
    // clamps to 0 horizontally and to 1 vertically.
    const float length = (float) juce::jmax(1, sliderLook.trackLength);
    const float v = (position - (float) sliderLook.trackStart) / length;
    return juce::jlimit(0.0f, 1.0f, isHorizontal() ? v : 1.0f - v);
}

void MyJuceSlider::mouseDown(const juce::MouseEvent& e)
{
    // The drag start goes out before the modifiers are checked, so every press, Alt-click
    // included, opens the gesture that mouseUp closes.
    sendDragStart();

    if (e.mods.isAltDown())
    {
        // Alt-click restores the default silently and queues the notification, which mouseUp
        // delivers before the drag end; mouseDrag ignores Alt, so no drag follows.
        if ((double) defaultValue != getValue())
        {
            juce::Slider::setValue(defaultValue, juce::dontSendNotification);
            triggerAsyncUpdate();
        }
        return;
    }

    if (e.mods.isCommandDown())
    {
        elastic.begin();
        // While elastic is active, the 50 ms timer replays the drag at lastMouseX/lastMouseY, so
        // the value keeps moving even when the pointer stands still.
        startTimer(50);
    }

    lastMouseX = e.position.x;
    lastMouseY = e.position.y;
    thumbPosX = thumbPosY = getPositionOfValue(getValue());
    // Running the drag at once makes a plain press jump the value to the pointer.
    mouseDrag(e);
}

void MyJuceSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isAltDown() || !isEnabled())
        return;

    // The thumb position is recomputed from the current value on every call, so each elastic step
    // starts from where the value is now.
    thumbPosX = thumbPosY = getPositionOfValue(getValue());
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const float ex = e.position.x;
    const float ey = e.position.y;
    float value = (float) getValue();

    if (isHorizontal())
    {
        elastic.update(ex - thumbPosX, ey, h);
        if (ex != thumbPosX)
        {
            thumbPosX = elastic.follow(thumbPosX, ex, w);
            value = valueForPixel(thumbPosX);
        }
    }
    else
    {
        elastic.update(ex, ey - thumbPosY, w);
        if (ey != thumbPosY)
        {
            // A pulled thumb stays within 1..h on the vertical track.
            float target = ey <= 0.0f ? 0.0f : (ey > h ? h : ey);
            if (elastic.isActive())
            {
                target = elastic.pull(thumbPosY, target);
                if (target <= 0.0f)
                    target = 1.0f;
                else if (target > h)
                    target = h;
            }
            thumbPosY = target;
            value = valueForPixel(target);
        }
    }

    // Only a real change notifies. Delivery is synchronous so listeners see each drag step in
    // order, and the SafePointer stops the method when a listener has deleted the slider.
    if ((double) value != getValue())
    {
        juce::Slider::setValue(value, juce::dontSendNotification);
        juce::Component::SafePointer<MyJuceSlider> self(this);
        handleAsyncUpdate();
        if (self == nullptr)
            return;
    }

    // The stored pointer position feeds the timer's replay and the line that DrawElas draws.
    lastMouseX = ex;
    lastMouseY = ey;

    elastic.repaintLine(*this);
}

void MyJuceSlider::mouseUp(const juce::MouseEvent&)
{
    juce::Component::SafePointer<MyJuceSlider> self(this);
    // A value change still queued (Alt-click) belongs to this gesture: deliver it before the end.
    handleUpdateNowIfNeeded();
    if (self == nullptr)
        return;
    sendDragEnd();
    if (self == nullptr)
        return;
    // The timer is stopped only when finish returns true; otherwise it keeps running, for instance
    // to close an open wheel gesture.
    if (elastic.finish(*this))
    {
        stopTimer();
    }
}

void MyJuceSlider::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Only the vertical wheel delta moves a linear slider; a purely horizontal scroll is ignored.
    if (wheel.deltaY == 0.0f)
        return;

    juce::Component::SafePointer<MyJuceSlider> self(this);
    if (!gesture.openWheelGesture())
        return;

    // Example: deltaY 0.1 gives a step of 0.05, or 0.005 with Ctrl; a value of 0.98 plus 0.05
    // clamps to 1.0 below.
    float step = wheel.deltaY * (e.mods.isCommandDown() ? 0.05f : 0.5f);
    if (wheel.isReversed)
        step = -step;

    const double value = juce::jlimit(0.0, 1.0, getValue() + (double) step);
    if (value != getValue())
    {
        juce::Slider::setValue(value, juce::dontSendNotification);
        handleAsyncUpdate();
        if (self == nullptr)
            return;
    }

    gesture.noteWheelStep();
    // Each step restarts the timer, whose callback lets the gesture close once the wheel has
    // stayed idle.
    startTimer(50);
}

void MyJuceSlider::timerCallback()
{
    // Idle wheel gestures are closed only while no elastic drag runs; closing may notify
    // listeners, hence the SafePointer.
    if (!elastic.isActive())
    {
        juce::Component::SafePointer<MyJuceSlider> self(this);
        gesture.closeIdleWheelGesture();
        if (self == nullptr)
            return;
    }

    if (elastic.isActive())
        MyElasticDrag::replayDrag(*this, lastMouseX, lastMouseY);
    else if (!gesture.isWheelGestureOpen())
    {
        stopTimer(); // nothing left to watch
    }
}

void MyJuceSlider::DrawElas(juce::Graphics& g)
{
    if (!elastic.isActive())
        return;

    // Adding the slider's own position puts both points in the parent's coordinates, matching the
    // parent graphics context this is painted with.
    const float sx = (float) getX();
    const float sy = (float) getY();
    const float pos = getPositionOfValue(getValue());
    const juce::Point<float> valuePoint = isHorizontal()
                                              ? juce::Point<float>(sx + pos, sy + (float) getHeight() * 0.5f)
                                              : juce::Point<float>(sx + (float) getWidth() * 0.5f, sy + pos);
    const juce::Point<float> pointer(sx + lastMouseX, sy + lastMouseY);

    MyElasticDrag::drawLine(g, valuePoint, pointer);
}
