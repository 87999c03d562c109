/*
 * Draws the view in layers: a black background, the loop band, each channel's waveform over the
 * shown range, a darker veil outside the loop, the red cursor, and the optional time boxes. Both
 * time boxes share one font and one text format through paintTimeText.
 */
#include "SoundEditorComponent.h"

namespace
{
juce::Font timeFont()
{
    return juce::Font("Arial", 12.0f, juce::Font::bold);
}
} // namespace

void SoundEditorComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    // Without a usable scale the view stays black, with no loop and no cursor.
    if (!updateScale())
        return;

    const int width = getWidth();
    const int height = getHeight();
    // The clamp applies only to drawing, because loop pixels may lie outside the view after a
    // double-click or a zoom.
    const auto clampX = [width](double x) { return (int) juce::jlimit(0.0, (double) (width - 1), x); };
    const int beginX = clampX(loopBeginX);
    const int endX = clampX(loopEndX);

    g.setColour(juce::Colours::darkgrey.darker(0.5f));
    g.fillRect(beginX, 0, endX - beginX, height);

    // The loop band is drawn even when there is no thumbnail.
    if (thumbnail == nullptr)
        return;

    const int channels = thumbnail->getNumChannels();
    // The channels overlap, so each is drawn at alpha 1/sqrt(channels); 4 channels give 0.5.
    g.setColour(juce::Colours::white.withAlpha(1.0f / std::sqrt((float) juce::jmax(1, channels))));
    for (int ch = 0; ch < channels; ++ch)
        thumbnail->drawChannel(g, getLocalBounds(), displayStart, displayEnd, ch, 1.0f);

    g.setColour(juce::Colours::darkgrey.darker(0.8f).withAlpha(0.5f));
    g.fillRect(0, 0, beginX, height);
    g.fillRect(endX, 0, width - endX, height);

    // A play time outside the shown part puts the cursor outside the component, where it is not
    // seen.
    const int cursorX = (int) pixelOf(currentTime);
    g.setColour(juce::Colours::red);
    g.fillRect(cursorX, 0, 1, height);  // a crisp one-pixel line

    if (showTimeAtCursor)
    {
        // Near the right edge the box goes left of the cursor, where it stays readable.
        const int shift = cursorX >= width - 42 ? 42 : 0;
        paintTimeText(g, currentTime, cursorX - shift, height, cursorX + 2 - shift, height - 2);
    }
    if (showTimeAtMouse && mouseInside)
    {
        const bool nearEdge = mouseX >= width - 42;
        // Near the right edge the box flips to the left of the pointer; its time is the pointer's
        // whole pixel converted back to seconds.
        paintTimeText(g, mouseX / pixelsPerSecond + displayStart, nearEdge ? mouseX - 44 : mouseX - 2,
                      mouseY, nearEdge ? mouseX - 42 : mouseX, mouseY);
    }
}

void SoundEditorComponent::paintTimeText(juce::Graphics& g, double seconds, int boxX, int boxBottom, int textX,
                                         int baseline)
{
    const auto font = timeFont();
    const auto text = timeText(seconds);
    const int fh = (int) font.getHeight();
    const int tw = font.getStringWidth(text);
    g.setColour(juce::Colours::darkgrey);
    // The box is 4 pixels wider and 2 pixels taller than the text.
    g.fillRoundedRectangle((float) boxX, (float) (boxBottom - fh + 1), (float) (tw + 4), (float) (fh + 2), 4.0f);
    g.setColour(juce::Colours::white);
    g.setFont(font);
    g.drawSingleLineText(text, textX, baseline);
}
