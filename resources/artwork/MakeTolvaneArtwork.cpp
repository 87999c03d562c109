// Draws the Tolvane panel's pictures and writes them as PNG files into the folder given as the
// first argument (resources/images). Each is painted at four times its size and reduced. The
// pictures are stored at twice the size the panel draws them, so they stay sharp when the editor
// is enlarged or the desktop is scaled.
//
// tolvanePad.png (522 x 308): the transposition pad's ground, dark glass with a grid; the centre
//   column is "no transposition", the bottom row "no difference between the voices".
// tolvaneFamily.png (256 x 54): the family logo, the maker's monogram and "ZARQ TOOLS", drawn into
//   128 x 27 at the lower left of the panel.
// tolvaneTitle.png (330 x 46): the product title "TOLVANE" with fading echoes, drawn into 165 x 23
//   at the bottom centre.
// tolvaneBadge.png (62 x 28): the small "STEREO" tag after the family logo (31 x 14), on the panels
//   of the builds that take two input channels.
// tolvaneMonoBadge.png (62 x 28): the same tag reading "MONO", on the panels of the builds that take
//   one.
// tolvaneKnob.png (64 x 64): the agitation knobs' cap with its pointer at twelve o'clock; the
//   knob look rotates it (drawn 32 x 32).
//
// The monogram is read from makerLogo.png in the same folder (the About artwork draws it).

#include "ArtworkDrawing.h"
#include "ArtworkWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <iostream>

namespace
{
using ArtworkDrawing::cool;
using ArtworkDrawing::ember;
using ArtworkDrawing::face;
using ArtworkDrawing::warm;
using ArtworkWriter::Artwork;

const juce::Colour panelGrey(0xFF4E4E56);  // the panel's ground

juce::Image monogram;

/** Text with a one-pixel dark drop shadow, filled with a vertical gradient. */
void embossedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font,
                  juce::Colour top, juce::Colour bottom, float shadow, juce::Justification just)
{
    g.setFont(font);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    g.drawText(text, area.translated(0.0f, shadow), just, false);
    juce::ColourGradient fill(top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false);
    g.setGradientFill(fill);
    g.drawText(text, area, just, false);
}

void paintPad(juce::Graphics& g, float w, float h)
{
    // Deep blue-green glass, lighter toward the upper centre.
    juce::ColourGradient ground(juce::Colour(0xFF24343C), w * 0.5f, h * 0.25f, juce::Colour(0xFF0B1013), w * 0.5f,
                                h * 1.15f, true);
    g.setGradientFill(ground);
    g.fillAll();

    // Fine grid: 12 columns (4 semitones each over the 48 of the range), 6 rows.
    const float line = w / 522.0f;
    g.setColour(juce::Colours::white.withAlpha(0.06f));
    for (int i = 1; i < 12; ++i)
        g.fillRect(w * (float) i / 12.0f - 0.5f * line, 0.0f, line, h);
    for (int i = 1; i < 6; ++i)
        g.fillRect(0.0f, h * (float) i / 6.0f - 0.5f * line, w, line);

    // Octave columns a little stronger, the centre column (unison) warm.
    g.setColour(juce::Colours::white.withAlpha(0.10f));
    for (int i : { 3, 9 })
        g.fillRect(w * (float) i / 12.0f - 0.75f * line, 0.0f, 1.5f * line, h);
    juce::ColourGradient centre(warm.withAlpha(0.35f), w * 0.5f, h, warm.withAlpha(0.05f), w * 0.5f, 0.0f, false);
    g.setGradientFill(centre);
    g.fillRect(w * 0.5f - line, 0.0f, 2.0f * line, h);

    // Two faint ribbons of echoes climbing from the unison point: the feedback path made visible.
    for (int voice = 0; voice < 2; ++voice)
    {
        const float dir = voice == 0 ? -1.0f : 1.0f;
        const auto colour = voice == 0 ? cool : ember;
        for (int k = 0; k < 7; ++k)
        {
            const float t = (float) (k + 1) / 8.0f;
            const float cx = w * 0.5f + dir * w * 0.42f * t;
            const float cy = h * (1.0f - 0.85f * t);
            const float r = h * (0.05f + 0.03f * t);
            g.setColour(colour.withAlpha(0.09f * (1.0f - t * 0.7f)));
            g.drawEllipse(cx - r, cy - r, 2.0f * r, 2.0f * r, 1.4f * line);
        }
    }

    // Glass sheen along the top and a dark inner edge.
    juce::ColourGradient sheen(juce::Colours::white.withAlpha(0.07f), 0.0f, 0.0f, juce::Colours::white.withAlpha(0.0f),
                               0.0f, h * 0.35f, false);
    g.setGradientFill(sheen);
    g.fillRect(0.0f, 0.0f, w, h * 0.35f);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRect(0.0f, 0.0f, w, h, 2.0f * line);
}

