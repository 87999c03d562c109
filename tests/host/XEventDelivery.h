#pragma once

namespace juce
{
class Component;
}

namespace zarqtest
{
/** Delivers everything the X server has sent this process's JUCE about its windows, and the
    asynchronous calls those events posted, until a round trip to the server brings nothing new.
    JUCE's embedding component answers some configure events with an asynchronous call to itself
    that nothing cancels when it is deleted: an embedded editor may be deleted only after this.
    `window` is a component on the desktop, the target of the wake-up events. */
void deliverPendingXEvents(juce::Component& window);
} // namespace zarqtest
