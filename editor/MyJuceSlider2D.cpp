#include "MyJuceSlider2D.h"

#include "MyHighlightColours.h"
#include "MyOpenGLSupport.h"
#include "MySlider2DLookAndFeel.h"

#include <cmath>

MyJuceSlider2D::MyJuceSlider2D(const juce::String& name) : juce::Slider(name)
{
    padLook = std::make_unique<MySlider2DLookAndFeel>();
    setLookAndFeel(padLook.get());
    setTextBoxStyle(juce::Slider::NoTextBox, true, 80, 20);
    setSliderStyle(juce::Slider::LinearBar);
    setRange(0.0, 1.0, 0.0);
    setWantsKeyboardFocus(false);
    padLook->updateGeometry(getWidth(), getHeight());

    if (MyOpenGLSupport::canCreateContext())
        openGLContext.attachTo(*this);
}

MyJuceSlider2D::~MyJuceSlider2D()
{
    openGLContext.detach();
    setLookAndFeel(nullptr);
    padLook.reset();
}

template <typename Call>
void MyJuceSlider2D::callListeners(Call&& call)
{
    juce::Component::SafePointer<MyJuceSlider2D> self(this);
    for (int i = sliderListeners.size(); --i >= 0;)
    {
        call(*sliderListeners.getUnchecked(i));
        if (self == nullptr)
            return;
        i = juce::jmin(i, sliderListeners.size());
    }
}

void MyJuceSlider2D::addListener(juce::Slider::Listener* listener)
{
    if (listener != nullptr)
        sliderListeners.addIfNotAlreadyThere(listener);
}

void MyJuceSlider2D::handleAsyncUpdate()
{
    cancelPendingUpdate();
    callListeners([this](juce::Slider::Listener& l) { l.sliderValueChanged(this); });
}

void MyJuceSlider2D::sendDragStart()
{
    if (dragStarted)
        return;
    startedDragging();
    dragStarted = true;
    callListeners([this](juce::Slider::Listener& l) { l.sliderDragStarted(this); });
}

void MyJuceSlider2D::sendDragEnd()
{
    if (!dragStarted)
        return;
    stoppedDragging();
    dragStarted = false;
    callListeners([this](juce::Slider::Listener& l) { l.sliderDragEnded(this); });
}

void MyJuceSlider2D::setXValue(float v)
{
    if ((double) v != xValue)
    {
        xValue = v;
        repaint();
    }
}

void MyJuceSlider2D::setYValue(float v)
{
    if ((double) v != yValue)
    {
        yValue = v;
        repaint();
    }
}

void MyJuceSlider2D::setBackground(const juce::Image& image)
{
    padLook->backgroundImage = padLook->scaledBackground = image;
    padLook->updateGeometry(getWidth(), getHeight());
    if (padLook->backgroundImage.isValid() && getWidth() > 0 && getHeight() > 0)
        padLook->scaledBackground = padLook->backgroundImage.rescaled(
            getWidth(), getHeight(), juce::Graphics::lowResamplingQuality);
}

void MyJuceSlider2D::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    padLook->updateGeometry(width, height);
    if (padLook->backgroundImage.isValid() && width > 0 && height > 0)
        padLook->scaledBackground = padLook->backgroundImage.rescaled(
            width, height, juce::Graphics::lowResamplingQuality);
    repaint();
}

void MyJuceSlider2D::SetControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    MyHighlightColours::apply(highlightColour, isHighlighted, colourIndex);
    repaint();
}

void MyJuceSlider2D::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    juce::Slider::paint(g);

    if (MyHighlightColours::isOn(highlightColour))
    {
        const auto& look = *padLook;
        const float cx = (float) xValue * (float) look.xTravel + (float) look.xOffset;
        const float cy = (float) ((1.0 - yValue) * look.yTravel + look.yOffset);
        const float r = (float) look.ballSize * 0.5f + 2.0f;
        g.setColour(highlightColour);
        g.drawEllipse(cx - r, cy - r, 2.0f * r, 2.0f * r, 1.5f);
    }

    DrawElas(g, -getX(), -getY());
}

void MyJuceSlider2D::DrawElas(juce::Graphics& g, int dx, int dy)
{
    if (!elasticDrag)
        return;

    const auto& look = *padLook;
    const float ballPx = (float) getX() + (float) xValue * (float) look.xTravel + (float) look.xOffset + (float) dx;
    const float ballPy = (float) getY() + (float) ((1.0 - yValue) * look.yTravel + look.yOffset) + (float) dy;
    const float mx = (float) getX() + lastMouseX + (float) dx;
    const float my = (float) getY() + lastMouseY + (float) dy;

    g.setColour(juce::Colours::black);
    g.drawLine(ballPx + 1.0f, ballPy + 1.0f, mx + 1.0f, my + 1.0f, 1.0f);
    g.setColour(juce::Colours::white);
    g.drawLine(ballPx, ballPy, mx, my, 1.0f);
}

