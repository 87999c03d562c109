#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zarqtest
{
/** What the X server shows on screen, read back from the root window: a host test's way to see
    an embedded plug-in view, whose window belongs to another copy of JUCE. Needs no compositor
    (the test display has none); unavailable without a display. */
class XScreenGrab
{
public:
    XScreenGrab();
    ~XScreenGrab();

    bool available() const { return display != nullptr; }

    /** The pixels of `screenArea` (screen coordinates) as an RGB image; invalid on failure. */
    juce::Image grab(juce::Rectangle<int> screenArea) const;

private:
    void* x11 = nullptr;
    void* display = nullptr;
};

/** Whether two grabs show the same pixels. */
bool samePixels(const juce::Image& a, const juce::Image& b);
} // namespace zarqtest
