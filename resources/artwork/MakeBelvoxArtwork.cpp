// Draws the Belvox panel's own pictures and writes them as PNG files into the folder given as the
// first argument (resources/images). Each is painted at four times its size and reduced. The
// panel shares the family logo, the maker's logo and the badge with the other panels.
//
// belvoxGround.png (209 x 99): the ground of the band pad and of the filter display, both of
//   which stretch it to their own size. Eight octave columns across the width, as the display
//   places its bars (58.6 Hz at the left edge, 15 kHz at the right), over dark glass; nothing
//   in it depends on the proportions, so it reads at 275 x 216 and at 275 x 36 alike.
// belvoxTitle.png (101 x 25): the product title "BELVOX" over a faint comb of resonances, drawn
//   at the bottom centre of the panel.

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

/** The display's bar colour, for the faint resonance marks. */
const juce::Colour goldenrod(0xfffafad2);

void paintGround(juce::Graphics& g, float w, float h)
{
    // Dark violet-grey glass, a little lighter toward the bottom where the bars stand.
    juce::ColourGradient ground(juce::Colour(0xFF0E0D14), 0.0f, 0.0f, juce::Colour(0xFF24222F), 0.0f, h, false);
    g.setGradientFill(ground);
    g.fillAll();

    // Octave columns: eight across the width; the middle one (about 940 Hz) a little stronger.
    const float line = w / 209.0f;
    for (int i = 1; i < 8; ++i)
    {
        g.setColour(juce::Colours::white.withAlpha(i == 4 ? 0.11f : 0.06f));
        g.fillRect(w * (float) i / 8.0f - 0.5f * line, 0.0f, line, h);
    }
    // Half-octave ticks along the bottom edge.
    g.setColour(juce::Colours::white.withAlpha(0.10f));
    for (int i = 1; i < 16; i += 2)
        g.fillRect(w * (float) i / 16.0f - 0.5f * line, h * 0.9f, line, h * 0.1f);

    // A soft resonance hump in the middle: the band the pad moves.
    juce::ColourGradient hump(goldenrod.withAlpha(0.10f), w * 0.5f, h, goldenrod.withAlpha(0.0f), w * 0.5f + w * 0.32f,
                              h, true);
    g.setGradientFill(hump);
    g.fillRect(0.0f, 0.0f, w, h);

    // Sheen along the top, dark inner edge.
    juce::ColourGradient sheen(juce::Colours::white.withAlpha(0.06f), 0.0f, 0.0f, juce::Colours::white.withAlpha(0.0f),
                               0.0f, h * 0.3f, false);
    g.setGradientFill(sheen);
    g.fillRect(0.0f, 0.0f, w, h * 0.3f);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRect(0.0f, 0.0f, w, h, 1.5f * line);
}

void paintTitle(juce::Graphics& g, float w, float h)
{
    const float k = h / 25.0f;

    // A comb of resonances behind the letters: thin bars whose heights follow a resonance curve.
    const int bars = 23;
    for (int i = 0; i < bars; ++i)
    {
        const float t = ((float) i + 0.5f) / (float) bars;
        const float peak = std::exp(-std::pow((t - 0.5f) / 0.22f, 2.0f));
        const float barHeight = h * (0.2f + 0.7f * peak);
        g.setColour(goldenrod.withAlpha(0.10f + 0.18f * peak));
        g.fillRect(w * t - 0.6f * k, h - barHeight, 1.2f * k, barHeight);
    }

    const auto font = face(19.0f * k, true).withExtraKerningFactor(0.16f);
    const juce::Rectangle<float> area(0.0f, 0.0f, w, h);
    g.setFont(font);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawText("BELVOX", area.translated(0.0f, 1.2f * k), juce::Justification::centred, false);
    juce::ColourGradient fill(juce::Colours::white, 0.0f, 0.0f, warm, 0.0f, h, false);
    fill.addColour(0.8, cool.interpolatedWith(warm, 0.6f));
    g.setGradientFill(fill);
    g.drawText("BELVOX", area, juce::Justification::centred, false);
}

const Artwork artworks[] = {
    { "belvoxGround.png", 209, 99, paintGround, true },
    { "belvoxTitle.png", 101, 25, paintTitle, false },
};

} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeBelvoxArtwork", artworks);
}
