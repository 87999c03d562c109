// Draws the player strip's pictures and writes them as PNG files into the folder given as the first
// argument (resources/images). Each is painted at four times its size and reduced, and stored at
// twice the size the strip draws it, so it stays sharp on a scaled desktop.
//
// Transport buttons, each in two states: "normal" (a grey key with a dark symbol) and "down" (the
// key pressed in, its symbol lit), shown while the button's toggle state is on.
//   begin.png, begindown.png (32 x 32): back to the loop start, a bar and a triangle to the left.
//   startnormal.png, startdown.png (32 x 32): play, a triangle to the right.
//   loopnormal.png, loopdown.png (48 x 32): loop on, two arrows chasing each other round.
//   recordnormal.png, recorddown.png (48 x 32): record, a disc.
// vumetrev.png (10 x 80): the level meters' full-scale picture, green at the bottom through yellow
//   to red at the top, in segments (the meter shows it up to the level).

#include "ArtworkDrawing.h"
#include "ArtworkWriter.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
using ArtworkDrawing::warm;
using ArtworkWriter::Artwork;

const juce::Colour symbolDark(0xFF26282C);
const juce::Colour playLit(0xFF7CF08A);
const juce::Colour recordRed(0xFFD8362B);

/** A rounded key: light and raised when up, darker and sunk when down. Returns the face's area. */
juce::Rectangle<float> paintKey(juce::Graphics& g, float w, float h, bool down)
{
    const float unit = h / 32.0f;
    const auto body = juce::Rectangle<float>(0.0f, 0.0f, w, h).reduced(unit);
    const float corner = 4.0f * unit;

    const auto top = down ? juce::Colour(0xFF3A3D43) : juce::Colour(0xFFD9DEE3);
    const auto bottom = down ? juce::Colour(0xFF55595F) : juce::Colour(0xFF9CA4AC);
    juce::ColourGradient fill(top, 0.0f, body.getY(), bottom, 0.0f, body.getBottom(), false);
    g.setGradientFill(fill);
    g.fillRoundedRectangle(body, corner);

    // A thin highlight along the upper edge when raised, a shadow inside when pressed.
    g.setColour(down ? juce::Colours::black.withAlpha(0.45f) : juce::Colours::white.withAlpha(0.7f));
    g.drawRoundedRectangle(body.reduced(unit), corner, unit);
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    g.drawRoundedRectangle(body, corner, unit);
    return body.reduced(6.0f * unit);
}

/** A symbol filled in its colour; lit symbols get a soft glow behind them. */
void fillSymbol(juce::Graphics& g, const juce::Path& path, juce::Colour colour, bool lit, float unit)
{
    if (lit)
    {
        for (int i = 3; i >= 1; --i)
        {
            g.setColour(colour.withAlpha(0.12f));
            g.strokePath(path, juce::PathStrokeType((float) i * 2.0f * unit, juce::PathStrokeType::curved,
                                                    juce::PathStrokeType::rounded));
        }
    }
    g.setColour(colour);
    g.fillPath(path);
}

void paintBegin(juce::Graphics& g, float w, float h, bool down)
{
    const auto face = paintKey(g, w, h, down);
    const float unit = h / 32.0f;
    juce::Path symbol;
    const float barWidth = face.getWidth() * 0.18f;
    symbol.addRectangle(face.getX(), face.getY(), barWidth, face.getHeight());
    symbol.addTriangle(face.getRight(), face.getY(), face.getRight(), face.getBottom(), face.getX() + barWidth,
                       face.getCentreY());
    fillSymbol(g, symbol, down ? warm : symbolDark, down, unit);
}

void paintStart(juce::Graphics& g, float w, float h, bool down)
{
    const auto face = paintKey(g, w, h, down);
    const float unit = h / 32.0f;
    juce::Path symbol;
    symbol.addTriangle(face.getX() + unit, face.getY(), face.getX() + unit, face.getBottom(), face.getRight(),
                       face.getCentreY());
    fillSymbol(g, symbol, down ? playLit : symbolDark, down, unit);
}

