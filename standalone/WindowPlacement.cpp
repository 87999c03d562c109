#include "WindowPlacement.h"

#include <limits>

namespace
{
/** The area holding most of `frame`, or the nearest one when none holds any of it. */
juce::Rectangle<int> screenFor(juce::Rectangle<int> frame, const juce::RectangleList<int>& areas)
{
    juce::Rectangle<int> best;
    juce::int64 bestOverlap = 0;
    auto bestDistance = std::numeric_limits<double>::max();
    for (const auto& area : areas)
    {
        const auto overlap = area.getIntersection(frame);
        const auto overlapSize = (juce::int64) overlap.getWidth() * overlap.getHeight();
        const auto distance = area.getConstrainedPoint(frame.getCentre()).getDistanceFrom(frame.getCentre());
        if (overlapSize > bestOverlap || (bestOverlap == 0 && overlapSize == 0 && distance < bestDistance))
        {
            best = area;
            bestOverlap = overlapSize;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace

namespace WindowPlacement
{
juce::Point<int> keepOnScreen(juce::Rectangle<int> frame, const juce::RectangleList<int>& areas)
{
    // A stored position may be any integer: brought within reach of the screens first, so that
    // the frame's edges and centre are numbers.
    constexpr int farOff = 1 << 24;
    frame.setPosition(juce::jlimit(-farOff, farOff, frame.getX()), juce::jlimit(-farOff, farOff, frame.getY()));
    // Across two screens is on the screens.
    if (areas.isEmpty() || areas.containsRectangle(frame))
        return frame.getPosition();
    const auto screen = screenFor(frame, areas);
    // Larger than the screen: the far edge goes off it, the title bar and menu bar stay.
    const int x = juce::jlimit(screen.getX(), juce::jmax(screen.getX(), screen.getRight() - frame.getWidth()), frame.getX());
    const int y = juce::jlimit(screen.getY(), juce::jmax(screen.getY(), screen.getBottom() - frame.getHeight()), frame.getY());
    return { x, y };
}
} // namespace WindowPlacement
