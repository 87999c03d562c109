/*
 * Fakes real pointer input on the X server by loading libX11 and libXtst at run time and looking
 * up each function by name on every call. The display is opened only when every needed function
 * resolved, which is what available() reports, so later lookups succeed. drag() presses button 1,
 * moves in steps and releases, and after every move polls until the server reports the pointer at
 * that exact position with the window's native handle as the top-level window under it.
 */
#include "PointerDrag.h"

#include "MessageLoop.h"

#include <dlfcn.h>

namespace zarqtest
{
namespace
{
using OpenDisplay = void* (*) (const char*);
using CloseDisplay = int (*)(void*);
using Flush = int (*)(void*);
using RootWindow = unsigned long (*)(void*);
using QueryPointer = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*, int*, int*,
                             unsigned int*);
using FakeMotion = int (*)(void*, int, int, int, unsigned long);
using FakeButton = int (*)(void*, unsigned int, int, unsigned long);

template <typename Function>
Function symbol(void* library, const char* name)
{
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}
} // namespace

PointerDrag::PointerDrag()
{
    x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    xtst = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_GLOBAL);
    // XOpenDisplay is checked on the next line; together they cover each function the other
    // methods call without a null check.
    const bool complete = symbol<CloseDisplay>(x11, "XCloseDisplay") && symbol<Flush>(x11, "XFlush")
                          && symbol<RootWindow>(x11, "XDefaultRootWindow")
                          && symbol<QueryPointer>(x11, "XQueryPointer")
                          && symbol<FakeMotion>(xtst, "XTestFakeMotionEvent")
                          && symbol<FakeButton>(xtst, "XTestFakeButtonEvent");
    if (auto open = symbol<OpenDisplay>(x11, "XOpenDisplay"); open != nullptr && complete)
        display = open(nullptr);
}

PointerDrag::~PointerDrag()
{
    if (display != nullptr)
        symbol<CloseDisplay>(x11, "XCloseDisplay")(display);
}

void PointerDrag::moveTo(juce::Point<int> screen)
{
    // Screen -1 moves on the current screen and delay 0 acts at once; the flush sends the request
    // without waiting for a later one.
    symbol<FakeMotion>(xtst, "XTestFakeMotionEvent")(display, -1, screen.x, screen.y, 0);
    symbol<Flush>(x11, "XFlush")(display);
}

bool PointerDrag::query(juce::Point<int>& position, unsigned long& topLevel) const
{
    unsigned long root = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    const auto rootWindow = symbol<RootWindow>(x11, "XDefaultRootWindow")(display);
    if (! symbol<QueryPointer>(x11, "XQueryPointer")(display, rootWindow, &root, &topLevel, &rootX, &rootY, &x, &y,
                                                      &mask))
        return false;
    position = { rootX, rootY };
    return true;
}

bool PointerDrag::drag(juce::Component& window, juce::Point<int> from, juce::Point<int> to, int steps)
{
    const auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;
    const auto handle = (unsigned long) peer->getNativeHandle();
    const auto arrivedAt = [&](juce::Point<int> at) {
        return runMessageLoopUntil([&] {
            juce::Point<int> position;
            unsigned long topLevel = 0;
            return query(position, topLevel) && position == at && topLevel == handle;
        });
    };

    moveTo(from);
    if (! arrivedAt(from))
        return false;
    const auto button = symbol<FakeButton>(xtst, "XTestFakeButtonEvent");
    // Button 1 pressed with delay 0; the release below is the same call with 0 for the press flag.
    button(display, 1, 1, 0);
    for (int k = 1; k <= steps; ++k)
    {
        // Integer steps end exactly on `to`: from (0,0) to (10,0) in 4 steps the pointer visits x
        // = 2, 5, 7, 10.
        const auto at = from + (to - from) * k / steps;
        moveTo(at);
        if (! arrivedAt(at))
            return false;
        drainMessageQueue();
    }
    button(display, 1, 0, 0);
    symbol<Flush>(x11, "XFlush")(display);
    return true;
}
} // namespace zarqtest
