#pragma once

// Renders the generators' pictures and writes them as PNG files. Each is painted at four times
// its size and reduced, so edges, thin lines and gradients come out smooth.

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <functional>

namespace ArtworkWriter
{
struct Artwork
{
    const char* fileName;
    int width;
    int height;
    std::function<void(juce::Graphics&, float w, float h)> paint;
    bool opaque = false;  // stored without an alpha channel
};

juce::Image render(const Artwork& art);
bool writePng(const juce::Image& image, const juce::File& file);

/** A generator's main: argv[1] names the output folder (created if missing); `prepare` runs
    once it exists, then every picture is written. Returns the exit code (2: no folder given,
    1: a folder or file could not be written). */
int run(int argc, char** argv, const char* toolName, const Artwork* artworks, std::size_t count,
        const std::function<void(const juce::File& folder)>& prepare = {});

template <std::size_t N>
int run(int argc, char** argv, const char* toolName, const Artwork (&artworks)[N],
        const std::function<void(const juce::File& folder)>& prepare = {})
{
    return run(argc, argv, toolName, artworks, N, prepare);
}
} // namespace ArtworkWriter
