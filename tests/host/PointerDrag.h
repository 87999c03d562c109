#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zarqtest
{
/** A real pointer drag through the X server's test extension: press, moves, release, at screen
    positions, each move seen by the server before the next. */
class PointerDrag
{
public:
    PointerDrag();
    ~PointerDrag();

    bool available() const { return display != nullptr; }

    /** Presses on `window` at `from`, moves in `steps` steps to `to`, releases there. False if
        the pointer never rested on `window` (not mapped there yet, or covered). */
    bool drag(juce::Component& window, juce::Point<int> from, juce::Point<int> to, int steps = 4);

private:
    void moveTo(juce::Point<int> screen);
    /** The pointer's place and the top-level window under it, asked of the server. */
    bool query(juce::Point<int>& position, unsigned long& topLevel) const;

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
};
} // namespace zarqtest
