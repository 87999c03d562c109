/*
 * Paints linear sliders as a two-colour line. The constructor derives the disabled colours by
 * brightening the enabled ones, and setControlHighliteInfo stores the host highlight colour.
 * drawLinearSlider chooses colours by enabled state, draws the line, and stores the track's start
 * and length. Because those two fields are written while painting, they hold the values of the
 * last paint.
 */
#include "MySliderLookAndFeel.h"

#include "MyHighlightColours.h"

MySliderLookAndFeel::MySliderLookAndFeel()
    : disabledTrackColour(trackColour.brighter(0.8f)), disabledFillColour(fillColour.brighter(0.8f))
{
}

void MySliderLookAndFeel::setControlHighliteInfo(bool isHighlighted, short colourIndex)
{
    MyHighlightColours::apply(highlightColour, isHighlighted, colourIndex);
}

void MySliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPos, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const auto fill = enabled ? fillColour : disabledFillColour;
    const auto track = enabled ? trackColour : disabledTrackColour;
    // sliderPos is truncated to a whole pixel, and the colour split falls at that pixel.
    const int t = (int) sliderPos;

    if (slider.isHorizontal())
    {
        // Horizontal track geometry is recorded for the slider's pointer mapping.
        trackStart = x;
        trackLength = width;
        const float m = (float) height * 0.5f;
        g.setColour(fill);
        // The fill runs from the left edge to t and the track from t to the right end, so the
        // minimum is at the left.
        g.drawLine(0.0f, m, (float) t, m, 2.0f);
        g.setColour(track);
        g.drawLine((float) t, m, (float) width, m, 2.0f);

        if (MyHighlightColours::isOn(highlightColour))
        {
            // The 4-pixel mark is centred on t but clamped to 2..width-2. For example, width 100
            // and t 99 give p 98 and a mark from 96 to 100, while t 0 gives p 2 and a mark from 0
            // to 4.
            int p = width < t + 2 ? width - 2 : t;
            if (p < 2)
                p = 2;
            g.setColour(highlightColour);
            g.drawLine((float) (p - 2), m, (float) (p + 2), m, 2.0f);
        }
    }
    else
    {
        trackStart = y;
        trackLength = height;
        const float m = (float) width * 0.5f;
        g.setColour(fill);
        // Vertically the fill rises from the bottom to t, so the minimum is at the bottom.
        g.drawLine(m, (float) height, m, (float) t, 2.0f);
        g.setColour(track);
        g.drawLine(m, (float) t, m, 0.0f, 2.0f);

        if (MyHighlightColours::isOn(highlightColour))
        {
            // The same clamp applies, along the height.
            int p = height < t + 2 ? height - 2 : t;
            if (p < 2)
                p = 2;
            g.setColour(highlightColour);
            g.drawLine(m, (float) (p - 2), m, (float) (p + 2), 2.0f);
        }
    }
}
