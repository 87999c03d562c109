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
    x (gain × input) through the cascades at the rows `lowPassRow` ({g, a2, a1, b1} per section)
    and `highPassRow` (g, then {b1, a1, a2} per section) and through the chain z += (v - z) k:
        pass:   chain(high-pass(256 × low-pass(x)))
        reject: high-pass(x) + chain(256 × low-pass(x))
    Each section's state terms come first, so that the path from a section's input to its output
    is one product and one sum; the chain runs as z (1 - k) + v k for the same reason.
*/
template <typename T, typename Reject>
inline T filterSample(T x, const T* lowPassRow, const T* highPassRow, FilterMemories<T>& m, T k, T keep,
                      Reject reject) noexcept
{
    const T* c = lowPassRow;
    T u = x;
    for (int s = 0; s < 4; ++s, c += 4)
    {
        auto& w1 = m.lowPass[s][0];
        auto& w2 = m.lowPass[s][1];
        const T fed = c[2] * w1 + c[1] * w2; // a1 w[n-1] + a2 w[n-2]
        const T zeros = w2 + c[3] * w1;      // w[n-2] + b1 w[n-1]
        const T t = c[0] * u;
        const T w = t - fed;
        u = t + (zeros - fed); // w + w[n-2] + b1 w[n-1]
        w2 = w1;
        w1 = w;
    }
    const T yLP = lowPassMakeUp * u;

    const T* h = highPassRow;
    u = choose(reject, x, yLP) * h[0];
    ++h;
    for (int s = 0; s < 4; ++s, h += 3)
    {
        auto& w1 = m.highPass[s][0];
        auto& w2 = m.highPass[s][1];
        const T fed = h[1] * w1 + h[2] * w2;
        const T zeros = w2 + h[0] * w1;
        const T w = u - fed;
        u += zeros - fed;
        w2 = w1;
        w1 = w;
    }
    const T yHP = u;

    T v = choose(reject, yLP, yHP);
    for (T& pole : m.chain)
    {
        pole = v * k + pole * keep;
        v = pole;
    }
    return choose(reject, yHP + v, v);
}
} // namespace lumeria
