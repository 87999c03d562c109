#pragma once

#include "MyNumeric.h"

#include <algorithm>

/**
    A band given by its two normalised edges and its two views, centre and width, as the filter
    effects couple them: an edge never passes the other; centre and width move both edges, each
    clipped to 0..1, while they keep the values they were set to (so after clipping the width can
    exceed the distance between the edges).
*/
namespace bandEdges
{
struct Edges
{
    float low, high;
};

/** The high edge written: it stays at or above `low`. */
inline float highAtOrAbove(float low, float value) noexcept { return value < low ? low : value; }
/** The low edge written: it stays at or below `high`. */
inline float lowAtOrBelow(float high, float value) noexcept { return value > high ? high : value; }

inline float centreOf(float low, float high) noexcept { return Clip(0.0f, 1.0f, (high + low) * 0.5f); }
inline float widthOf(float low, float high) noexcept { return Clip(0.0f, 1.0f, high - low); }

/** The edges of the band of `centre` and `width`, each clipped to 0..1. */
inline Edges fromCentreAndWidth(float centre, float width) noexcept
{
    const double c = centre, w = width;
    return { (float) std::clamp(c - w * 0.5, 0.0, 1.0), (float) std::clamp(c + w * 0.5, 0.0, 1.0) };
}

/** Random band: centre and width drawn uniformly in 0..1 (`draw` answers 0..1). */
template <typename Draw>
Edges drawn(Draw&& draw)
{
    const float centre = Clip(0.0f, 1.0f, draw());
    const float width = Clip(0.0f, 1.0f, draw());
    return fromCentreAndWidth(centre, width);
}

/** The band of `low`..`high` with its centre, then its width, moved by `variation` times what
    `offset` answers (-0.5..0.5), each clipped to 0..1. */
template <typename Offset>
Edges varied(float low, float high, float variation, Offset&& offset)
{
    const float centre = Clip(0.0f, 1.0f, centreOf(low, high) + variation * offset());
    const float width = Clip(0.0f, 1.0f, widthOf(low, high) + variation * offset());
    return fromCentreAndWidth(centre, width);
}
} // namespace bandEdges
