/*
 * Draws the pictures of one or two sources over the two-axis pad, at positions the owner feeds in
 * 0..1 units. setPosition turns each value into a pixel corner with sourceCorner and repaints only
 * the squares a picture leaves and enters. setBounds opens a 200 ms pause in which positions are
 * stored but not repainted. timerCallback ends that pause and then returns the shared timer to the
 * base's 50 ms period.
 */
#include "VantrelControl.h"

#include "VantrelDisplayFeed.h"

#include "ZarqImages.h"
#include "editor/MySlider2DLookAndFeel.h"

VantrelControl::VantrelControl() : MyJuceSlider2D("VantrelControl")
{
    sourceImage1 = juce::ImageCache::getFromMemory(ZarqImages::boulered_png, ZarqImages::boulered_pngSize);
    sourceImage2 = juce::ImageCache::getFromMemory(ZarqImages::boulegreen_png, ZarqImages::boulegreen_pngSize);
    // The thumb radius serves as the first picture size; setImages later replaces it with the
    // first picture's width.
    sourceSize = getPadLook().getSliderThumbRadius(*this);
    setBufferedToImage(true);
}

VantrelControl::~VantrelControl() = default;

float VantrelControl::sourceCorner(float v, int size)
{
    const int r = getPadLook().getSliderThumbRadius(*this);
    // Maps 0..1 onto the span the ball's centre can reach, from r to size - r, then steps back
    // half a picture. With size 200, r 10, v 0.5 and a 10-pixel picture, the centre is 100 and the
    // corner 95.
    const float centre = v * (float) (size - 2 * r) + (float) r;
    return (float) ((double) centre - (double) sourceSize / 2.0);
}

juce::Rectangle<int> VantrelControl::sourceSquare(float x, float y) const
{
    // One pixel around the square for the resampled picture's edge.
    return juce::Rectangle<int>((int) x, (int) y, sourceSize, sourceSize).expanded(1);
}

void VantrelControl::follow(VantrelDisplayFeed* feed)
{
    if (feed == nullptr)
        return;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    feed->GetPosition(&x1, &y1, &x2, &y2);
    setPosition(x1, y1, x2, y2);
}

void VantrelControl::setPosition(float x1, float y1, float x2, float y2)
{
    // Only the squares the pictures leave and enter are redrawn.
    auto area = sourceSquare(source1X, source1Y);
    source1X = sourceCorner(x1, getWidth());
    source1Y = sourceCorner(y1, getHeight());
    // The union of the old and new squares covers both the erased picture and the new one.
    area = area.getUnion(sourceSquare(source1X, source1Y));
    if (isStereo)
    {
        const auto before2 = sourceSquare(source2X, source2Y);
        source2X = sourceCorner(x2, getWidth());
        source2Y = sourceCorner(y2, getHeight());
        const auto area2 = before2.getUnion(sourceSquare(source2X, source2Y));
        if (! isResizing)
            repaintSources(area2);
    }
    if (! isResizing)
        repaintSources(area);
}

void VantrelControl::setImages(const juce::Image& source1, const juce::Image& source2)
{
    sourceImage1 = source1;
    sourceImage2 = source2;
    sourceSize = source1.getWidth();
}

void VantrelControl::setStereo(bool stereo)
{
    isStereo = stereo;
}

void VantrelControl::setBounds(int x, int y, int width, int height)
{
    MyJuceSlider2D::setBounds(x, y, width, height);
    stopTimer();
    // Every bounds change restarts the pause, so repaints resume only 200 ms after the last
    // change.
    isResizing = true;
    startTimer(resizePauseMs);
}

void VantrelControl::timerCallback()
{
    if (isResizing)
    {
        isResizing = false;
        // The timer is the base's too: a wheel gesture or an elastic drag may still need it. The
        // base stops it once nothing is left to watch.
        startTimer(baseTimerMs);
    }
    MyJuceSlider2D::timerCallback();
}

void VantrelControl::paint(juce::Graphics& g)
{
    MyJuceSlider2D::paint(g);

    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);
    const auto draw = [&](const juce::Image& image, float x, float y) {
        g.drawImage(image, (int) x, (int) y, sourceSize, sourceSize, 0, 0, image.getWidth(), image.getHeight(), false);
    };
    draw(sourceImage1, source1X, source1Y);
    if (isStereo)
        draw(sourceImage2, source2X, source2Y);

    // Above the pictures, never hidden by them.
    DrawElas(g, -getX(), -getY());
}
