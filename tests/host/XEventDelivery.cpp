// Needs JUCE's X11 declarations, which no other test file includes: kept out of unity batches.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "XEventDelivery.h"

#include "MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zarqtest
{
namespace
{
/** Waits for the server to answer everything sent so far; true if events wait in the queue. */
bool eventsQueuedAfterRoundTrip(::Display* display)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xSync(display, False);
    return juce::X11Symbols::getInstance()->xPending(display) > 0;
}

/** JUCE reads its queue when the connection has data: a round trip leaves what it read waiting.
    An event of no meaning to JUCE, sent to one of its windows, makes it read again. */
void wakeJucesReader(::Display* display, ::Window window)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = window;
    wake.xclient.format = 32;
    juce::X11Symbols::getInstance()->xSendEvent(display, window, False, NoEventMask, &wake);
    juce::X11Symbols::getInstance()->xFlush(display);
}
} // namespace

void deliverPendingXEvents(juce::Component& window)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const auto handle = (::Window) window.getWindowHandle();
    if (display == nullptr || handle == 0)
        return;
    // The calls already posted run first; what they do (a move, a resize) can make the server
    // send more, so again until a round trip brings nothing. Events the reader took during a
    // drain posted their calls behind its marker: the last drain runs them.
    for (int round = 0; round < 20; ++round)
    {
        drainMessageQueue();
        if (! eventsQueuedAfterRoundTrip(display))
            break;
        wakeJucesReader(display, handle);
        runMessageLoopUntil([display] {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            return juce::X11Symbols::getInstance()->xPending(display) == 0;
        });
    }
    drainMessageQueue();
}
} // namespace zarqtest
