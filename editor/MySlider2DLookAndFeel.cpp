/*
 * Paints the two-axis pad from the geometry that updateGeometry last computed. The constructor
 * loads the ball image once, and that image's width sets ballSize. drawLinearSlider draws the
 * pre-scaled background, then places the ball from the pad's x and y values.
 */
#include "MySlider2DLookAndFeel.h"

#include "MyJuceSlider2D.h"
#include "ZarqImages.h"

MySlider2DLookAndFeel::MySlider2DLookAndFeel()
{
    ballImage = juce::ImageCache::getFromMemory(ZarqImages::boulenormalnew_png,
                                                ZarqImages::boulenormalnew_pngSize);
    if (ballImage.isValid())
        ballSize = ballImage.getWidth();
}

void MySlider2DLookAndFeel::updateGeometry(int width, int height)
{
    xOffset = ballSize / 2;
    // Travel is the span of the ball centre that keeps the whole ball inside. For example, width
    // 100 and ballSize 16 give xOffset 8 and xTravel 84, so the centre runs from 8 to 92.
    xTravel = width - ballSize;
    if (xTravel <= 0)
        xTravel = 1;
    yOffset = ballSize / 2;
    yTravel = height - ballSize;
    if (yTravel <= 0)
        yTravel = 1;
}

void MySlider2DLookAndFeel::drawLinearSlider(juce::Graphics& g, int, int, int, int, float, float,
                                             float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (scaledBackground.isValid())
        g.drawImageAt(scaledBackground, 0, 0);

    auto* pad = dynamic_cast<MyJuceSlider2D*>(&slider);
    // A slider that is not a MyJuceSlider2D gets only the background.
    if (pad == nullptr)
        return;

    const int half = ballSize / 2;
    const int left = (int) ((float) pad->getXValue() * (float) xTravel + (float) xOffset - (float) half);
    // y is inverted: value 1 puts the centre at yOffset, the top, and 0 puts it at yOffset +
    // yTravel. Subtracting half turns the centre into the image's top-left corner.
    const int top = (int) ((double) yOffset + (double) yTravel * (1.0 - pad->getYValue()) - (double) half);

    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    if (ballImage.isValid())
        g.drawImage(ballImage, left, top, ballSize, ballSize, 0, 0, ballImage.getWidth(),
                    ballImage.getHeight());
}
