#include "ChildPointer.h"

#include "ChildApp.h"
#include "MessageLoop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <string>

namespace zarqtest
{
namespace
{
// libXtst is loaded at run time: the machine has the library, not its development files.
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);

std::string nameOf(Display* display, ::Window window)
{
    XTextProperty name {};
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr)
        return {};
    std::string text(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    return text;
}

/** Whether the pointer is at `screen`, over the top-level window titled `title` (inside the frame
    a window manager put around it, if any). */
bool restsOver(Display* display, const std::string& title, juce::Point<int> screen)
{
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask) == 0
        || rootX != screen.x || rootY != screen.y)
        return false;
    for (int depth = 0; child != 0 && depth < 4; ++depth)
    {
        if (nameOf(display, child) == title)
            return true;
        ::Window inner = 0;
        XQueryPointer(display, child, &root, &inner, &rootX, &rootY, &x, &y, &mask);
        child = inner;
    }
    return false;
}
} // namespace

bool clickInWindow(const juce::String& title, juce::Point<int> position, const char* displayName)
{
    const auto place = windowPlace(title, displayName);
    if (! place.found)
        return false;
    void* xtst = dlopen("libXtst.so.6", RTLD_LAZY);
    auto* motion = xtst != nullptr ? reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent")) : nullptr;
    auto* button = xtst != nullptr ? reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent")) : nullptr;
    Display* display = XOpenDisplay(displayName);
    bool clicked = false;
    if (motion != nullptr && button != nullptr && display != nullptr)
    {
        const auto screen = place.client.getPosition() + position;
        motion(display, -1, screen.x, screen.y, 0);
        XFlush(display);
        // Windows of tests running beside this one may be put over it meanwhile: the window is
        // raised above them, as a user would, until the pointer rests over it.
        if (waitUntil([&] {
                if (restsOver(display, title.toStdString(), screen))
                    return true;
                raiseWindow(title, displayName);
                return false;
            }))
        {
            button(display, 1, True, 0);
            button(display, 1, False, 0);
            XSync(display, False);
            clicked = true;
        }
    }
    if (display != nullptr)
        XCloseDisplay(display);
    if (xtst != nullptr)
        dlclose(xtst);
    return clicked;
}
} // namespace zarqtest
