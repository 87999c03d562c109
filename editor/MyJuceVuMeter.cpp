/*
 * Draws a level meter from a picture. setBounds picks the direction from the meter's shape and,
 * when the picture is valid, rescales it to the new size. setValues stores the level and peak and
 * repaints only when one of them changed. paint lays the scaled picture down, blacks out the part
 * beyond the level and draws the peak line.
 */
#include "MyJuceVuMeter.h"

MyJuceVuMeter::MyJuceVuMeter(const juce::String& name) : juce::Component(name)
{
    setWantsKeyboardFocus(false);
}

void MyJuceVuMeter::setImage(const juce::Image& img)
{
    image = img;
    // Until the first setBounds with a valid picture, this unscaled copy is what paint draws at
    // the top-left corner.
    scaledImage = img.createCopy();
}

void MyJuceVuMeter::setBounds(int x, int y, int width, int height)
{
    // A square meter, with width equal to height, counts as horizontal.
    vertical = width < height;
    juce::Component::setBounds(x, y, width, height);
    if (image.isValid() && width > 0 && height > 0)
        scaledImage = image.rescaled(width, height, juce::Graphics::mediumResamplingQuality).createCopy();
}

void MyJuceVuMeter::setValues(float newLevel, float newPeak)
{
    if (newLevel == level && newPeak == peak)
        return;
    level = newLevel;
    peak = newPeak;
    repaint();
}

void MyJuceVuMeter::paint(juce::Graphics& g)
{
    if (scaledImage.isValid())
        g.drawImageAt(scaledImage, 0, 0);

    const float w = (float) getWidth();
    const float h = (float) getHeight();

    g.setColour(juce::Colours::black);
    if (vertical)
        g.fillRect(0.0f, 0.0f, w - 1.0f, (1.0f - level) * h);
    else
        g.fillRect(level * w, 0.0f, (1.0f - level) * w, h - 1.0f);

    if (peak >= 0.0f)
    {
        g.setColour(juce::Colour(0xFFFF0000));
        if (vertical)
            g.drawLine(0.0f, (1.0f - peak) * h, w, (1.0f - peak) * h);
        else
            g.drawLine(peak * w, 0.0f, peak * w, h);
    }
}
