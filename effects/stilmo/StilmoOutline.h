#pragma once

#include <vector>

/**
    The envelope's outline, measured per pixel column, for the waveform view to draw column by
    column rather than as a path of 2 x 1024 points: the same shape at the view's width, filled in
    a fraction of the time.

    The outline of `count` points v (0..1, oldest first) across a view of `width` x `height`: point
    i stands at x = i * width / (count - 1), from its top max(0, height * (1 - v) / 2) to its bottom
    min(height, height * (1 + v) / 2) + 1, straight lines joining the points; the whole outline is
    raised so that its highest top, or 0.5 if no top is higher, meets y = 0. Column c covers x from
    c to c + 1. y grows downward, in pixels.
*/
class StilmoOutline
{
public:
    struct Column
    {
        /** Where the outline's top edge runs in this column: from its highest (smallest y) to its
            lowest point, and its mean height over the column. */
        float top, lowestTop, meanTop;
        /** The same for the bottom edge: its highest point, its lowest and its mean. */
        float highestBottom, bottom, meanBottom;
    };

    /** Measures `count` points (fewer than 2 span no width: no columns). */
    void measure(const float* points, int count, int width, int height);

    /** One per pixel column, left to right. */
    const std::vector<Column>& columns() const noexcept { return measured; }

private:
    std::vector<float> tops, bottoms;
    std::vector<Column> measured;
};
