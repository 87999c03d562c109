#include "MyLumeriaView.h"

MyLumeriaView::MyLumeriaView(const juce::String& name) : juce::Component(name)
{
    setInterceptsMouseClicks(false, false);
}

void MyLumeriaView::setImage(const juce::Image& newImage)
{
    image = newImage;
    rescale();
}

void MyLumeriaView::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    rescale();
}

void MyLumeriaView::rescale()
{
    // A null picture or an empty view leaves nothing to draw: Image::rescaled would refuse a
    // zero size, and a null image draws nothing.
    if (image.isValid() && getWidth() > 0 && getHeight() > 0)
        scaledImage = image.rescaled(getWidth(), getHeight(), juce::Graphics::mediumResamplingQuality);
    else
        scaledImage = {};
}

void MyLumeriaView::setValues(float newLow, float newHigh, bool newReject)
{
    // The panel feeds the view on every refresh that touches the band: an unchanged band costs
    // no repaint.
    if (newLow == low && newHigh == high && newReject == reject)
        return;
    low = newLow;
    high = newHigh;
    reject = newReject;
    repaint();
}

void MyLumeriaView::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::black);
    g.drawImageAt(scaledImage, 0, 0);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (reject)
    {
        g.fillRect(low * w, 0.0f, (high - low) * w, h);
    }
    else
    {
        g.fillRect(0.0f, 0.0f, low * w, h);
        g.fillRect(high * w, 0.0f, (float) ((1.0 - (double) high) * (double) getWidth()), h);
    }
}
