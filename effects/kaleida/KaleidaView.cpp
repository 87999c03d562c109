/*
 * Draws one channel's fragment window over a picture. setValues stores the window and its fade
 * width and repaints only when a value changes. setImage keeps the picture and an unshared copy,
 * and setBounds rescales that copy to the view's size. paint draws the copy and covers everything
 * outside the trapezoid with black.
 */
#include "KaleidaView.h"

KaleidaView::KaleidaView(const juce::String&) {}

void KaleidaView::setValues(float start, float end, float newEnvelope, bool isSilent)
{
    // Exact comparison on purpose: a repeated tick of the same fragment costs nothing.
    if (start == windowStart && end == windowEnd && newEnvelope == envelope && isSilent == silent)
        return;
    windowStart = start;
    windowEnd = end;
    envelope = newEnvelope;
    silent = isSilent;
    // Each side's fade is half the window's width times Envelope: a window of 0.2 .. 0.6 with
    // Envelope 0.5 gives a fade of 0.1 of the width.
    fadeWidth = (end - start) * newEnvelope * 0.5f;
    ++valueRepaints;
    repaint();
}

void KaleidaView::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    // An invalid picture or an empty size keeps the previous copy.
    if (background.isValid() && width > 0 && height > 0)
    {
        scaledBackground = background.rescaled(width, height, juce::Graphics::mediumResamplingQuality);
        scaledBackground.duplicateIfShared();
    }
}

void KaleidaView::setImage(const juce::Image& picture)
{
    background = picture;
    scaledBackground = picture;
    scaledBackground.duplicateIfShared();
}

void KaleidaView::paint(juce::Graphics& g)
{
    g.drawImageAt(scaledBackground, 0, 0);
    g.setColour(juce::Colours::black);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (silent)
    {
        g.fillRect(0.0f, 0.0f, w, h);
        return;
    }

    float x0 = w * windowStart;
    float x1 = w * windowEnd;
    float e = w * fadeWidth;
    // Narrower than two pixels: two pixels wide with one-pixel fades, kept inside the view.
    if (x1 - x0 < 2.0f)
    {
        e = 1.0f;
        // At the left edge the window grows two pixels to the right, at the right edge two pixels
        // to the left, and elsewhere one pixel each way.
        if (x0 < 1.0f)
            x1 += 2.0f;
        else if (x1 > w - 1.0f)
            x0 -= 2.0f;
        else
        {
            x0 -= 1.0f;
            x1 += 1.0f;
        }
    }

    // The left mask slants from x0 + e at the top to x0 at the bottom, and the right mask from x1
    // - e to x1, so the clear gap is narrower at the top by the fade on each side.
    juce::Path masks;
    masks.startNewSubPath(0.0f, 0.0f);
    masks.lineTo(x0 + e, 0.0f);
    masks.lineTo(x0, h);
    masks.lineTo(0.0f, h);
    masks.closeSubPath();
    masks.startNewSubPath(w, 0.0f);
    masks.lineTo(x1 - e, 0.0f);
    masks.lineTo(x1, h);
    masks.lineTo(w, h);
    masks.closeSubPath();
    g.fillPath(masks);
}
