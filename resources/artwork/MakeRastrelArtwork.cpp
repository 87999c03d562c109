// Draws the Rastrel panel's pictures and writes them as PNG files into the folder given as the
// first argument (resources/images). Each is painted at four times its size and reduced. The panel
// shares the family logo and the "STEREO" tag with Tolvane's.
//
// rastrelTitle.png (176 x 26): the product title "RASTREL" over a row of five comb teeth, drawn
//   into 177 x 27 at the bottom centre.
// rastrelMeter.png (8 x 127): the level meter fully lit, green at the bottom through amber to
//   red at the top; the meter shows it up to the level.
// rastrelSpectrum.png (343 x 150): the spectrum display's ground, deep blue with a level grid
//   every 12 dB (eight bands over the display's 96 dB) and faint frequency columns.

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

void paintTitle(juce::Graphics& g, float w, float h)
{
    const float k = h / 26.0f;

    // Five comb teeth under the name, each a little shorter: the five filters of the bank, their
    // resonances decaying.
    const float toothWidth = 3.0f * k;
    const float gap = (w - 5.0f * toothWidth) / 6.0f;
    for (int i = 0; i < 5; ++i)
    {
        const float x = gap + (float) i * (toothWidth + gap);
        const float top = h * (0.12f + 0.09f * (float) i);
        juce::ColourGradient tooth(cool.withAlpha(0.55f), x, top, cool.withAlpha(0.05f), x, h, false);
        g.setGradientFill(tooth);
        g.fillRoundedRectangle(x, top, toothWidth, h - top, toothWidth * 0.5f);
    }

    const auto font = face(20.0f * k, true).withExtraKerningFactor(0.2f);
    const juce::Rectangle<float> area(0.0f, 0.0f, w, h);
    g.setFont(font);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawText("RASTREL", area.translated(0.0f, 1.2f * k), juce::Justification::centred, false);
    juce::ColourGradient fill(juce::Colours::white, 0.0f, area.getY() + 3.0f * k, warm, 0.0f, area.getBottom() - 3.0f * k,
                              false);
    g.setGradientFill(fill);
    g.drawText("RASTREL", area, juce::Justification::centred, false);
}

void paintMeter(juce::Graphics& g, float w, float h)
{
    juce::ColourGradient lit(juce::Colour(0xFFE0402A), 0.0f, 0.0f, juce::Colour(0xFF2FB34A), 0.0f, h, false);
    lit.addColour(0.18, ember);
    lit.addColour(0.35, juce::Colour(0xFFE8C840));
    lit.addColour(0.6, juce::Colour(0xFF5CC850));
    g.setGradientFill(lit);
    g.fillAll();

    // Segments: a dark line every 1/32 of the height, and a sheen down the left half.
    const float segment = h / 32.0f;
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    for (int i = 1; i < 32; ++i)
        g.fillRect(0.0f, (float) i * segment - segment * 0.12f, w, segment * 0.24f);
    juce::ColourGradient sheen(juce::Colours::white.withAlpha(0.25f), 0.0f, 0.0f, juce::Colours::white.withAlpha(0.0f),
                               w * 0.7f, 0.0f, false);
    g.setGradientFill(sheen);
    g.fillRect(0.0f, 0.0f, w * 0.7f, h);
}

void paintSpectrum(juce::Graphics& g, float w, float h)
{
    juce::ColourGradient ground(juce::Colour(0xFF1A2C52), w * 0.5f, 0.0f, juce::Colour(0xFF070C18), w * 0.5f, h,
                                false);
    g.setGradientFill(ground);
    g.fillAll();

    const float line = w / 343.0f;
    // Level bands of 12 dB: the curve's full scale is the top edge, -96 dB the bottom.
    for (int i = 1; i < 8; ++i)
    {
        const float y = h * (float) i / 8.0f;
        g.setColour(juce::Colours::white.withAlpha(i == 4 ? 0.12f : 0.06f));
        g.fillRect(0.0f, y - 0.5f * line, w, line);
    }
    // Frequency columns: the axis may be linear or logarithmic, so they mark tenths only.
    g.setColour(juce::Colours::white.withAlpha(0.035f));
    for (int i = 1; i < 10; ++i)
        g.fillRect(w * (float) i / 10.0f - 0.5f * line, 0.0f, line, h);

    // A soft glow rising from the floor, and a dark inner edge.
    juce::ColourGradient glow(cool.withAlpha(0.10f), w * 0.5f, h, cool.withAlpha(0.0f), w * 0.5f, h * 0.55f, false);
    g.setGradientFill(glow);
    g.fillRect(0.0f, h * 0.55f, w, h * 0.45f);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRect(0.0f, 0.0f, w, h, 2.0f * line);
}

const Artwork artworks[] = {
    { "rastrelTitle.png", 176, 26, paintTitle, false },
    { "rastrelMeter.png", 8, 127, paintMeter, true },
    { "rastrelSpectrum.png", 343, 150, paintSpectrum, true },
};
} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeRastrelArtwork", artworks);
}
