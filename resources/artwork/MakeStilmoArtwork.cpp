// Draws the Stilmo panel's own pictures and writes them as PNG files into the folder given as the
// first argument (resources/images). Each is painted at four times its size and reduced. The
// panel shares the family logo, the maker's logo and the badge with the other panels.
//
// stilmoSelection.png (59 x 47): the light of the loop window in the waveform view, which
//   stretches it from one pixel to the view's whole width and to its height; so it is a vertical
//   glow (bright in the middle, where the envelope's centre line runs, dim at top and bottom) with
//   soft side edges and nothing that would look wrong when squeezed or widened.
// stilmoTitle.png (104 x 25): the product title "STILMO" over a faint frozen waveform, drawn at
//   the bottom centre of the panel.

#include "ArtworkDrawing.h"
#include "ArtworkWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace
{
using ArtworkDrawing::cool;
using ArtworkDrawing::face;
using ArtworkDrawing::warm;
using ArtworkWriter::Artwork;

/** The selectors' magenta, which the window's light leans toward. */
const juce::Colour magenta(226, 1, 123);

void paintSelection(juce::Graphics& g, float w, float h)
{
    // A vertical glow: deep violet at the top and bottom, a cool light in the middle.
    juce::ColourGradient glow(juce::Colour(0xFF1C0F2A), 0.0f, 0.0f, juce::Colour(0xFF1C0F2A), 0.0f, h, false);
    glow.addColour(0.3, magenta.darker(1.6f));
    glow.addColour(0.5, cool.interpolatedWith(magenta, 0.25f).darker(0.5f));
    glow.addColour(0.7, magenta.darker(1.6f));
    g.setGradientFill(glow);
    g.fillAll();

    // Soft side edges, so that the window reads as a lit area over the shaded rest.
    const float edge = w * 0.12f;
    juce::ColourGradient left(juce::Colours::white.withAlpha(0.18f), 0.0f, 0.0f, juce::Colours::white.withAlpha(0.0f),
                              edge, 0.0f, false);
    g.setGradientFill(left);
    g.fillRect(0.0f, 0.0f, edge, h);
    juce::ColourGradient right(juce::Colours::white.withAlpha(0.0f), w - edge, 0.0f,
                               juce::Colours::white.withAlpha(0.18f), w, 0.0f, false);
    g.setGradientFill(right);
    g.fillRect(w - edge, 0.0f, edge, h);

    // Faint horizontal scan lines: they stay lines at any width.
    const float line = h / 47.0f;
    g.setColour(juce::Colours::white.withAlpha(0.05f));
    for (int i = 1; i < 8; ++i)
        g.fillRect(0.0f, h * (float) i / 8.0f - 0.5f * line, w, line);
}

void paintTitle(juce::Graphics& g, float w, float h)
{
    const float k = h / 25.0f;

    // A frozen waveform behind the letters: a decaying tone held still.
    juce::Path wave;
    const int steps = 200;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        const float envelope = 0.15f + 0.75f * std::exp(-std::pow((t - 0.5f) / 0.28f, 2.0f));
        const float y = h * 0.5f + 0.42f * h * envelope * std::sin(t * 38.0f);
        if (i == 0)
            wave.startNewSubPath(0.0f, y);
        else
            wave.lineTo(w * t, y);
    }
    g.setColour(cool.withAlpha(0.22f));
    g.strokePath(wave, juce::PathStrokeType(1.1f * k));

    const auto font = face(19.0f * k, true).withExtraKerningFactor(0.14f);
    const juce::Rectangle<float> area(0.0f, 0.0f, w, h);
    g.setFont(font);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawText("STILMO", area.translated(0.0f, 1.2f * k), juce::Justification::centred, false);
    juce::ColourGradient fill(juce::Colours::white, 0.0f, 0.0f, cool, 0.0f, h, false);
    fill.addColour(0.8, cool.interpolatedWith(warm, 0.3f));
    g.setGradientFill(fill);
    g.drawText("STILMO", area, juce::Justification::centred, false);
}

const Artwork artworks[] = {
    { "stilmoSelection.png", 59, 47, paintSelection, true },
    { "stilmoTitle.png", 104, 25, paintTitle, false },
};

} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeStilmoArtwork", artworks);
}