void paintLoop(juce::Graphics& g, float w, float h, bool down)
{
    const auto face = paintKey(g, w, h, down);
    const float unit = h / 32.0f;
    const auto ring = face.withSizeKeepingCentre(face.getWidth() * 0.8f, face.getHeight() * 0.8f);
    const float thickness = 2.6f * unit;

    juce::Path symbol;
    for (int half = 0; half < 2; ++half)
    {
        // Each arc covers most of half the ring and ends in an arrow head.
        const float start = juce::MathConstants<float>::pi * (0.15f + (float) half);
        const float end = start + juce::MathConstants<float>::pi * 0.75f;
        juce::Path arc;
        arc.addCentredArc(ring.getCentreX(), ring.getCentreY(), ring.getWidth() * 0.5f, ring.getHeight() * 0.5f, 0.0f,
                          start, end, true);
        juce::PathStrokeType(thickness).createStrokedPath(arc, arc);
        symbol.addPath(arc);

        const auto tip = ring.getCentre().getPointOnCircumference(ring.getWidth() * 0.5f, ring.getHeight() * 0.5f, end);
        const float head = 3.5f * unit;
        const float along = end + juce::MathConstants<float>::halfPi;  // the arc's direction at its end
        const juce::Point<float> forward(std::sin(along) * head, -std::cos(along) * head);
        const juce::Point<float> side(std::sin(end) * head, -std::cos(end) * head);
        symbol.addTriangle(tip + forward, tip + side, tip - side);
    }
    fillSymbol(g, symbol, down ? warm : symbolDark, down, unit);
}

void paintRecord(juce::Graphics& g, float w, float h, bool down)
{
    const auto face = paintKey(g, w, h, down);
    const float unit = h / 32.0f;
    const float d = face.getHeight();
    juce::Path symbol;
    symbol.addEllipse(face.withSizeKeepingCentre(d, d));
    fillSymbol(g, symbol, down ? recordRed.brighter(0.4f) : recordRed.darker(0.3f), down, unit);
}

void paintMeter(juce::Graphics& g, float w, float h)
{
    g.fillAll(juce::Colours::black);
    juce::ColourGradient scale(juce::Colour(0xFFFF3B30), 0.0f, 0.0f, juce::Colour(0xFF2ECC40), 0.0f, h, false);
    scale.addColour(0.25, juce::Colour(0xFFFFD23F));
    scale.addColour(0.45, juce::Colour(0xFF9BE03A));
    g.setGradientFill(scale);
    // Segments with thin dark gaps, like a LED bar.
    const int segments = 20;
    const float pitch = h / (float) segments;
    for (int i = 0; i < segments; ++i)
        g.fillRect(0.0f, (float) i * pitch + pitch * 0.12f, w, pitch * 0.76f);
}

const Artwork artworks[] = {
    { "begin.png", 32, 32, [](juce::Graphics& g, float w, float h) { paintBegin(g, w, h, false); } },
    { "begindown.png", 32, 32, [](juce::Graphics& g, float w, float h) { paintBegin(g, w, h, true); } },
    { "startnormal.png", 32, 32, [](juce::Graphics& g, float w, float h) { paintStart(g, w, h, false); } },
    { "startdown.png", 32, 32, [](juce::Graphics& g, float w, float h) { paintStart(g, w, h, true); } },
    { "loopnormal.png", 48, 32, [](juce::Graphics& g, float w, float h) { paintLoop(g, w, h, false); } },
    { "loopdown.png", 48, 32, [](juce::Graphics& g, float w, float h) { paintLoop(g, w, h, true); } },
    { "recordnormal.png", 48, 32, [](juce::Graphics& g, float w, float h) { paintRecord(g, w, h, false); } },
    { "recorddown.png", 48, 32, [](juce::Graphics& g, float w, float h) { paintRecord(g, w, h, true); } },
    { "vumetrev.png", 10, 80, paintMeter, true },
};
} // namespace

int main(int argc, char** argv)
{
    return ArtworkWriter::run(argc, argv, "MakePlayerArtwork", artworks);
}
