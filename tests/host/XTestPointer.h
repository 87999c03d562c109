#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zarqtest
{
/** Real pointer input through the X server's test extension, at screen positions, on a host
    window that embeds a plug-in's view. Before pressing, it waits until the server has the pointer
    at the position, on that window, over the embedded view's own window: a view that is attached
    but not yet mapped would let the press land on the host's window and be lost. */
class XTestPointer
{
public:
    XTestPointer();
    ~XTestPointer();

    bool available() const { return display != nullptr; }

    /** Presses and releases the left button at `screen`. The caller waits for the outcome. False
        if the pointer never rested over the embedded view there (not mapped yet, or covered). */
    bool click(juce::Component& window, juce::Point<int> screen);

    /** Moves to `screen` and leaves the pointer resting there, over the embedded view. False as
        for click. */
    bool rest(juce::Component& window, juce::Point<int> screen) { return moveOnto(window, screen); }

    /** Presses at `from`, moves in `steps` steps to `to`, each move seen by the server before the
        next, and releases there. False as for click. */
    bool drag(juce::Component& window, juce::Point<int> from, juce::Point<int> to, int steps = 4);

private:
    void moveTo(juce::Point<int> screen);
    void pressOrRelease(bool press);
    /** Moves to `screen` and waits until the pointer rests there over `window`'s embedded view. */
    bool moveOnto(juce::Component& window, juce::Point<int> screen);
    /** The pointer's place, and how many windows deep below `topLevel` it is (-1: not on it). */
    bool query(unsigned long topLevel, juce::Point<int>& position, int& depth) const;

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
};
} // namespace zarqtest
