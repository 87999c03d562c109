// Draws the kit's shared images and writes them as PNG files into the folder given as the first
// argument (resources/images). Each picture is painted at four times its size and reduced, so
// edges and gradients come out smooth at the small sizes the widgets use.

#include "ArtworkWriter.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
using ArtworkWriter::Artwork;

/** A glossy sphere filling a square of side s: soft shadow below, body shaded from a light
    source at the upper left, a dark rim, a specular spot and a faint bounce light at the
    bottom. */
void paintBall(juce::Graphics& g, float s, juce::Colour body)
{
    const float margin = s * 0.08f;
    const juce::Rectangle<float> sphere(margin, margin * 0.7f, s - 2.0f * margin, s - 2.0f * margin);

    // Shadow: a blurred darker disc, offset downward.
    for (int i = 6; i >= 1; --i)
    {
        const float grow = (float) i * s * 0.012f;
        g.setColour(juce::Colours::black.withAlpha(0.07f));
        g.fillEllipse(sphere.translated(0.0f, s * 0.05f).expanded(grow));
    }

    // Body: radial shading toward the rim.
    const auto centre = sphere.getCentre();
    const juce::Point<float> light(sphere.getX() + sphere.getWidth() * 0.36f,
                                   sphere.getY() + sphere.getHeight() * 0.30f);
    juce::ColourGradient shade(body.brighter(0.9f), light.x, light.y, body.darker(1.4f),
                               centre.x + sphere.getWidth() * 0.55f, centre.y + sphere.getHeight() * 0.55f,
                               true);
    shade.addColour(0.35, body.brighter(0.15f));
    shade.addColour(0.75, body.darker(0.45f));
    g.setGradientFill(shade);
    g.fillEllipse(sphere);

    // Bounce light from below.
    juce::ColourGradient bounce(body.brighter(0.5f).withAlpha(0.45f), centre.x, sphere.getBottom(),
                                body.withAlpha(0.0f), centre.x, centre.y + sphere.getHeight() * 0.1f, false);
    g.setGradientFill(bounce);
    g.fillEllipse(sphere.reduced(sphere.getWidth() * 0.08f).translated(0.0f, sphere.getHeight() * 0.05f));

    // Specular spot.
    const juce::Rectangle<float> spot(sphere.getX() + sphere.getWidth() * 0.20f,
                                      sphere.getY() + sphere.getHeight() * 0.12f,
                                      sphere.getWidth() * 0.36f, sphere.getHeight() * 0.26f);
    juce::ColourGradient gloss(juce::Colours::white.withAlpha(0.95f), spot.getCentreX(), spot.getY(),
                               juce::Colours::white.withAlpha(0.0f), spot.getCentreX(), spot.getBottom(), false);
    g.setGradientFill(gloss);
    g.fillEllipse(spot);

    // Rim: keeps the ball readable on light and dark backgrounds alike.
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawEllipse(sphere.reduced(s * 0.01f), s * 0.035f);
}

const Artwork artworks[] = {
    // The pad's ball (16 x 16) and the two source balls of the moving-source pads.
    { "boulenormalnew.png", 16, 16, [](juce::Graphics& g, float w, float) { paintBall(g, w, juce::Colour(0xFFB9C6D2)); } },
    { "boulered.png", 16, 16, [](juce::Graphics& g, float w, float) { paintBall(g, w, juce::Colour(0xFFD8362B)); } },
    { "boulegreen.png", 16, 16, [](juce::Graphics& g, float w, float) { paintBall(g, w, juce::Colour(0xFF3DBA4E)); } },
};

} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeArtwork", artworks);
}