void paintFamily(juce::Graphics& g, float w, float h)
{
    const float k = h / 27.0f;  // design units: the panel's pixels
    juce::ignoreUnused(w);
    if (monogram.isValid())
        g.drawImage(monogram, juce::Rectangle<float>(0.5f * k, 0.5f * k, 26.0f * k, 26.0f * k),
                    juce::RectanglePlacement::centred);

    // The panel puts its "STEREO" tag over the lower right (from x 117, y 22 of the logo): the
    // name stays within 84 units so the tag never covers it.
    auto title = face(14.0f * k, true).withExtraKerningFactor(0.06f);
    const float room = 84.0f * k;
    const float width = title.getStringWidthFloat("ZARQ TOOLS");
    if (width > room)
        title = title.withHeight(title.getHeight() * room / width);
    embossedText(g, "ZARQ TOOLS", { 31.0f * k, 1.0f * k, room + 4.0f * k, 15.0f * k }, title, juce::Colours::white,
                 warm, 1.0f * k, juce::Justification::centredLeft);

    g.setFont(face(6.0f * k, false).withExtraKerningFactor(0.25f));
    g.setColour(cool.withAlpha(0.9f));
    g.drawText("AUDIO EFFECTS", juce::Rectangle<float>(32.0f * k, 16.0f * k, 80.0f * k, 7.0f * k),
               juce::Justification::centredLeft, false);
}

void paintTitle(juce::Graphics& g, float w, float h)
{
    const float k = h / 23.0f;
    const auto font = face(19.0f * k, true).withExtraKerningFactor(0.22f);
    const juce::Rectangle<float> area(0.0f, 0.0f, w, h);

    // Echoes to the right and upward, fading: each pass through the loop, a step higher.
    g.setFont(font);
    for (int echo = 3; echo >= 1; --echo)
    {
        const float e = (float) echo;
        g.setColour(cool.withAlpha(0.10f + 0.06f * (3.0f - e)));
        g.drawText("TOLVANE", area.translated(e * 2.2f * k, -e * 1.1f * k), juce::Justification::centred, false);
    }
    embossedText(g, "TOLVANE", area, font, juce::Colours::white, warm, 1.2f * k, juce::Justification::centred);
}

void paintTag(juce::Graphics& g, float w, float h, const juce::String& text)
{
    const float k = h / 14.0f;
    const auto pill = juce::Rectangle<float>(0.5f * k, 1.0f * k, w - 1.0f * k, h - 2.0f * k);
    juce::ColourGradient body(ember.brighter(0.25f), 0.0f, pill.getY(), ember.darker(0.5f), 0.0f, pill.getBottom(),
                              false);
    g.setGradientFill(body);
    g.fillRoundedRectangle(pill, pill.getHeight() * 0.5f);
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.drawRoundedRectangle(pill.reduced(0.3f * k), pill.getHeight() * 0.5f, 0.6f * k);
    g.setFont(face(7.0f * k, true).withExtraKerningFactor(0.06f));
    g.setColour(juce::Colours::white);
    g.drawText(text, pill.translated(0.0f, 0.2f * k), juce::Justification::centred, false);
}

