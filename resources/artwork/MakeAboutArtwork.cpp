// Draws the About box's picture and the maker's logo and writes them as PNG files into the folder
// given as the first argument (resources/images). Both are painted at four times their size and
// reduced, so the thin wave lines and the logo's curves come out smooth.
//
// about.png (530 x 300): the top of the About box. Title at the upper left above the version line
// (which the box draws at x 161, y 52), silk-like wave ribbons across the middle, and calm dark
// areas at the lower left and lower right where the box draws its credits; the bottom fades into
// the box's black.
// makerLogo.png (92 x 92): the maker's monogram, drawn by the box into a 46 x 46 square (the
// double size keeps it sharp on high-density screens).
// zarqToolsIcon.png (256 x 256): the same monogram as the family's icon: the standalone
// applications' windows and their desktop menu entries.

#include "ArtworkDrawing.h"
#include "ArtworkWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace
{
using ArtworkDrawing::cool;
using ArtworkDrawing::ember;
using ArtworkDrawing::warm;
using ArtworkWriter::Artwork;

/** The monogram: a "Z" whose diagonal is a short sine stroke, in a ring. `area` is square. */
void paintMonogram(juce::Graphics& g, juce::Rectangle<float> area, float strokeScale = 1.0f)
{
    const float s = area.getWidth();
    const auto centre = area.getCentre();

    // Disc with a soft vertical sheen.
    const auto disc = area.reduced(s * 0.04f);
    juce::ColourGradient body(juce::Colour(0xFF26303F), centre.x, disc.getY(), juce::Colour(0xFF0A0D13), centre.x,
                              disc.getBottom(), false);
    g.setGradientFill(body);
    g.fillEllipse(disc);

    // Ring: warm at the top, ember at the bottom.
    juce::ColourGradient ring(warm, centre.x, disc.getY(), ember, centre.x, disc.getBottom(), false);
    g.setGradientFill(ring);
    g.drawEllipse(disc.reduced(s * 0.025f), s * 0.045f * strokeScale);

    // The letter: top bar, a sine-shaped diagonal, bottom bar.
    const float left = area.getX() + s * 0.29f;
    const float right = area.getX() + s * 0.71f;
    const float top = area.getY() + s * 0.30f;
    const float bottom = area.getY() + s * 0.70f;

    juce::Path z;
    z.startNewSubPath(left, top);
    z.lineTo(right, top);
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps;
        const float x = right + (left - right) * t;
        const float y = top + (bottom - top) * t;
        // A single wave period across the diagonal, fading at both ends.
        const float wave = std::sin(t * juce::MathConstants<float>::twoPi)
                           * std::sin(t * juce::MathConstants<float>::pi);
        z.lineTo(x + wave * s * 0.045f, y - wave * s * 0.045f);
    }
    z.lineTo(right, bottom);

    const juce::PathStrokeType stroke(s * 0.085f * strokeScale, juce::PathStrokeType::curved,
                                      juce::PathStrokeType::rounded);
    // Shadow, then the letter itself.
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.strokePath(z, stroke, juce::AffineTransform::translation(0.0f, s * 0.02f));
    juce::ColourGradient letter(juce::Colours::white, left, top, warm, right, bottom, false);
    g.setGradientFill(letter);
    g.strokePath(z, stroke);
}

void paintLogo(juce::Graphics& g, float w, float h)
{
    paintMonogram(g, { 0.0f, 0.0f, w, h });
}

/** One ribbon: many thin sine lines with slowly drifting phase and amplitude, fading in from the
    left and out at the right edge. */
void paintRibbon(juce::Graphics& g, float w, float h, float centreY, float amplitude, float cycles,
                 float phase, juce::Colour colour, int lines, float thickness)
{
    for (int line = 0; line < lines; ++line)
    {
        const float u = (float) line / (float) juce::jmax(1, lines - 1);
        const float linePhase = phase + u * 1.4f;
        const float lineAmp = amplitude * (0.55f + 0.45f * std::sin(u * juce::MathConstants<float>::pi));

        juce::Path p;
        constexpr int steps = 400;
        for (int i = 0; i <= steps; ++i)
        {
            const float t = (float) i / (float) steps;
            const float x = t * w;
            // The envelope rises from the left, so the title side stays quiet.
            const float envelope = std::pow(std::sin(t * juce::MathConstants<float>::pi * 0.5f + 0.12f), 2.0f);
            const float y = centreY
                            + lineAmp * envelope * std::sin(t * cycles * juce::MathConstants<float>::twoPi + linePhase)
                            + (u - 0.5f) * h * 0.05f * envelope;
            if (i == 0)
                p.startNewSubPath(x, y);
            else
                p.lineTo(x, y);
        }

        juce::ColourGradient fade(colour.withAlpha(0.0f), 0.0f, centreY, colour.withAlpha(0.0f), w, centreY, false);
        fade.addColour(0.35, colour.withAlpha(0.10f + 0.22f * (1.0f - std::abs(u - 0.5f) * 2.0f)));
        fade.addColour(0.80, colour.withAlpha(0.30f + 0.35f * (1.0f - std::abs(u - 0.5f) * 2.0f)));
        g.setGradientFill(fade);
        g.strokePath(p, juce::PathStrokeType(thickness));
    }
}

