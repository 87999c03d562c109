/*
 * Turns mouse gestures into loop edits and play-position requests through mouseState. mouseMove
 * marks whether the pointer lies within 5 pixels of a loop end; mouseDown starts a gesture from
 * that state, mouseDrag continues it, and mouseUp ends it. Edits change pixel positions first and
 * derive times from them with timeOf, and each edit sends a change message. A right-click or
 * Ctrl-click opens the time menu instead of editing.
 */
#include "SoundEditorComponent.h"

void SoundEditorComponent::mouseMove(const juce::MouseEvent& e)
{
    if (thumbnail == nullptr)
        return;
    const int x = clampedX(e);
    // The begin is tested first, so when both ends are within 5 pixels the pointer grabs the
    // begin.
    if (std::abs(loopBeginX - x) < 5.0)
    {
        mouseState = onLoopBegin;
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    }
    else if (std::abs(loopEndX - x) < 5.0)
    {
        mouseState = onLoopEnd;
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    }
    else
    {
        mouseState = idle;
        setMouseCursor(juce::MouseCursor::PointingHandCursor);
    }
    mouseX = x;
    mouseY = e.y;
    // With the time at the pointer hidden, nothing drawn follows the pointer, so no repaint is
    // needed.
    if (showTimeAtMouse)
        repaint();
}

void SoundEditorComponent::mouseEnter(const juce::MouseEvent&)
{
    mouseInside = true;
}

void SoundEditorComponent::mouseExit(const juce::MouseEvent&)
{
    mouseInside = false;
    repaint();
}

juce::PopupMenu SoundEditorComponent::buildTimeMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLook);
    menu.addItem(1, "Time at cursor", true, showTimeAtCursor);
    menu.addItem(2, "Time at mouse", true, showTimeAtMouse);
    return menu;
}

void SoundEditorComponent::timeMenuChosen(int result)
{
    if (result == 1)
        showTimeAtCursor = !showTimeAtCursor;
    else if (result == 2)
        showTimeAtMouse = !showTimeAtMouse;
    repaint();
}

void SoundEditorComponent::mouseDown(const juce::MouseEvent& e)
{
    const int x = clampedX(e);
    pressX = x;
    lastY = e.y;
    mouseX = x;
    mouseY = e.y;

    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
    {
        // show returns only after the menu closes, and the component may have been deleted by
        // then; the SafePointer is null in that case.
        juce::Component::SafePointer<SoundEditorComponent> self(this);
        const int result = buildTimeMenu().show(1, 0, 4, 15);
        if (self != nullptr)
            timeMenuChosen(result);
        return;
    }
    if (thumbnail == nullptr || !updateScale())
        return;

    if (e.mods.isShiftDown())
    {
        loopBeginX = pressX;
        // A new loop starts two pixels wide, the narrowest validateLoop allows.
        loopEndX = pressX + 2;
        loopBegin = timeOf(loopBeginX);
        loopEnd = timeOf(loopEndX);
        mouseState = drawingLoop;
    }
    else if (mouseState == onLoopBegin)
    {
        // Keeps the begin at least two pixels before the end.
        loopBeginX = juce::jmin((double) pressX, loopEndX - 2.0);
        loopBegin = timeOf(loopBeginX);
    }
    else if (mouseState == onLoopEnd)
    {
        loopEndX = juce::jmax((double) pressX, loopBeginX + 2.0);
        loopEnd = timeOf(loopEndX);
    }
    else
    {
        // A press beside the loop stretches it to that edge of the file.
        if (pressX < loopBeginX)
        {
            loopBegin = 0.0;
            loopBeginX = pixelOf(loopBegin);
        }
        else if (pressX > loopEndX)
        {
            loopEnd = length;
            loopEndX = pixelOf(loopEnd);
        }
        mouseState = pressed;
    }

    // The offset from the press to the loop centre, so a later move keeps the centre at that
    // distance from the pointer: centre 300 and press 280 give 20.
    grabOffset = (int) ((loopBeginX + loopEndX) * 0.5 - pressX);
    // The edits above may leave the shown part or narrow the loop; both are corrected before the
    // change message.
    validateLoop();
    sendChangeMessage();
    repaint();
}

void SoundEditorComponent::mouseDrag(const juce::MouseEvent& e)
{
    if (thumbnail == nullptr || !updateScale())
        return;
    const int x = clampedX(e);
    // A drag that has not left the press pixel stays in the pressed state, so its release still
    // counts as a click.
    if (mouseState == pressed && x == pressX)
        return;

    mouseX = x;
    mouseY = e.y;
    pressX = x;
    if (mouseState == pressed)
    {
        // The first real motion of a plain press turns it into a loop move, and its release then
        // sends no position.
        mouseState = movingLoop;
        setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    }

    if (mouseState == onLoopBegin)
    {
        loopBeginX = juce::jmin((double) x, loopEndX - 2.0);
        loopBegin = timeOf(loopBeginX);
    }
    else if (mouseState == onLoopEnd || mouseState == drawingLoop)
    {
        // A Shift-drawn loop grows from its fixed begin, the same way as dragging the end.
        loopEndX = juce::jmax((double) x, loopBeginX + 2.0);
        loopEnd = timeOf(loopEndX);
    }
    else if (mouseState == movingLoop)
    {
        // Upward motion widens the loop around its centre, downward narrows it; Shift only moves.
        int span = (int) (loopEndX - loopBeginX);
        if (!e.mods.isShiftDown())
        {
            const int dy = lastY - e.y;
            // A span of 2 or less can only grow: with span 2 and dy -3 it stays 2.
            if (span > 2 || dy > 0)
                span += dy;
        }
        // With grabOffset 20, x 400 and span 100, the loop covers pixels 370 to 470.
        const int newBegin = grabOffset + x - span / 2;
        loopBeginX = newBegin;
        loopEndX = newBegin + span;
        loopBegin = timeOf(loopBeginX);
        loopEnd = timeOf(loopEndX);
        // Only a moved loop is validated here; dragging an end keeps the two ends two pixels apart
        // through the jmin and jmax above.
        validateLoop();
    }

    // Updated on every drag, so dy measures only the motion since the previous event.
    lastY = e.y;
    sendChangeMessage();
    repaint();
}

void SoundEditorComponent::mouseUp(const juce::MouseEvent& e)
{
    if (thumbnail == nullptr)
        return;
    // Only a click asks for a position: x 150 at 100 pixels per second from a start of 2 s sends
    // "Position 3.5".
    if (mouseState == pressed && updateScale())
    {
        pressX = clampedX(e);
        currentTime = timeOf(pressX);
        sendActionMessage("Position " + juce::String(currentTime));
    }
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // The state stays idle until the next mouseMove finds a loop end again.
    mouseState = idle;
}

void SoundEditorComponent::mouseDoubleClick(const juce::MouseEvent&)
{
    if (thumbnail == nullptr || !updateScale())
        return;
    // The whole file is looped even when only part of it is shown, so the pixels may fall outside
    // the view; paint clamps them.
    loopBegin = 0.0;
    loopEnd = length;
    loopBeginX = pixelOf(loopBegin);
    loopEndX = pixelOf(loopEnd);
    repaint();
    sendChangeMessage();
}
