#include "BelvoxView.h"

#include "editor/MyOpenGLSupport.h"

#include <algorithm>
#include <cmath>

BelvoxView::BelvoxView(const juce::String&)
{
    if (MyOpenGLSupport::canCreateContext())
        openGLContext.attachTo(*this);
}

BelvoxView::~BelvoxView()
{
    // The context renders on its own thread through paint(): stop it before anything goes.
    openGLContext.detach();
}

bool BelvoxView::levelOfPeak(float peak, float& level)
{
    if (!(peak > 0.0f))
        return false;
    // 50 dB across the height, 0 dB at the top. The decibels are single precision, the scaling
    // double, as the display has always drawn them.
    const float decibels = 20.0f * std::log10(peak);
    const auto scaled = (float) ((double) decibels / 50.0 + 1.0);
    level = std::clamp(scaled, 0.0f, 1.0f);
    return true;
}

void BelvoxView::setValues(const float* newPositions, const float* newLevels, long newCount)
{
    // A count from a faulty feed must not run past the arrays.
    count = std::clamp<int64_t>(newCount, 0, maxBars);
    for (int i = 0; i < (int) count; ++i)
    {
        positions[i] = newPositions[i];
        levelOfPeak(newLevels[i], levels[i]);
    }
    repaint();
}

void BelvoxView::setBounds(int x, int y, int width, int height)
{
    juce::Component::setBounds(x, y, width, height);
    if (sourceImage.isValid() && width > 0 && height > 0)
        displayImage = sourceImage.rescaled(width, height, juce::Graphics::mediumResamplingQuality).createCopy();
}

void BelvoxView::setImage(const juce::Image& picture)
{
    displayImage = picture;
    sourceImage = picture.createCopy();
}

BelvoxView::Bar BelvoxView::getBar(int i, float width, float height) const
{
    const double d = 0.8 * (double) levels[i];
    const float reach = (float) (d + 0.2);
    return { width * positions[i], (1.0f - reach) * height, (float) std::min(1.0, 1.5 * d + 0.2) };
}

void BelvoxView::paint(juce::Graphics& g)
{
    g.drawImageAt(displayImage, 0, 0);

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const juce::Colour colour(barColour);
    for (int i = 0; i < (int) count; ++i)
    {
        const auto bar = getBar(i, width, height);
        g.setColour(colour.withAlpha(bar.alpha));
        g.drawLine(bar.x, bar.top, bar.x, height, 1.0f);
    }
}
