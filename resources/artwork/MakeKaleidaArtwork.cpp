// Draws the Kaleida panel's own pictures and writes them as PNG files into the folder given as
// the first argument (resources/images). The family logo, the maker's logo and the badge are the
// ones the other panels share.
//
// kaleidaPad.png (211 x 143): the Delay/Fragment pad's ground, stretched to the pad: a dark
//   field with faint facets radiating from the centre, as fragments of one sound scattered by a
//   mirror, and a light grid of quarters.
// kaleidaView.png (183 x 14): the fragment views' ground, stretched to each view: a tape of the
//   recent input with time ticks, brighter toward the write head on the left; the view blacks out
//   all but the window of the fragment that plays.
// kaleidaTitle.png (147 x 23): the product title "KALEIDA", drawn at the bottom centre, over a
//   few mirrored slivers.

#include "ArtworkDrawing.h"
#include "ArtworkWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace
{
using ArtworkDrawing::cool;
using ArtworkDrawing::ember;
using ArtworkDrawing::face;
using ArtworkDrawing::warm;
using ArtworkWriter::Artwork;

const juce::Colour magenta = juce::Colour::fromRGB(226, 1, 123);

void paintPad(juce::Graphics& g, float w, float h)
{
    juce::ColourGradient ground(juce::Colour(0xFF1E1826), w * 0.5f, h * 0.5f, juce::Colour(0xFF09080C), 0.0f, 0.0f,
                                true);
    g.setGradientFill(ground);
    g.fillAll();

    // Facets: thin wedges from the centre, alternately warm and magenta.
    const juce::Point<float> centre(w * 0.5f, h * 0.5f);
    const float reach = std::hypot(w, h);
    const int facets = 12;
    for (int i = 0; i < facets; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / (float) facets;
        const float spread = 0.09f;
        juce::Path wedge;
        wedge.startNewSubPath(centre);
        wedge.lineTo(centre + juce::Point<float>(std::cos(a - spread), std::sin(a - spread)) * reach);
        wedge.lineTo(centre + juce::Point<float>(std::cos(a + spread), std::sin(a + spread)) * reach);
        wedge.closeSubPath();
        g.setColour((i % 2 == 0 ? warm : magenta).withAlpha(0.07f));
        g.fillPath(wedge);
    }

    // Quarters, so a position on the pad reads at a glance.
    const float line = w / 211.0f;
    g.setColour(juce::Colours::white.withAlpha(0.07f));
    for (int i = 1; i < 4; ++i)
    {
        g.fillRect(w * (float) i / 4.0f - 0.5f * line, 0.0f, line, h);
        g.fillRect(0.0f, h * (float) i / 4.0f - 0.5f * line, w, line);
    }
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRect(0.0f, 0.0f, w, h, 1.5f * line);
}

void paintView(juce::Graphics& g, float w, float h)
{
    // The write head is at the left: the newest sound is the brightest.
    juce::ColourGradient tape(warm.withAlpha(1.0f).darker(0.2f), 0.0f, 0.0f, ember.darker(1.2f), w, 0.0f, false);
    g.setGradientFill(tape);
    g.fillAll();

    // A faint waveform along the middle.
    juce::Path wave;
    for (int i = 0; i <= 180; ++i)
    {
        const float x = w * (float) i / 180.0f;
        const float y = h * (0.5f + 0.3f * std::sin(0.9f * (float) i) * std::sin(0.13f * (float) i));
        if (i == 0)
            wave.startNewSubPath(x, y);
        else
            wave.lineTo(x, y);
    }
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.strokePath(wave, juce::PathStrokeType(h / 14.0f));

    // Ticks: tenths of the history along the bottom edge.
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    const float line = w / 183.0f;
    for (int i = 1; i < 10; ++i)
        g.fillRect(w * (float) i / 10.0f - 0.5f * line, h * 0.7f, line, h * 0.3f);
}

void paintTitle(juce::Graphics& g, float w, float h)
{
    const float k = h / 23.0f;

    // Mirrored slivers behind the letters.
    for (int i = 0; i < 7; ++i)
    {
        const float t = ((float) i + 0.5f) / 7.0f;
        juce::Path sliver;
        sliver.addTriangle(w * t, 0.0f, w * t - 6.0f * k, h, w * t + 6.0f * k, h);
        g.setColour((i % 2 == 0 ? magenta : cool).withAlpha(0.16f));
        g.fillPath(sliver);
    }

    const auto font = face(18.0f * k, true).withExtraKerningFactor(0.18f);
    const juce::Rectangle<float> area(0.0f, 0.0f, w, h);
    g.setFont(font);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawText("KALEIDA", area.translated(0.0f, 1.2f * k), juce::Justification::centred, false);
    juce::ColourGradient fill(juce::Colours::white, 0.0f, 0.0f, warm, 0.0f, h, false);
    fill.addColour(0.75, magenta.interpolatedWith(warm, 0.7f));
    g.setGradientFill(fill);
    g.drawText("KALEIDA", area, juce::Justification::centred, false);
}

const Artwork artworks[] = {
    { "kaleidaPad.png", 211, 143, paintPad, true },
    { "kaleidaView.png", 183, 14, paintView, true },
    { "kaleidaTitle.png", 147, 23, paintTitle, false },
};

} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeKaleidaArtwork", artworks);
}
