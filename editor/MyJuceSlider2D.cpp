/*
 * A two-axis pad that keeps x and y in its own doubles rather than in the base slider's value;
 * every change repaints and notifies listeners through `gesture`. The ball position comes from the
 * look's travel and offset geometry, which is updated on construction and in setBounds, and
 * dragging maps the ball back to a value on each axis. A press sends the drag start and runs one
 * drag step. Alt-click performs a whole start, change and end inside the press. Ctrl starts an
 * elastic drag replayed by a 50 ms timer, and Shift locks the drag to one axis. Wheel steps open a
 * gesture that the same timer closes. An OpenGL context is attached when one can be created and
 * detached first in the destructor.
 */
#include "MyJuceSlider2D.h"

#include "MyHighlightColours.h"
#include "MyOpenGLSupport.h"
#include "MySlider2DLookAndFeel.h"

#include <cmath>

MyJuceSlider2D::MyJuceSlider2D(const juce::String& name) : juce::Slider(name)
{
    // The look is owned through padLook; the destructor detaches the context and the look before
    // releasing it.
    padLook = std::make_unique<MySlider2DLookAndFeel>();
    setLookAndFeel(padLook.get());
    setTextBoxStyle(juce::Slider::NoTextBox, true, 80, 20);
    // The base slider only supplies painting through the look; the axis values live in xValue and
    // yValue.
    setSliderStyle(juce::Slider::LinearBar);
    setRange(0.0, 1.0, 0.0);
    setWantsKeyboardFocus(false);
    // The component has no size yet at this point; setBounds updates the geometry again with the
    // real size.
    padLook->updateGeometry(getWidth(), getHeight());

    if (MyOpenGLSupport::canCreateContext())
        openGLContext.attachTo(*this);
}

MyJuceSlider2D::~MyJuceSlider2D()
{
    // Detaching first stops rendering before the look and the component go away.
    openGLContext.detach();
    setLookAndFeel(nullptr);
    padLook.reset();
}

void MyJuceSlider2D::addListener(juce::Slider::Listener* listener)
{
    gesture.addListener(listener);
}

void MyJuceSlider2D::removeListener(juce::Slider::Listener* listener)
{
    gesture.removeListener(listener);
}

void MyJuceSlider2D::handleAsyncUpdate()
{
    cancelPendingUpdate();
    gesture.sendValueChanged();
}

void MyJuceSlider2D::sendDragStart()
{
    gesture.sendDragStart();
}

void MyJuceSlider2D::sendDragEnd()
{
    gesture.sendDragEnd();
}

void MyJuceSlider2D::refreshAxis(double& axis, float v)
{
    // This is the silent path: an exact match does nothing, and a change repaints but never
    // notifies.
    if ((double) v != axis)
    {
        axis = v;
        repaint();
    }
}

void MyJuceSlider2D::setXValue(float v)
{
    refreshAxis(xValue, v);
}

void MyJuceSlider2D::setYValue(float v)
{
    refreshAxis(yValue, v);
}

bool MyJuceSlider2D::changeAxis(double& axis, double value)
{
    // Returning true for an unchanged value lets the caller carry on. A false return tells the
    // caller that a listener deleted the pad during the synchronous notification, so no member may
    // be touched afterwards.
    if (value == axis)
        return true;
    axis = value;
    repaint();
    juce::Component::SafePointer<MyJuceSlider2D> self(this);
    handleAsyncUpdate();
    return self != nullptr;
}

juce::Point<float> MyJuceSlider2D::ballPosition() const
{
    const auto& look = *padLook;
    // y is flipped so that 1 is at the top. Example: xTravel 100, xOffset 10, x 0.25 gives 35;
    // yTravel 100, yOffset 10, y 0.25 gives 85.
    return { (float) xValue * (float) look.xTravel + (float) look.xOffset,
             (float) ((1.0 - yValue) * look.yTravel + look.yOffset) };
}

void MyJuceSlider2D::rescaleBackground(int width, int height)
{
    padLook->updateGeometry(width, height);
    // A zero size skips the rescale, and scaledBackground keeps whatever image it held.
    if (padLook->backgroundImage.isValid() && width > 0 && height > 0)
        padLook->scaledBackground = padLook->backgroundImage.rescaled(
            width, height, juce::Graphics::lowResamplingQuality);
}

void MyJuceSlider2D::setBackground(const juce::Image& image)
{
    // Both copies take the new image, so a pad without a size still has something to draw until
    // rescaleBackground runs with a real size.
    padLook->backgroundImage = padLook->scaledBackground = image;
    rescaleBackground(getWidth(), getHeight());
}

void MyJuceSlider2D::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    rescaleBackground(width, height);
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
        const auto [cx, cy] = ballPosition();
        // The ring sits 2 px outside the ball, for example a radius of 7 for ballSize 10.
        const float r = (float) padLook->ballSize * 0.5f + 2.0f;
        g.setColour(highlightColour);
        g.drawEllipse(cx - r, cy - r, 2.0f * r, 2.0f * r, 1.5f);
    }

    // The offset cancels the getX/getY that DrawElas adds, so the line is drawn in the pad's own
    // coordinates.
    DrawElas(g, -getX(), -getY());
}

