// Draws the Vantrel panel's own pictures and writes them as PNG files into the folder given as
// the first argument (resources/images). Stored at twice the size the panel draws them, so they
// stay sharp when the editor is enlarged. The family logo, the maker's logo and the badge are the
// ones the Tolvane panel shows.
//
// vantrelPad.png (420 x 224): the source-position pad's ground (drawn 210 x 112 and stretched to
//   the pad): a dark room seen from above, with distance rings around the listener at the bottom
//   centre.
// vantrelTitle.png (254 x 46): the product title "VANTREL", drawn into 127 x 23 at the bottom
//   centre, with a trail of fading copies to the left, as a source moving past.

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
    juce::ColourGradient ground(juce::Colour(0xFF2A2620), w * 0.5f, h, juce::Colour(0xFF0C0B0A), w * 0.5f, 0.0f,
                                true);
    g.setGradientFill(ground);
    g.fillAll();

    const float line = w / 420.0f;
    const juce::Point<float> listener(w * 0.5f, h);

    // Rings of equal distance from the listener: the nearer, the warmer.
    for (int i = 1; i <= 8; ++i)
    {
        const float r = h * 0.16f * (float) i;
        const float t = (float) i / 8.0f;
        g.setColour(warm.interpolatedWith(cool, t).withAlpha(0.22f - 0.14f * t));
        g.drawEllipse(listener.x - r, listener.y - r, 2.0f * r, 2.0f * r, 1.2f * line);
    }

    // Faint floor grid.
    g.setColour(juce::Colours::white.withAlpha(0.05f));
    for (int i = 1; i < 8; ++i)
        g.fillRect(w * (float) i / 8.0f - 0.5f * line, 0.0f, line, h);
    for (int i = 1; i < 4; ++i)
        g.fillRect(0.0f, h * (float) i / 4.0f - 0.5f * line, w, line);

    // The listener: a small warm glow at the bottom centre.
    juce::ColourGradient glow(ember.withAlpha(0.55f), listener.x, listener.y, ember.withAlpha(0.0f), listener.x,
                              listener.y - h * 0.18f, true);
    g.setGradientFill(glow);
    g.fillEllipse(listener.x - h * 0.18f, listener.y - h * 0.18f, h * 0.36f, h * 0.36f);

    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRect(0.0f, 0.0f, w, h, 2.0f * line);
}

void paintTitle(juce::Graphics& g, float w, float h)
{
    const float k = h / 23.0f;
    const auto font = face(18.0f * k, true).withExtraKerningFactor(0.2f);
    const juce::Rectangle<float> area(0.0f, 0.0f, w, h);
    g.setFont(font);

    // Copies trailing to the left, fading: the source that went past.
    for (int copy = 3; copy >= 1; --copy)
    {
        const float c = (float) copy;
        g.setColour(warm.withAlpha(0.08f + 0.05f * (3.0f - c)));
        g.drawText("VANTREL", area.translated(-c * 3.0f * k, 0.0f), juce::Justification::centred, false);
    }
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawText("VANTREL", area.translated(0.0f, 1.2f * k), juce::Justification::centred, false);
    juce::ColourGradient fill(juce::Colours::white, 0.0f, 0.0f, warm, 0.0f, h, false);
    g.setGradientFill(fill);
    g.drawText("VANTREL", area, juce::Justification::centred, false);
}

const Artwork artworks[] = {
    { "vantrelPad.png", 420, 224, paintPad, true },
    { "vantrelTitle.png", 254, 46, paintTitle, false },
};
} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeVantrelArtwork", artworks);
}