void paintAbout(juce::Graphics& g, float w, float h)
{
    const float k = w / 530.0f;  // design units are the box's pixels

    // Night-blue ground that ends in pure black, so the picture melts into the box below it.
    juce::ColourGradient ground(juce::Colour(0xFF141C2B), 0.0f, 0.0f, juce::Colours::black, 0.0f, h, false);
    ground.addColour(0.55, juce::Colour(0xFF0A0F18));
    g.setGradientFill(ground);
    g.fillAll();

    // Two soft glows behind the ribbons.
    juce::ColourGradient glowWarm(ember.withAlpha(0.28f), 400.0f * k, 120.0f * k, ember.withAlpha(0.0f), 400.0f * k,
                                  (120.0f + 190.0f) * k, true);
    g.setGradientFill(glowWarm);
    g.fillRect(0.0f, 0.0f, w, h);
    juce::ColourGradient glowCool(cool.withAlpha(0.16f), 250.0f * k, 140.0f * k, cool.withAlpha(0.0f), 250.0f * k,
                                  (140.0f + 170.0f) * k, true);
    g.setGradientFill(glowCool);
    g.fillRect(0.0f, 0.0f, w, h);

    // A faint grid of dots, like a display, across the upper right.
    for (float y = 14.0f; y < 180.0f; y += 10.0f)
        for (float x = 330.0f; x < 524.0f; x += 10.0f)
        {
            const float fadeX = juce::jlimit(0.0f, 1.0f, (x - 330.0f) / 120.0f);
            const float fadeY = juce::jlimit(0.0f, 1.0f, (180.0f - y) / 90.0f);
            g.setColour(juce::Colours::white.withAlpha(0.07f * fadeX * fadeY));
            g.fillEllipse((x - 0.8f) * k, (y - 0.8f) * k, 1.6f * k, 1.6f * k);
        }

    // Wave ribbons through the middle band (y 90..190), clear of the credits areas.
    paintRibbon(g, w, h, 138.0f * k, 34.0f * k, 1.6f, 0.3f, cool, 26, 0.55f * k);
    paintRibbon(g, w, h, 142.0f * k, 42.0f * k, 1.15f, 2.1f, warm, 30, 0.6f * k);
    paintRibbon(g, w, h, 146.0f * k, 22.0f * k, 2.3f, 4.0f, ember, 18, 0.5f * k);

    // Title above the version line, with the monogram to its left.
    paintMonogram(g, { 104.0f * k, 14.0f * k, 48.0f * k, 48.0f * k }, 1.1f);

    auto title = ArtworkDrawing::face(34.0f * k, true);
    title.setExtraKerningFactor(0.06f);
    g.setFont(title);
    const juce::Rectangle<float> titleArea(161.0f * k, 12.0f * k, 360.0f * k, 40.0f * k);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawText("ZARQ TOOLS", titleArea.translated(1.0f * k, 1.5f * k), juce::Justification::centredLeft, false);
    juce::ColourGradient titleFill(juce::Colours::white, 0.0f, 16.0f * k, warm, 0.0f, 48.0f * k, false);
    g.setGradientFill(titleFill);
    g.drawText("ZARQ TOOLS", titleArea, juce::Justification::centredLeft, false);

    // A thin rule under the version line, fading to the right.
    juce::ColourGradient rule(warm.withAlpha(0.8f), 161.0f * k, 0.0f, warm.withAlpha(0.0f), 470.0f * k, 0.0f, false);
    g.setGradientFill(rule);
    g.fillRect(161.0f * k, 72.0f * k, 310.0f * k, 1.0f * k);

    g.setFont(ArtworkDrawing::face(11.0f * k, false).withExtraKerningFactor(0.25f));
    g.setColour(cool.withAlpha(0.85f));
    g.drawText("AUDIO EFFECTS", juce::Rectangle<float>(161.0f * k, 76.0f * k, 300.0f * k, 14.0f * k),
               juce::Justification::centredLeft, false);

    // Darken the bottom so the credits read on a calm ground.
    juce::ColourGradient base(juce::Colours::black.withAlpha(0.0f), 0.0f, 185.0f * k, juce::Colours::black, 0.0f, h,
                              false);
    g.setGradientFill(base);
    g.fillRect(0.0f, 185.0f * k, w, h - 185.0f * k);
}

const Artwork artworks[] = {
    { "about.png", 530, 300, paintAbout, true },
    { "makerLogo.png", 92, 92, paintLogo, false },
    { "zarqToolsIcon.png", 256, 256, paintLogo, false },
};

} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakeAboutArtwork", artworks);
}
