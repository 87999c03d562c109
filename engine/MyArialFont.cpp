/*
 * Keeps one process-wide typeface behind a mutex together with a user count. Instances register in
 * initFont and unregister in releaseFont, and the last release drops the typeface. getTypeface
 * builds it lazily on first request. Every font handed out is that typeface at a given height.
 */
#include "MyArialFont.h"

#include <mutex>

namespace
{
std::mutex fontLock;
int fontUsers = 0;
juce::Typeface::Ptr sharedTypeface;

juce::Typeface::Ptr createArial()
{
    const auto installed = juce::Font::findAllTypefaceNames();
    // Prefers Arial, then Liberation Sans, else the platform's default sans-serif. The 12-point
    // size only seeds the typeface, since callers set the height.
    for (auto* name : { "Arial", "Liberation Sans" })
        if (installed.contains(name))
            return juce::Typeface::createSystemTypefaceFor(juce::Font(name, 12.0f, juce::Font::plain));
    return juce::Typeface::createSystemTypefaceFor(
        juce::Font(juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain));
}
} // namespace

void MyArialFont::initFont()
{
    std::lock_guard<std::mutex> guard(fontLock);
    ++fontUsers;
}

void MyArialFont::releaseFont()
{
    std::lock_guard<std::mutex> guard(fontLock);
    if (fontUsers > 0 && --fontUsers == 0)
        sharedTypeface = nullptr;
}

juce::Typeface::Ptr MyArialFont::getTypeface()
{
    std::lock_guard<std::mutex> guard(fontLock);
    if (sharedTypeface == nullptr)
        sharedTypeface = createArial();
    return sharedTypeface;
}

juce::Font MyArialFont::getFont(float height)
{
    return juce::Font(getTypeface()).withHeight(height);
}

int MyArialFont::getUserCount()
{
    std::lock_guard<std::mutex> guard(fontLock);
    return fontUsers;
}

juce::Font MyArialFont::getArialFont(float height, bool bold, bool)
{
    auto font = getFont(height);
    font.setBold(bold);
    return font;
}
