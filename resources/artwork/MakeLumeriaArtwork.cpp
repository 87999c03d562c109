// Draws the Lumeria panel's own pictures and writes them as PNG files into the folder given as
// the first argument (resources/images). Stored at twice the size the panel draws them, so they
// stay sharp when the editor is enlarged. The family logo, the maker's logo and the badge are the
// ones the Tolvane panel shows.
//
// lumeriaPad.png (582 x 164): the ground of the two band pads (drawn 291 x 82 and stretched to
//   each pad): a dark field with a faint grid and a soft band of light across it.
// lumeriaBand.png (586 x 22): the frequency range under each pad (drawn 293 x 11 and stretched
//   to the band view): a spectrum from warm lows to cool highs with a tick at every tenth; the
//   view blacks out the part the filter stops.
// lumeriaTitle.png (282 x 46): the product title "LUMERIA", drawn into 141 x 23 at the bottom
//   centre, lit from within by a narrow band of light.

#include "ArtworkDrawing.h"
#include "ArtworkWriter.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
using ArtworkDrawing::cool;
using ArtworkDrawing::ember;
using ArtworkDrawing::face;
using ArtworkDrawing::warm;
using ArtworkWriter::Artwork;

void paintPad(juce::Graphics& g, float w, float h)
{
    juce::ColourGradient ground(juce::Colour(0xFF1E2128), 0.0f, 0.0f, juce::Colour(0xFF0B0C0F), 0.0f, h, false);
    g.setGradientFill(ground);
    g.fillAll();

    const float line = w / 582.0f;
    g.setColour(juce::Colours::white.withAlpha(0.06f));
    for (int i = 1; i < 10; ++i)
        g.fillRect(w * (float) i / 10.0f - 0.5f * line, 0.0f, line, h);
    for (int i = 1; i < 4; ++i)
        g.fillRect(0.0f, h * (float) i / 4.0f - 0.5f * line, w, line);

    // A band of light across the middle, brightest at its centre.
    juce::ColourGradient band(warm.withAlpha(0.0f), w * 0.2f, 0.0f, warm.withAlpha(0.0f), w * 0.8f, 0.0f, false);
    band.addColour(0.5, warm.withAlpha(0.18f));
    g.setGradientFill(band);
    g.fillRect(0.0f, 0.0f, w, h);

    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRect(0.0f, 0.0f, w, h, 2.0f * line);
}

void paintBand(juce::Graphics& g, float w, float h)
{
    juce::ColourGradient spectrum(ember, 0.0f, 0.0f, cool, w, 0.0f, false);
    spectrum.addColour(0.5, warm);
    g.setGradientFill(spectrum);
    g.fillAll();

    // Lighter along the top edge, darker along the bottom: a rounded strip.
    juce::ColourGradient shade(juce::Colours::white.withAlpha(0.25f), 0.0f, 0.0f, juce::Colours::black.withAlpha(0.3f),
                               0.0f, h, false);
    g.setGradientFill(shade);
    g.fillRect(0.0f, 0.0f, w, h);

    const float line = w / 586.0f;
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    for (int i = 1; i < 10; ++i)
        g.fillRect(w * (float) i / 10.0f - 0.5f * line, h * 0.55f, line, h * 0.45f);
}

void paintTitle(juce::Graphics& g, float w, float h)
{
    const float k = h / 23.0f;
    const auto font = face(18.0f * k, true).withExtraKerningFactor(0.22f);
    const juce::Rectangle<float> area(0.0f, 0.0f, w, h);
    g.setFont(font);

    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawText("LUMERIA", area.translated(0.0f, 1.2f * k), juce::Justification::centred, false);
    // Warm at both ends, white in a narrow band at the centre: the filter's pass band.
    juce::ColourGradient fill(warm, 0.0f, 0.0f, cool, w, 0.0f, false);
    fill.addColour(0.45, juce::Colours::white);
    fill.addColour(0.55, juce::Colours::white);
    g.setGradientFill(fill);
    g.drawText("LUMERIA", area, juce::Justification::centred, false);
}

const Artwork artworks[] = {
    { "lumeriaPad.png", 582, 164, paintPad, true },
    { "lumeriaBand.png", 586, 22, paintBand, true },
    { "lumeriaTitle.png", 282, 46, paintTitle, false },
};
} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeLumeriaArtwork", artworks);
}