void MyJuceSlider2D::mouseDown(const juce::MouseEvent& e)
{
    juce::Component::SafePointer<MyJuceSlider2D> self(this);

    if (e.mods.isCommandDown())
    {
        elasticDrag = true;
        elasticTime = juce::Time::getMillisecondCounter();
        elasticFactor = 0.0f;
        startTimer(50);
    }
    else if (e.mods.isAltDown())
    {
        sendDragStart();
        if (self == nullptr)
            return;
        if ((double) defaultX != xValue)
        {
            xValue = defaultX;
            repaint();
            triggerAsyncUpdate();
        }
        if ((double) defaultY != yValue)
        {
            yValue = defaultY;
            repaint();
            triggerAsyncUpdate();
        }
        // The listeners must hear the new values inside the gesture, before its end.
        handleUpdateNowIfNeeded();
        if (self == nullptr)
            return;
        sendDragEnd();
        return;
    }

    lastMouseX = e.position.x;
    lastMouseY = e.position.y;
    axisLock = 0;
    sendDragStart();
    if (self == nullptr)
        return;
    mouseDrag(e);
}

void MyJuceSlider2D::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isAltDown())
        return;

    float px = e.position.x;
    float py = e.position.y;

    if (!e.mods.isShiftDown())
    {
        axisLock = 0;
    }
    else if (axisLock == 1)
    {
        py = lastMouseY;
    }
    else if (axisLock == 2)
    {
        px = lastMouseX;
    }
    else
    {
        const float dx = std::abs(lastMouseX - px);
        const float dy = std::abs(lastMouseY - py);
        if (dx > dy + 2.0f)
        {
            axisLock = 1;
            py = lastMouseY;
        }
        else if (dy > dx + 2.0f)
        {
            axisLock = 2;
            px = lastMouseX;
        }
    }

    if (!isEnabled())
        return;

    const auto& look = *padLook;
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    ballX = (float) xValue * (float) look.xTravel + (float) look.xOffset;
    ballY = (float) ((1.0 - yValue) * look.yTravel + look.yOffset);
    const juce::uint32 now = juce::Time::getMillisecondCounter();

    if (elasticDrag && now > elasticTime)
    {
        const juce::uint32 d = now - elasticTime;
        const float dist = 150.0f * std::sqrt((px - ballX) * (px - ballX) + (py - ballY) * (py - ballY));
        const float f = 16.0f / juce::jmax(dist, 16.0f);
        elasticTime = juce::Time::getMillisecondCounter();
        elasticFactor = (float) juce::jmin(1.0, 1.0 - std::pow(1.0 - (double) f, (double) d));
    }

    juce::Component::SafePointer<MyJuceSlider2D> self(this);

    if (px != ballX)
    {
        float target = px < 0.0f ? 0.0f : (px >= w ? w : px);
        if (elasticDrag)
        {
            target = ballX + (target - ballX) * elasticFactor;
            if (target < 0.0f)
                target = 0.0f;
            else if (target >= w)
                target = w - 1.0f;
        }
        ballX = target;
        const double value = juce::jlimit(0.0, 1.0, (double) ((target - (float) look.xOffset) / (float) look.xTravel));
        if (value != xValue)
        {
            xValue = value;
            repaint();
            handleAsyncUpdate();
            if (self == nullptr)
                return;
        }
    }

    if (py != ballY)
    {
        float target = py < 0.0f ? 0.0f : (py >= h ? h : py);
        if (elasticDrag)
        {
            target = ballY + (target - ballY) * elasticFactor;
            if (target < 0.0f)
                target = 0.0f;
            else if (target >= h)
                target = h - 1.0f;
        }
        ballY = target;
        const double value = juce::jlimit(0.0, 1.0, 1.0 - (double) ((target - (float) look.yOffset) / (float) look.yTravel));
        if (value != yValue)
        {
            yValue = value;
            repaint();
            handleAsyncUpdate();
            if (self == nullptr)
                return;
        }
    }

    lastMouseX = px;
    lastMouseY = py;

    if (elasticDrag)
        if (auto* parent = getParentComponent())
            parent->repaint();
}

void MyJuceSlider2D::mouseUp(const juce::MouseEvent&)
{
    juce::Component::SafePointer<MyJuceSlider2D> self(this);
    sendDragEnd();
    if (self == nullptr)
        return;
    if (elasticDrag)
    {
        if (auto* parent = getParentComponent())
            parent->repaint();
        stopTimer();
        elasticDrag = false;
        repaint();
    }
}

void MyJuceSlider2D::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Component::SafePointer<MyJuceSlider2D> self(this);
    if (!wheelGesture)
    {
        sendDragStart();
        if (self == nullptr)
            return;
    }

    const double k = e.mods.isCommandDown() ? 0.05 : 0.5;

    if (wheel.deltaX != 0.0f)
    {
        const double value = juce::jlimit(0.0, 1.0, xValue + (double) wheel.deltaX * k);
        if (value != xValue)
        {
            xValue = value;
            repaint();
            handleAsyncUpdate();
            if (self == nullptr)
                return;
        }
    }

    if (wheel.deltaY != 0.0f)
    {
        double step = (double) wheel.deltaY * k;
        if (wheel.isReversed)
            step = -step;
        const double value = juce::jlimit(0.0, 1.0, yValue + step);
        if (value != yValue)
        {
            yValue = value;
            repaint();
            handleAsyncUpdate();
            if (self == nullptr)
                return;
        }
    }

    wheelGesture = true;
    lastWheelTime = juce::Time::getMillisecondCounter();
    startTimer(50);
}

void MyJuceSlider2D::timerCallback()
{
    if (wheelGesture && juce::Time::getMillisecondCounter() - lastWheelTime > 500)
    {
        wheelGesture = false;
        if (!juce::ModifierKeys::getCurrentModifiers().isAnyMouseButtonDown())
        {
            juce::Component::SafePointer<MyJuceSlider2D> self(this);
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