void paintBadge(juce::Graphics& g, float w, float h)
{
    paintTag(g, w, h, "STEREO");
}

void paintMonoBadge(juce::Graphics& g, float w, float h)
{
    paintTag(g, w, h, "MONO");
}

void paintKnob(juce::Graphics& g, float w, float)
{
    const float s = w;
    const auto cap = juce::Rectangle<float>(0.0f, 0.0f, s, s).reduced(s * 0.14f);
    const auto centre = cap.getCentre();

    // Drop shadow.
    for (int i = 5; i >= 1; --i)
    {
        g.setColour(juce::Colours::black.withAlpha(0.08f));
        g.fillEllipse(cap.translated(0.0f, s * 0.03f).expanded((float) i * s * 0.012f));
    }

    // Knurled rim: fine alternating facets.
    juce::ColourGradient rim(juce::Colour(0xFF5A5D66), centre.x, cap.getY(), juce::Colour(0xFF15161A), centre.x,
                             cap.getBottom(), false);
    g.setGradientFill(rim);
    g.fillEllipse(cap);
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    for (int i = 0; i < 36; ++i)
    {
        const float a = (float) i / 36.0f * juce::MathConstants<float>::twoPi;
        const float r0 = cap.getWidth() * 0.43f, r1 = cap.getWidth() * 0.5f;
        g.drawLine(centre.x + r0 * std::sin(a), centre.y - r0 * std::cos(a), centre.x + r1 * std::sin(a),
                   centre.y - r1 * std::cos(a), s * 0.012f);
    }

    // Brushed top.
    const auto top = cap.reduced(cap.getWidth() * 0.09f);
    juce::ColourGradient face(juce::Colour(0xFF5E626B), top.getX(), top.getY(), juce::Colour(0xFF1C1D21),
                              top.getRight(), top.getBottom(), false);
    face.addColour(0.45, juce::Colour(0xFF3A3D44));
    g.setGradientFill(face);
    g.fillEllipse(top);
    juce::ColourGradient gloss(juce::Colours::white.withAlpha(0.35f), centre.x, top.getY(),
                               juce::Colours::white.withAlpha(0.0f), centre.x, centre.y, false);
    g.setGradientFill(gloss);
    g.fillEllipse(top.reduced(top.getWidth() * 0.06f).withTrimmedBottom(top.getHeight() * 0.4f));
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawEllipse(top, s * 0.012f);

    // Pointer: a warm line from near the centre to the rim, at twelve o'clock.
    const juce::Line<float> pointer(centre.x, centre.y - top.getHeight() * 0.12f, centre.x,
                                    top.getY() + top.getHeight() * 0.04f);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawLine(pointer.withShortenedStart(-s * 0.005f), s * 0.10f);
    g.setColour(warm);
    g.drawLine(pointer, s * 0.065f);
}

const Artwork artworks[] = {
    { "tolvanePad.png", 522, 308, paintPad, true },
    { "tolvaneFamily.png", 256, 54, paintFamily, false },
    { "tolvaneTitle.png", 330, 46, paintTitle, false },
    { "tolvaneBadge.png", 62, 28, paintBadge, false },
    { "tolvaneMonoBadge.png", 62, 28, paintMonoBadge, false },
    { "tolvaneKnob.png", 64, 64, paintKnob, false },
};

} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeTolvaneArtwork", artworks, [](const juce::File& folder) {
        monogram = juce::ImageFileFormat::loadFrom(folder.getChildFile("makerLogo.png"));
        if (! monogram.isValid())
            std::cerr << "makerLogo.png not found: the family logo is drawn without the monogram\n";
    });
}
