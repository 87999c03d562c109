#pragma once

namespace lumeria
{
/** What one channel of the band filter remembers between samples: w[n-1] ([0]) and w[n-2] ([1])
    of each section of its two cascades, and the states of its chain of one-poles. T is double
    for one channel, a vector of two doubles for the two channels of a pair. */
template <typename T>
struct FilterMemories
{
    T lowPass[4][2];
    T highPass[4][2];
    T chain[8];
};
} // namespace lumeria
