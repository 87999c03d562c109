#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Elastic (Ctrl/Cmd) dragging of the panel sliders: the thumb moves toward the pointer by a
    factor that grows with the time since the last step and shrinks with the pointer's distance
    (in pixels, weighted by 150) beyond a reach. While it is on, the owner's 50 ms timer replays
    the last drag so the thumb keeps moving when the mouse rests. */
class MyElasticDrag
{
public:
    /** Starts an elastic drag as if its last step lay `elapsedMs` milliseconds back, so that the
        first update already moves by that much time's factor (0: the first update waits). */
    void begin(juce::uint32 elapsedMs = 0);
    /** Ends an elastic drag, repainting the owner's parent to clear the line; false if none
        was on. */
    bool finish(juce::Component& owner);
    /** During an elastic drag: repaints the owner's parent, which draws the line. */
    void repaintLine(juce::Component& owner) const;
    bool isActive() const noexcept { return active; }

    /** New factor from the pointer's offset (dx, dy) to the thumb and the reach in pixels. */
    void update(float dx, float dy, float reach);
    /** The pointer clamped to 0..limit; when elastic, the thumb pulled toward it by the factor
        and kept inside 0..limit-1. */
    float follow(float from, float pointer, float limit) const;
    /** From `from` toward `target` by the factor, unclamped. */
    float pull(float from, float target) const noexcept { return from + (target - from) * factor; }

    /** Sends `component` a drag at (x, y) with the current modifiers. */
    static void replayDrag(juce::Component& component, float x, float y);
    /** The line from the thumb to the pointer: white over a black shadow one pixel down-right. */
    static void drawLine(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to);

private:
    bool active = false;
    juce::uint32 time = 0;
    float factor = 0.0f;
};
