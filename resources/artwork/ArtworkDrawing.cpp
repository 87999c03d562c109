/*
 * Returns the first installed of three sans faces, tried in order, else the default face, at the
 * given height and weight.
 */
#include "ArtworkDrawing.h"

namespace ArtworkDrawing
{
juce::Font face(float height, bool bold)
{
    const auto installed = juce::Font::findAllTypefaceNames();
    for (auto* name : { "Liberation Sans", "Nimbus Sans", "DejaVu Sans" })
        if (installed.contains(name))
            return juce::Font(name, height, bold ? juce::Font::bold : juce::Font::plain);
    return juce::Font(height, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace ArtworkDrawing
