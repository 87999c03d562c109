#pragma once

#include "MyNumeric.h"

#include <algorithm>
#include <cstdint>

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
/**
    The rule of a Coupling whose members are, in this order, the low edge, the high edge, the
    centre and the width (see Coupling::Rule): an edge written stays on its side of the other and
    moves the centre and width views; a centre or width written moves both edges, each clipped,
    while the views keep what was set.
*/
inline uint32_t couplingRule(int written, float value, float* v) noexcept
{
    enum Member { lowEdge, highEdge, centre, width };
    switch (written)
    {
        case lowEdge: v[lowEdge] = lowAtOrBelow(v[highEdge], value); break;
        case highEdge: v[highEdge] = highAtOrAbove(v[lowEdge], value); break;
        default:
        {
            v[written] = value;
            const auto e = fromCentreAndWidth(v[centre], v[width]);
            v[lowEdge] = e.low;
            v[highEdge] = e.high;
            return (1u << lowEdge) | (1u << highEdge);
        }
    }
    v[centre] = centreOf(v[lowEdge], v[highEdge]);
    v[width] = widthOf(v[lowEdge], v[highEdge]);
    return (1u << centre) | (1u << width);
}
} // namespace bandEdges