void MyJuceSlider2D::DrawElas(juce::Graphics& g, int dx, int dy)
{
    if (!elastic.isActive())
        return;

    const auto ball = ballPosition();
    const float ballPx = (float) getX() + ball.x + (float) dx;
    const float ballPy = (float) getY() + ball.y + (float) dy;
    const float mx = (float) getX() + lastMouseX + (float) dx;
    const float my = (float) getY() + lastMouseY + (float) dy;
    MyElasticDrag::drawLine(g, { ballPx, ballPy }, { mx, my });
}

void MyJuceSlider2D::mouseDown(const juce::MouseEvent& e)
{
    juce::Component::SafePointer<MyJuceSlider2D> self(this);

    // Ctrl is checked before Alt. A Ctrl press falls through to the ordinary drag start below, and
    // with Alt also held, mouseDrag then ignores it.
    if (e.mods.isCommandDown())
    {
        elastic.begin();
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
            // When both axes changed, the two triggers merge into one pending update, so listeners
            // hear a single change.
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
    // Each press starts with no axis lock.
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

    // Example: last point (50,50) and pointer (56,52) gives dx 6 > dy + 2 = 4, so the drag locks
    // to x and y stays at 50. Pointer (51,52) locks nothing yet, and both axes move.
    if (!e.mods.isShiftDown())
    {
        axisLock = 0;
    }
    else if (axisLock == 1)
    {
        // Lock 1 holds y at the last pointer y; lock 2 holds x.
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

    // The lock is still worked out when the pad is disabled, but nothing moves.
    if (!isEnabled())
        return;

    const auto& look = *padLook;
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    ballX = ballPosition().x;
    ballY = ballPosition().y;
    elastic.update(px - ballX, py - ballY, 16.0f);

    if (px != ballX)
    {
        ballX = elastic.follow(ballX, px, w);
        // Example: xOffset 10, xTravel 100, ballX 60 gives 0.5; the result is clamped to 0..1.
        const double value = juce::jlimit(0.0, 1.0, (double) ((ballX - (float) look.xOffset) / (float) look.xTravel));
        // x notifies before y. A false return means the pad was deleted, so the method stops
        // without touching members.
        if (!changeAxis(xValue, value))
            return;
    }

    if (py != ballY)
    {
        ballY = elastic.follow(ballY, py, h);
        // The flip mirrors ballPosition: with yOffset 10 and yTravel 100, ballY 35 gives 1 - 0.25
        // = 0.75.
        const double value = juce::jlimit(0.0, 1.0, 1.0 - (double) ((ballY - (float) look.yOffset) / (float) look.yTravel));
        if (!changeAxis(yValue, value))
            return;
    }

    // Stored only after both axes; the values feed the next lock test, the timer replay and the
    // elastic line.
    lastMouseX = px;
    lastMouseY = py;

    elastic.repaintLine(*this);
}

void MyJuceSlider2D::mouseUp(const juce::MouseEvent&)
{
    juce::Component::SafePointer<MyJuceSlider2D> self(this);
    sendDragEnd();
    if (self == nullptr)
        return;
    if (elastic.finish(*this))
    {
        stopTimer();
        // The repaint clears the elastic line that paint drew.
        repaint();
    }
}

void MyJuceSlider2D::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (!gesture.openWheelGesture())
        return;

    // Example: deltaY 0.1 moves y by 0.05, or by 0.005 with Ctrl.
    const double k = e.mods.isCommandDown() ? 0.05 : 0.5;

    // Only the vertical delta honours isReversed; the horizontal delta is applied as given.
    if (wheel.deltaX != 0.0f)
        if (!changeAxis(xValue, juce::jlimit(0.0, 1.0, xValue + (double) wheel.deltaX * k)))
            return;

    if (wheel.deltaY != 0.0f)
    {
        double step = (double) wheel.deltaY * k;
        if (wheel.isReversed)
            step = -step;
        if (!changeAxis(yValue, juce::jlimit(0.0, 1.0, yValue + step)))
            return;
    }

    gesture.noteWheelStep();
    // Each step restarts the timer that lets the gesture close after the wheel falls idle.
    startTimer(50);
}

void MyJuceSlider2D::timerCallback()
{
    juce::Component::SafePointer<MyJuceSlider2D> self(this);
    // Idle wheel gestures are checked on every tick, even during an elastic drag, and closing may
    // notify a listener that deletes the pad.
    gesture.closeIdleWheelGesture();
    if (self == nullptr)
        return;

    if (elastic.isActive())
        MyElasticDrag::replayDrag(*this, lastMouseX, lastMouseY);
    else if (!gesture.isWheelGestureOpen())
        stopTimer(); // nothing left to watch
}
