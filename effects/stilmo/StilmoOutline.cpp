#include "StilmoOutline.h"

#include <algorithm>

namespace
{
/** Extremes and mean of the polyline `ys` (one value per point) over the points' span [u0, u1]. */
struct Span
{
    float lowest, highest, mean;
};

Span spanOf(const std::vector<float>& ys, float u0, float u1)
{
    const int last = (int) ys.size() - 1;
    const auto at = [&](float u) {
        const int i = std::min((int) u, last - 1);
        return ys[(size_t) i] + (ys[(size_t) i + 1] - ys[(size_t) i]) * (u - (float) i);
    };
    // Between the column's edges the polyline bends only at the points inside it.
    float u = u0, y = at(u0);
    Span span { y, y, 0.0f };
    float area = 0.0f;
    for (int i = (int) u0 + 1;; ++i)
    {
        const float next = std::min((float) i, u1);
        const float yNext = next == u1 ? at(u1) : ys[(size_t) i];
        span.lowest = std::min(span.lowest, yNext);
        span.highest = std::max(span.highest, yNext);
        area += (y + yNext) * 0.5f * (next - u);
        u = next;
        y = yNext;
        if (next >= u1)
            break;
    }
    span.mean = u1 > u0 ? area / (u1 - u0) : y;
    return span;
}
} // namespace

void StilmoOutline::measure(const float* points, int count, int width, int height)
{
    measured.clear();
    if (width <= 0 || count < 2 || points == nullptr)
        return;

    const auto h = (float) height;
    tops.resize((size_t) count);
    bottoms.resize((size_t) count);
    float raise = 0.5f;
    for (int i = 0; i < count; ++i)
    {
        const float top = std::max(0.0f, h * (1.0f - points[i]) * 0.5f);
        const float bottom = std::min(h, h * (points[i] + 1.0f) * 0.5f) + 1.0f;
        // A point below 0 would turn its outline inside out: its ends are taken in order.
        tops[(size_t) i] = std::min(top, bottom);
        bottoms[(size_t) i] = std::max(top, bottom);
        raise = std::min(raise, tops[(size_t) i]);
    }

    const float pointsPerPixel = (float) (count - 1) / (float) width;
    measured.resize((size_t) width);
    for (int c = 0; c < width; ++c)
    {
        const float u0 = (float) c * pointsPerPixel;
        // The last column ends exactly at the newest point, whatever the rounding.
        const float u1 = c + 1 < width ? std::min((float) (c + 1) * pointsPerPixel, (float) (count - 1))
                                       : (float) (count - 1);
        const auto top = spanOf(tops, u0, u1);
        const auto bottom = spanOf(bottoms, u0, u1);
        measured[(size_t) c] = { top.lowest - raise,     top.highest - raise,    top.mean - raise,
                                 bottom.lowest - raise, bottom.highest - raise, bottom.mean - raise };
    }
}
