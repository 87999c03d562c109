/*
 * Moves and clicks the X pointer through the XTest extension on its own display connection, with
 * libX11 and libXtst opened at run time. The display is opened only when every function was found.
 * moveOnto sends a fake motion, then runs the message loop until XQueryPointer shows the pointer
 * at the target and deep enough inside the host window to be over the embedded view. click and
 * drag build on it, so each press or further motion follows a confirmed position.
 */
#include "XTestPointer.h"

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

/** The host's window, the embedding window JUCE puts in it, and the plug-in's own window. */
constexpr int embeddedViewDepth = 2;
} // namespace

XTestPointer::XTestPointer()
{
    x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    xtst = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_GLOBAL);
    const bool complete = symbol<CloseDisplay>(x11, "XCloseDisplay") && symbol<Flush>(x11, "XFlush")
                          && symbol<RootWindow>(x11, "XDefaultRootWindow")
                          && symbol<QueryPointer>(x11, "XQueryPointer")
                          && symbol<FakeMotion>(xtst, "XTestFakeMotionEvent")
                          && symbol<FakeButton>(xtst, "XTestFakeButtonEvent");
    if (auto open = symbol<OpenDisplay>(x11, "XOpenDisplay"); open != nullptr && complete)
        display = open(nullptr);
}

XTestPointer::~XTestPointer()
{
    if (display != nullptr)
        symbol<CloseDisplay>(x11, "XCloseDisplay")(display);
}

void XTestPointer::moveTo(juce::Point<int> screen)
{
    // Screen -1 means the pointer's current screen and delay 0 sends the event at once; the flush
    // pushes the request out, since nothing else on this connection will.
    symbol<FakeMotion>(xtst, "XTestFakeMotionEvent")(display, -1, screen.x, screen.y, 0);
    symbol<Flush>(x11, "XFlush")(display);
}

void XTestPointer::pressOrRelease(bool press)
{
    // Button 1 with 1 presses it and with 0 releases it, with no delay.
    symbol<FakeButton>(xtst, "XTestFakeButtonEvent")(display, 1, press ? 1 : 0, 0);
    symbol<Flush>(x11, "XFlush")(display);
}

bool XTestPointer::query(unsigned long topLevel, juce::Point<int>& position, int& depth) const
{
    const auto queryPointer = symbol<QueryPointer>(x11, "XQueryPointer");
    unsigned long root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    const auto rootWindow = symbol<RootWindow>(x11, "XDefaultRootWindow")(display);
    // Querying the root gives screen coordinates and the top-level child under the pointer; a
    // false result means the pointer is on another screen.
    if (! queryPointer(display, rootWindow, &root, &child, &rootX, &rootY, &x, &y, &mask))
        return false;
    position = { rootX, rootY };
    depth = -1;
    // Over some other top level, the position is still reported, but depth stays -1.
    if (child != topLevel)
        return true;
    // Down the chain of mapped windows under the pointer; each query is a round trip.
    for (depth = 0; depth < 16; ++depth)
    {
        const auto parent = child;
        if (! queryPointer(display, parent, &root, &child, &rootX, &rootY, &x, &y, &mask) || child == 0)
            break;
    }
    return true;
}

bool XTestPointer::moveOnto(juce::Component& window, juce::Point<int> screen)
{
    const auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;
    const auto handle = (unsigned long) peer->getNativeHandle();
    moveTo(screen);
    // Waits until the server reports the new position over the embedded view, so a later press
    // lands there; runMessageLoopUntil's result is returned as is.
    return runMessageLoopUntil([&] {
        juce::Point<int> position;
        int depth = -1;
        return query(handle, position, depth) && position == screen && depth >= embeddedViewDepth;
    });
}

bool XTestPointer::click(juce::Component& window, juce::Point<int> screen)
{
    if (! moveOnto(window, screen))
        return false;
    pressOrRelease(true);
    pressOrRelease(false);
    return true;
}

bool XTestPointer::drag(juce::Component& window, juce::Point<int> from, juce::Point<int> to, int steps)
{
    if (! moveOnto(window, from))
        return false;
    pressOrRelease(true);
    for (int k = 1; k <= steps; ++k)
    {
        // Integer division per coordinate: from (0,0) to (10,0) in 3 steps gives x = 3, 6, 10, so
        // the last step lands exactly on `to`.
        if (! moveOnto(window, from + (to - from) * k / steps))
            return false;
        // Lets the calls posted for each motion run before the next motion is sent.
        drainMessageQueue();
    }
    pressOrRelease(false);
    return true;
}
} // namespace zarqtest
