#include "MyJuceSlider.h"

#include <cmath>

MyJuceSlider::MyJuceSlider(const juce::String& name) : juce::Slider(name)
{
    // Normalised values; no text box unless the owner gives one (the track is the whole slider).
    setRange(0.0, 1.0, 0.0);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setWantsKeyboardFocus(false);
    setLookAndFeel(&sliderLook);
}

MyJuceSlider::~MyJuceSlider()
{
    setLookAndFeel(nullptr);
}

template <typename Call>
void MyJuceSlider::callListeners(Call&& call)
{
    juce::Component::SafePointer<MyJuceSlider> self(this);
    for (int i = sliderListeners.size(); --i >= 0;)
    {
        call(*sliderListeners.getUnchecked(i));
        if (self == nullptr)
            return;
        i = juce::jmin(i, sliderListeners.size());
    }
}

void MyJuceSlider::setValue(double value, bool notify, bool synchronous)
{
    if (value == getValue())
        return;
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
    if (listener != nullptr)
        sliderListeners.addIfNotAlreadyThere(listener);
}

void MyJuceSlider::handleAsyncUpdate()
{
    cancelPendingUpdate();
    callListeners([this](juce::Slider::Listener& l) { l.sliderValueChanged(this); });
}

void MyJuceSlider::sendDragStart()
{
    if (dragStarted)
        return;
    startedDragging();
    dragStarted = true;
    callListeners([this](juce::Slider::Listener& l) { l.sliderDragStarted(this); });
}

void MyJuceSlider::sendDragEnd()
{
    if (!dragStarted)
        return;
    stoppedDragging();
    dragStarted = false;
    callListeners([this](juce::Slider::Listener& l) { l.sliderDragEnded(this); });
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
    sliderLook.trackStart = isHorizontal() ? track.getX() : track.getY();
    sliderLook.trackLength = isHorizontal() ? track.getWidth() : track.getHeight();
}

float MyJuceSlider::valueForPixel(float position) const
{
    const float length = (float) juce::jmax(1, sliderLook.trackLength);
    const float v = (position - (float) sliderLook.trackStart) / length;
    return juce::jlimit(0.0f, 1.0f, isHorizontal() ? v : 1.0f - v);
}

void MyJuceSlider::mouseDown(const juce::MouseEvent& e)
{
    sendDragStart();

    if (e.mods.isAltDown())
    {
        if ((double) defaultValue != getValue())
        {
            juce::Slider::setValue(defaultValue, juce::dontSendNotification);
            triggerAsyncUpdate();
        }
        return;
    }

    if (e.mods.isCommandDown())
    {
        elasticDrag = true;
        elasticTime = juce::Time::getMillisecondCounter();
        elasticFactor = 0.0f;
        startTimer(50);
    }

    lastMouseX = e.position.x;
    lastMouseY = e.position.y;
    thumbPosX = thumbPosY = getPositionOfValue(getValue());
    mouseDrag(e);
}

void MyJuceSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isAltDown() || !isEnabled())
        return;

    thumbPosX = thumbPosY = getPositionOfValue(getValue());
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const float ex = e.position.x;
    const float ey = e.position.y;
    float value = (float) getValue();

    if (isHorizontal())
    {
        if (elasticDrag && now > elasticTime)
        {
            const juce::uint32 d = now - elasticTime;
            const float dist = 150.0f * std::sqrt((ex - thumbPosX) * (ex - thumbPosX) + ey * ey);
            const float f = h / juce::jmax(dist, h);
            elasticTime = juce::Time::getMillisecondCounter();
            elasticFactor = (float) juce::jmin(1.0, 1.0 - std::pow(1.0 - (double) f, (double) d));
        }
        if (ex != thumbPosX)
        {
            float target = ex < 0.0f ? 0.0f : (ex >= w ? w : ex);
            if (elasticDrag)
            {
                target = thumbPosX + (target - thumbPosX) * elasticFactor;
                if (target < 0.0f)
                    target = 0.0f;
                else if (target >= w)
                    target = w - 1.0f;
            }
            thumbPosX = target;
            value = valueForPixel(target);
        }
    }
    else
    {
        if (elasticDrag && now > elasticTime)
        {
            const juce::uint32 d = now - elasticTime;
            const float dist = 150.0f * std::sqrt(ex * ex + (ey - thumbPosY) * (ey - thumbPosY));
            const float f = w / juce::jmax(dist, w);
            elasticTime = juce::Time::getMillisecondCounter();
            elasticFactor = (float) juce::jmin(1.0, 1.0 - std::pow(1.0 - (double) f, (double) d));
        }
        if (ey != thumbPosY)
        {
            float target = ey <= 0.0f ? 0.0f : (ey > h ? h : ey);
            if (elasticDrag)
            {
                target = thumbPosY + (target - thumbPosY) * elasticFactor;
                if (target <= 0.0f)
                    target = 1.0f;
                else if (target > h)
                    target = h;
            }
            thumbPosY = target;
            value = valueForPixel(target);
        }
    }

    if ((double) value != getValue())
    {
        juce::Slider::setValue(value, juce::dontSendNotification);
        juce::Component::SafePointer<MyJuceSlider> self(this);
        handleAsyncUpdate();
        if (self == nullptr)
            return;
    }

    lastMouseX = ex;
    lastMouseY = ey;

    if (elasticDrag)
        if (auto* parent = getParentComponent())
            parent->repaint();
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
    if (elasticDrag)
    {
        if (auto* parent = getParentComponent())
            parent->repaint();
        stopTimer();
        elasticDrag = false;
    }
}

void MyJuceSlider::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f)
        return;

    juce::Component::SafePointer<MyJuceSlider> self(this);
    if (!wheelGesture)
    {
        sendDragStart();
        if (self == nullptr)
            return;
    }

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

    wheelGesture = true;
    lastWheelTime = juce::Time::getMillisecondCounter();
    startTimer(50);
}

void MyJuceSlider::timerCallback()
{
    if (wheelGesture && !elasticDrag
        && juce::Time::getMillisecondCounter() - lastWheelTime > 500)
    {
        wheelGesture = false;
        if (!juce::ModifierKeys::getCurrentModifiers().isAnyMouseButtonDown())
        {
            juce::Component::SafePointer<MyJuceSlider> self(this);
            sendDragEnd();
            if (self == nullptr)
                return;
        }
    }

    if (elasticDrag)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> pos(lastMouseX, lastMouseY);
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent drag(source, pos, juce::ModifierKeys::getCurrentModifiers(),
                                    juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                    this, this, now, pos, now, 1, true);
        mouseDrag(drag);
    }
    else if (!wheelGesture)
    {
        stopTimer(); // nothing left to watch
    }
}

void MyJuceSlider::DrawElas(juce::Graphics& g)
{
    if (!elasticDrag)
        return;

    const float sx = (float) getX();
    const float sy = (float) getY();
    const float pos = getPositionOfValue(getValue());
    const juce::Point<float> valuePoint = isHorizontal()
                                              ? juce::Point<float>(sx + pos, sy + (float) getHeight() * 0.5f)
                                              : juce::Point<float>(sx + (float) getWidth() * 0.5f, sy + pos);
    const juce::Point<float> pointer(sx + lastMouseX, sy + lastMouseY);

    g.setColour(juce::Colours::black);
    g.drawLine(valuePoint.x + 1.0f, valuePoint.y + 1.0f, pointer.x + 1.0f, pointer.y + 1.0f, 1.0f);
    g.setColour(juce::Colours::white);
    g.drawLine(valuePoint.x, valuePoint.y, pointer.x, pointer.y, 1.0f);
}
