/*
 * Reads screen pixels over a private X connection, with libX11 opened at run time. The constructor
 * opens the display only when every needed function was found, so a non-null display means each
 * later lookup succeeds. grab syncs, then fetches an area of the root window as a ZPixmap image.
 * It converts each pixel to an RGB juce::Image using the image's colour masks. samePixels compares
 * two grabs pixel by pixel.
 */
#include "XScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

namespace zarqtest
{
namespace
{
// libX11 is opened at run time, as for the pointer: the test binary links no X library. Only the
// types come from the headers; XGetPixel and XDestroyImage go through the image's own functions.
using OpenDisplay = Display* (*) (const char*);
using CloseDisplay = int (*)(Display*);
using RootWindow = Window (*)(Display*);
using GetImage = XImage* (*) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
using Sync = int (*)(Display*, Bool);

template <typename Function>
Function symbol(void* library, const char* name)
{
    // A null library yields a null function, so a missing libX11 makes `complete` false instead of
    // crashing.
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}
} // namespace

XScreenGrab::XScreenGrab()
{
    x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    const bool complete = symbol<CloseDisplay>(x11, "XCloseDisplay") && symbol<RootWindow>(x11, "XDefaultRootWindow")
                          && symbol<GetImage>(x11, "XGetImage") && symbol<Sync>(x11, "XSync");
    if (auto open = symbol<OpenDisplay>(x11, "XOpenDisplay"); open != nullptr && complete)
        display = open(nullptr);
}

XScreenGrab::~XScreenGrab()
{
    // XCloseDisplay is looked up again rather than stored; the constructor already checked that it
    // exists.
    if (display != nullptr)
        symbol<CloseDisplay>(x11, "XCloseDisplay")(static_cast<Display*>(display));
}

juce::Image XScreenGrab::grab(juce::Rectangle<int> area) const
{
    if (display == nullptr || area.isEmpty())
        return {};
    auto* d = static_cast<Display*>(display);
    // Everything drawn so far has reached the server before it is read back.
    symbol<Sync>(x11, "XSync")(d, False);
    const auto root = symbol<RootWindow>(x11, "XDefaultRootWindow")(d);
    XImage* image = symbol<GetImage>(x11, "XGetImage")(d, root, area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                                       (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};

    juce::Image result(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    // Counts the zero bits below a mask's lowest set bit, e.g. 0xff0000 gives 16, so masking and
    // then shifting moves each channel down to the low byte; a zero mask gives 0.
    const auto shift = [](unsigned long mask) {
        int s = 0;
        while (mask != 0 && (mask & 1) == 0)
        {
            mask >>= 1;
            ++s;
        }
        return s;
    };
    const int rs = shift(image->red_mask), gs = shift(image->green_mask), bs = shift(image->blue_mask);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const unsigned long p = XGetPixel(image, x, y);
            // The casts keep only the low eight bits of each shifted channel.
            result.setPixelAt(x, y,
                              juce::Colour((juce::uint8) ((p & image->red_mask) >> rs),
                                           (juce::uint8) ((p & image->green_mask) >> gs),
                                           (juce::uint8) ((p & image->blue_mask) >> bs)));
        }
    // The copy in `result` owns its own pixels, so the server image can be freed before returning.
    XDestroyImage(image);
    return result;
}

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    // Different bounds count as different; equal ones are compared pixel by pixel, stopping at the
    // first mismatch.
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}
} // namespace zarqtest
