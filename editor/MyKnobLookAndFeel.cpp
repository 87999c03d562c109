/*
 * Draws each rotary knob in three layers. A faint track arc spans the full sweep, and a value arc
 * runs from the start angle to the current angle. A cap picture is scaled to fit inside the arcs
 * and turned to the same angle. Without a valid picture, a plain dark disc is drawn instead. A
 * disabled slider draws its value arc and cap at half opacity.
 */
#include "MyKnobLookAndFeel.h"

MyKnobLookAndFeel::MyKnobLookAndFeel(const juce::Image& cap) : capImage(cap) {}

void MyKnobLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                              float position, float startAngle, float endAngle,
                                              juce::Slider& slider)
{
    const float size = (float) juce::jmin(width, height);
    if (size <= 4.0f)
        return;
    const float cx = (float) x + (float) width * 0.5f;
    const float cy = (float) y + (float) height * 0.5f;
    // The position is clamped to 0..1, so an out-of-range value never swings the arc or cap past
    // either end of the sweep.
    const float angle = startAngle + juce::jlimit(0.0f, 1.0f, position) * (endAngle - startAngle);

    const float arcWidth = juce::jmax(1.5f, size * 0.07f);
    // The radius pulls the stroke's centre line in by half the stroke width so the arc stays
    // inside the square: a 100-pixel knob gets a 7-pixel stroke and a radius of 46.5.
    const float radius = size * 0.5f - arcWidth * 0.5f;
    const juce::PathStrokeType stroke(arcWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc(cx, cy, radius, radius, 0.0f, startAngle, endAngle, true);
    g.setColour(juce::Colours::black.withAlpha(0.22f));
    g.strokePath(track, stroke);

    // At the start position the value arc would have no length, so it is not drawn.
    if (angle > startAngle)
    {
        juce::Path value;
        value.addCentredArc(cx, cy, radius, radius, 0.0f, startAngle, angle, true);
        g.setColour(slider.findColour(juce::Slider::rotarySliderFillColourId).withMultipliedAlpha(slider.isEnabled() ? 1.0f : 0.5f));
        g.strokePath(value, stroke);
    }

    const float capSize = size - 2.0f * arcWidth - 1.0f;
    if (capImage.isValid() && capSize > 0.0f)
    {
        const float k = capSize / (float) capImage.getWidth();
        // Centres the picture on the origin, scales its width to capSize, turns it about that
        // centre, and then moves it to the knob's centre; rotating before the final move keeps the
        // turn about the picture's own middle.
        const auto transform = juce::AffineTransform::translation(-0.5f * (float) capImage.getWidth(),
                                                                  -0.5f * (float) capImage.getHeight())
                                   .scaled(k)
                                   .rotated(angle)
                                   .translated(cx, cy);
        g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        g.setOpacity(slider.isEnabled() ? 1.0f : 0.5f); // images take the current colour's opacity
        g.drawImageTransformed(capImage, transform);
    }
    else
    {
        g.setColour(juce::Colour(0xFF3A3C42));
        g.fillEllipse(cx - capSize * 0.5f, cy - capSize * 0.5f, capSize, capSize);
    }
}
