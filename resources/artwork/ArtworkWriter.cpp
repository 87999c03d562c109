/*
 * render draws an artwork at four times its size and scales it down; writePng replaces a file with
 * the PNG; run makes the output folder, calls the optional prepare step, then renders and writes
 * each artwork in order.
 */
#include "ArtworkWriter.h"

#include <iostream>

namespace ArtworkWriter
{
namespace
{
constexpr int oversampling = 4;
}

juce::Image render(const Artwork& art)
{
    juce::Image big(juce::Image::ARGB, art.width * oversampling, art.height * oversampling, true);
    {
        juce::Graphics g(big);
        art.paint(g, (float) big.getWidth(), (float) big.getHeight());
    }
    auto small = big.rescaled(art.width, art.height, juce::Graphics::highResamplingQuality);
    // Opaque art drops its alpha channel.
    if (art.opaque)
        small = small.convertedToFormat(juce::Image::RGB);
    return small;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    // The file is deleted first, since the stream would otherwise append to an existing file.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, out);
}

int run(int argc, char** argv, const char* toolName, const Artwork* artworks, std::size_t count,
        const std::function<void(const juce::File& folder)>& prepare)
{
    if (argc < 2)
    {
        std::cerr << "usage: " << toolName << " <output folder>\n";
        return 2;
    }
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    if (prepare)
        prepare(folder);

    // Stops at the first failed write; files written before it stay.
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto file = folder.getChildFile(artworks[i].fileName);
        if (!writePng(render(artworks[i]), file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "wrote " << file.getFullPathName() << "\n";
    }
    return 0;
}
} // namespace ArtworkWriter
