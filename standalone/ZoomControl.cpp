/*
 * Holds the shown part as the fractions zoomStart..zoomEnd of the width. mouseMove picks the drag
 * mode from where the pointer hovers, and mouseDown takes a pixel copy of the selection. mouseDrag
 * edits those pixels, clamps them to the width and turns them back into fractions before
 * broadcasting a change. paint scales the same fractions to the current width, so resizing needs
 * no work.
 */
#include "ZoomControl.h"

namespace
{
int clampedX(const juce::MouseEvent& e, int width)
{
    return juce::jlimit(0, width, e.x);
}
} // namespace

ZoomControl::ZoomControl() = default;

void ZoomControl::getZoom(float* start, float* end) const
{
    *start = zoomStart;
    *end = zoomEnd;
}

void ZoomControl::paint(juce::Graphics& g)
{
    const float w = (float) getWidth();
    const int h = getHeight();
    const int x1 = (int) (zoomStart * w);
    const int x2 = (int) (w * zoomEnd);

    g.setColour(outsideColour);
    g.fillRect(0, 0, x1, h);
    g.fillRect(x2, 0, getWidth() - x2, h);
    g.setColour(insideColour);
    g.fillRect(x1, 0, x2 - x1, h);

    const float x = (float) (w * position);
    const bool inside = zoomStart <= position && position <= zoomEnd;
    g.setColour(inside ? juce::Colours::red : juce::Colours::lightcoral);
    g.drawLine(x, 0.0f, x, (float) h, 2.0f);
}

void ZoomControl::mouseMove(const juce::MouseEvent& e)
{
    const float w = (float) getWidth();
    const int x1 = (int) (zoomStart * w);
    const int x2 = (int) (w * zoomEnd);
    // The left edge zone is everything left of x1 + 5, the middle is up to x2 + 5, and the rest is
    // the right edge. For example, with width 200 and zoom 0.25..0.75, x1 is 50 and x2 is 150. A
    // pointer at 54 takes the left edge, 100 the middle and 160 the right edge.
    if (e.x < x1 + 5)
    {
        dragMode = 1;
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    }
    else if (e.x <= x2 + 5)
    {
        dragMode = 0;
        setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
    }
    else
    {
        dragMode = 2;
        setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    }
}

void ZoomControl::mouseDown(const juce::MouseEvent& e)
{
    const float w = (float) getWidth();
    pressX = clampedX(e, getWidth());
    lastY = e.y;
    selectionX = (int) (zoomStart * w);
    selectionWidth = (int) (w * zoomEnd - (float) selectionX);
    // This is the offset from the pointer to the selection's centre, so a middle drag keeps the
    // grabbed point under the pointer. For example, selectionX 50, width 100 and a press at 80
    // give 50 - 80 + 50 = 20. A drag to 90 then puts selectionX at 90 + 20 - 50 = 60, moved by 10.
    grabOffset = selectionX - pressX + selectionWidth / 2;
}

void ZoomControl::mouseDrag(const juce::MouseEvent& e)
{
    const int w = getWidth();
    // The fractions below divide by w.
    if (w <= 0)
        return;
    const int x = clampedX(e, w);

    if (dragMode == 0)
    {
        // Upward motion widens the shown part, downward narrows it, down to one pixel.
        const int dy = lastY - e.y;
        // At 2 pixels or fewer, only upward motion is applied. Any overshoot past zero is caught
        // by the clamp to at least 1 below.
        if (selectionWidth > 2 || dy > 0)
            selectionWidth += dy;
        selectionX = x + grabOffset - selectionWidth / 2;
    }
    else if (dragMode == 1)
    {
        // The start moves left by d and the width grows by d. pressX follows only when the step is
        // taken, so a step that would leave fewer than 5 pixels is held back and accumulates until
        // the pointer comes back.
        const int d = pressX - x;
        if (selectionWidth + d >= 5)
        {
            selectionX -= d;
            selectionWidth += d;
            pressX = x;
        }
    }
    else if (selectionWidth + x - pressX >= 5)
    {
        selectionWidth = selectionWidth + x - pressX;
        pressX = x;
    }

    // The width is clamped first, then the start, so the part stays inside 0..w. For example,
    // selectionX 60 and width 100 on a width of 200 give 0.3..0.8.
    selectionWidth = juce::jlimit(1, w, selectionWidth);
    selectionX = juce::jlimit(0, w - selectionWidth, selectionX);
    zoomStart = (float) selectionX / (float) w;
    zoomEnd = (float) (selectionX + selectionWidth) / (float) w;
    lastY = e.y;
    sendChangeMessage();
    repaint();
}

void ZoomControl::mouseDoubleClick(const juce::MouseEvent&)
{
    zoomStart = 0.0f;
    zoomEnd = 1.0f;
    sendChangeMessage();
    repaint();
}
