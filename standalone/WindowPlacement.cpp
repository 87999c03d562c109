#include "WindowPlacement.h"

#include <limits>

namespace
{
/** The area holding most of `strip`, or the nearest one when none holds any of it. */
juce::Rectangle<int> screenFor(juce::Rectangle<int> strip, const juce::RectangleList<int>& areas)
{
    juce::Rectangle<int> best;
    juce::int64 bestOverlap = 0;
    auto bestDistance = std::numeric_limits<double>::max();
    for (const auto& area : areas)
    {
        const auto overlap = area.getIntersection(strip);
        const auto overlapSize = (juce::int64) overlap.getWidth() * overlap.getHeight();
        const auto distance = area.getConstrainedPoint(strip.getCentre()).getDistanceFrom(strip.getCentre());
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
juce::Point<int> keepTopOnScreen(juce::Rectangle<int> frame, int topHeight, const juce::RectangleList<int>& areas)
{
    const auto strip = frame.withHeight(juce::jmax(1, topHeight));
    if (areas.isEmpty() || areas.containsRectangle(strip))
        return frame.getPosition();
    const auto screen = screenFor(strip, areas);
    const int x = juce::jlimit(screen.getX(), juce::jmax(screen.getX(), screen.getRight() - frame.getWidth()), frame.getX());
    const int y = juce::jlimit(screen.getY(), juce::jmax(screen.getY(), screen.getBottom() - strip.getHeight()), frame.getY());
    return { x, y };
}
} // namespace WindowPlacement
