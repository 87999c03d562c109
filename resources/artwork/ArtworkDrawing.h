#pragma once

// The look shared by the artwork generators: the kit's colours and its text face.

#include <juce_graphics/juce_graphics.h>

namespace ArtworkDrawing
{
const juce::Colour warm(0xFFFFD79D);  // the kit's value-text colour
const juce::Colour cool(0xFF9DD1FF);  // the kit's tempo-sync colour
const juce::Colour ember(0xFFE8743B);

/** The first of the usual sans faces that is installed, else the default face. */
juce::Font face(float height, bool bold);
} // namespace ArtworkDrawing
