/*
 * Holds the waveform view's state twice: loop and display times in seconds, and loop positions in
 * pixels. pixelsPerSecond converts between the two, and updateScale recomputes it from the width
 * and the shown range. Every method that touches pixels calls updateScale first and stops when the
 * scale is unusable. setThumbnail, setDisplayNorm, setLoop and resized derive pixels from times.
 * validateLoop also moves times, keeping the loop inside the shown part and at least two pixels
 * wide.
 */
#include "SoundEditorComponent.h"

SoundEditorComponent::SoundEditorComponent(juce::AudioThumbnail* thumbnailIn) : thumbnail(thumbnailIn)
{
    menuLook.setColour(juce::PopupMenu::backgroundColourId, juce::Colours::black);
    menuLook.setColour(juce::PopupMenu::textColourId, juce::Colour(0xFFFFD79D));
    menuLook.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colours::darkred);
    setSize(20000, 150);
    loopEndX = getWidth();
}

SoundEditorComponent::~SoundEditorComponent()
{
    // Only the listener registration is undone here; the thumbnail itself is not deleted.
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener(this);
}

void SoundEditorComponent::setThumbnail(juce::AudioThumbnail* newThumbnail)
{
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener(this);
    thumbnail = newThumbnail;
    if (thumbnail != nullptr)
    {
        thumbnail->addChangeListener(this);
        length = thumbnail->getTotalLength();
        displayStart = loopBegin = 0.0;
        displayEnd = loopEnd = length;
        loopBeginX = 0.0;
        // Without a usable scale, such as a zero-length file, the end pixel falls back to 0.
        loopEndX = updateScale() ? pixelOf(length) : 0.0;
    }
    repaint();
}

void SoundEditorComponent::setDisplayNorm(double start, double end)
{
    // Fractions scale by the length, so 0.25 to 0.5 of a 40 s file shows 10 s to 20 s.
    displayStart = start * length;
    displayEnd = end * length;
    // Only the loop pixels are recomputed and clamped to the view; the loop times stay where they
    // were, even outside the shown part.
    placeLoopClamped();
    repaint();
}

void SoundEditorComponent::setLoop(double begin, double end, bool notify)
{
    // The call is dropped, not queued, so a drag in progress keeps its own loop.
    if (mouseState != idle)
        return;
    loopBegin = begin;
    loopEnd = end;
    // Without a scale the new times are stored, but the pixels are left as they were and no change
    // message is sent.
    if (updateScale())
    {
        loopBeginX = pixelOf(loopBegin);
        loopEndX = pixelOf(loopEnd);
        if (notify)
            sendChangeMessage();
    }
    repaint();
}

void SoundEditorComponent::getLoop(double* begin, double* end) const
{
    *begin = loopBegin;
    *end = loopEnd;
}

void SoundEditorComponent::resized()
{
    placeLoopClamped();
}

void SoundEditorComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == thumbnail)
        repaint();
}

void SoundEditorComponent::validateLoop()
{
    if (!updateScale())
        return;
    // The span is kept so that a loop pushed back inside the shown part shifts rather than
    // shrinks.
    const double len = loopEnd - loopBegin;
    if (loopBegin < displayStart)
    {
        loopBegin = displayStart;
        loopEnd = displayStart + len;
    }
    if (loopEnd > displayEnd)
    {
        loopEnd = displayEnd;
        loopBegin = displayEnd - len;
    }
    // A loop longer than the shown part is shifted against displayEnd, possibly before 0, and
    // these clamps then cut it to the file.
    loopBegin = juce::jmax(0.0, loopBegin);
    loopEnd = juce::jmin(length, loopEnd);

    const double bx = pixelOf(loopBegin);
    const double ex = pixelOf(loopEnd);
    loopBeginX = bx;
    loopEndX = ex;
    // At 100 pixels per second, a loop from 1.00 s to 1.01 s is at most 1 pixel wide, so it is
    // widened below.
    if (ex - bx > 2.0)
        return;

    // Too narrow to grab: two pixels, against the edge it touches or around its centre.
    const double width = getWidth();
    if (bx == 0.0 && ex <= 1.0)
    {
        loopEndX = 2.0;
        loopEnd = displayStart + 2.0 / pixelsPerSecond;
    }
    else if (ex == width && bx > ex - 2.0)
    {
        loopBeginX = ex - 2.0;
        // Truncating here matches pixelOf, so the time and the pixel agree.
        loopBegin = displayStart + std::trunc(ex - 2.0) / pixelsPerSecond;
    }
    else
    {
        // With bx 50 and ex 51, c is 50, so the loop spans pixels 49 to 51.
        const int c = (int) ((bx + ex) * 0.5);
        loopEndX = c + 1;
        loopBeginX = c - 1;
        loopEnd = (c + 1) / pixelsPerSecond + displayStart;
        loopBegin = displayStart + (c - 1) / pixelsPerSecond;
    }
}

bool SoundEditorComponent::updateScale()
{
    const double range = displayEnd - displayStart;
    // Writing !(range > 0.0) also rejects a NaN range.
    if (length <= 0.0 || getWidth() <= 0 || !(range > 0.0))
        return false;
    pixelsPerSecond = getWidth() / range;
    // A large width over a tiny range can overflow to infinity, which counts as unusable.
    return std::isfinite(pixelsPerSecond);
}

double SoundEditorComponent::pixelOf(double seconds) const
{
    // Truncates toward zero: 1.234 s at 100 pixels per second from a start of 0 gives pixel 123.
    return std::trunc((seconds - displayStart) * pixelsPerSecond);
}

double SoundEditorComponent::timeOf(double x) const
{
    // This is the inverse of pixelOf for whole pixels: x 123.7 is read as 123, which is 1.23 s at
    // 100 pixels per second.
    return std::trunc(x) / pixelsPerSecond + displayStart;
}

int SoundEditorComponent::clampedX(const juce::MouseEvent& e) const
{
    // Positions outside the view pin to the first or last pixel; a zero width gives 0.
    return juce::jlimit(0, juce::jmax(0, getWidth() - 1), e.x);
}

void SoundEditorComponent::placeLoopClamped()
{
    if (!updateScale())
        return;
    const double last = getWidth() - 1;
    loopBeginX = juce::jlimit(0.0, last, pixelOf(loopBegin));
    loopEndX = juce::jlimit(0.0, last, pixelOf(loopEnd));
}

juce::String SoundEditorComponent::timeText(double seconds)
{
    const int m = (int) (seconds / 60.0);
    const double s = seconds - 60.0 * m;
    const int wholeSeconds = (int) s;
    // Hundredths are truncated, not rounded: 90.75 s gives m 1, s 30.75 and the text "  1:30:75".
    const int hundredths = (int) ((s - wholeSeconds) * 100.0);
    if (m == 0)
        return juce::String::formatted("%02d:%02d", wholeSeconds, hundredths);
    return juce::String::formatted("%3d:%02d:%02d", m, wholeSeconds, hundredths);
}
