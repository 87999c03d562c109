#pragma once

#include "LumeriaFilterMemories.h"

#include <cstdint>
#include <type_traits>

/*
    One sample of the band filter's two cascades and chain, written once for one channel (T =
    double) and for the two channels of a stereo pair at once (T = Pair, a channel in each lane
    of a 128-bit vector): both run the same operations in the same order, so a pair gives
    its channels' results bit for bit. Internal to LumeriaChannel.
*/

namespace lumeria
{
using Pair = double __attribute__((vector_size(16)));
using PairMask = int64_t __attribute__((vector_size(16)));

/** Pass or reject known at compile time (one channel). */
template <bool reject>
inline double choose(std::bool_constant<reject>, double ifReject, double ifPass) noexcept
{
    return reject ? ifReject : ifPass;
}

/** Pass or reject per lane (a pair): all bits set in a rejecting lane. */
inline Pair choose(PairMask rejecting, Pair ifReject, Pair ifPass) noexcept
{
    return (Pair) (((PairMask) ifReject & rejecting) | ((PairMask) ifPass & ~rejecting));
}

/** The low-pass cascade's first section works at 1/256 of the gain (see CoefsLumeria). */
constexpr double lowPassMakeUp = 256.0;

/**
    One second-order section without input gain: u -> w = u - a1 w[n-1] - a2 w[n-2],
    y = w + w[n-2] + b1 w[n-1]. The state terms come first, so that the path from the section's
    input to its output is one sum. Every path through the filter is made of these and onePole(),
    so any arrangement of them (a pair of channels, or the stages of one channel spread over the
    lanes of a vector) gives the same results bit for bit.
*/
template <typename T>
inline T unscaledSection(T u, T a1, T a2, T b1, T& w1, T& w2) noexcept
{
    const T fed = a1 * w1 + a2 * w2;
    const T zeros = w2 + b1 * w1;
    const T w = u - fed;
    const T y = u + (zeros - fed);
    w2 = w1;
    w1 = w;
    return y;
}

/** A section with input gain g: the section above on g u (so a section of gain 1 is the one
    above exactly, 1 × u being u). */
template <typename T>
inline T section(T u, T g, T a1, T a2, T b1, T& w1, T& w2) noexcept
{
    return unscaledSection(g * u, a1, a2, b1, w1, w2);
}

/** One one-pole of the chain, z += (v - z) k written as z (1 - k) + v k. */
template <typename T>
inline T onePole(T v, T k, T keep, T& pole) noexcept
{
    pole = v * k + pole * keep;
    return pole;
}

/** Low-pass section s of a row {g, a2, a1, b1 per section}. */
template <typename T>
inline T lowPassSection(T u, const T* row, int s, T& w1, T& w2) noexcept
{
    const T* c = row + 4 * s;
    return section(u, c[0], c[2], c[1], c[3], w1, w2);
}

/** High-pass section s of a row {g, then b1, a1, a2 per section}. */
template <typename T>
inline T highPassSection(T u, const T* row, int s, T& w1, T& w2) noexcept
{
    const T* h = row + 1 + 3 * s;
    return unscaledSection(u, h[1], h[2], h[0], w1, w2);
}

/**
    x (gain × input) through the cascades at the rows `lowPassRow` and `highPassRow` and through
    the chain z += (v - z) k:
        pass:   chain(high-pass(256 × low-pass(x)))
        reject: high-pass(x) + chain(256 × low-pass(x))
*/
template <typename T, typename Reject>
inline T filterSample(T x, const T* lowPassRow, const T* highPassRow, FilterMemories<T>& m, T k, T keep,
                      Reject reject) noexcept
{
    T u = x;
    for (int s = 0; s < 4; ++s)
        u = lowPassSection(u, lowPassRow, s, m.lowPass[s][0], m.lowPass[s][1]);
    const T yLP = lowPassMakeUp * u;

    u = choose(reject, x, yLP) * highPassRow[0];
    for (int s = 0; s < 4; ++s)
        u = highPassSection(u, highPassRow, s, m.highPass[s][0], m.highPass[s][1]);
    const T yHP = u;

    T v = choose(reject, yLP, yHP);
    for (T& pole : m.chain)
        v = onePole(v, k, keep, pole);
    return choose(reject, yHP + v, v);
}
} // namespace lumeria
