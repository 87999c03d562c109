#pragma once

#include <array>
#include <cstddef>

/**
    What the band filter reads at one sample rate, row by row: each row's low-pass and high-pass
    cascade (the layouts of CoefsLumeria's rows, as doubles) and the coefficient of the one-pole
    chain that follows the low-pass. Row r sounds alike at every rate: its cascades and the chain
    at a low-pass row target of r are at half power at the frequencies where the 44.1 kHz rows put
    them at 44.1 kHz. CoefsLumeria holds the 44.1 kHz rows; lumeriaRowsAt() gives every rate's.
*/
struct LumeriaRows
{
    static constexpr int numRows = 512;
    static constexpr int lowPassRowSize = 16;
    static constexpr int highPassRowSize = 13;

    std::array<std::array<double, lowPassRowSize>, numRows> lowPass {};
    std::array<std::array<double, highPassRowSize>, numRows> highPass {};
    /** The chain's coefficient k (z += (v - z) k) at the low-pass row targets 0..512: r / 512 at
        44.1 kHz. */
    std::array<double, numRows + 1> chain {};

    /** The chain's coefficient at a low-pass row target between 0 and 511, interpolated between
        the whole rows (at 44.1 kHz exactly target / 512). */
    double chainCoefficient(float rowTarget) const noexcept
    {
        const int r = (int) rowTarget;
        const auto below = (std::size_t) r;
        return chain[below] + (chain[below + 1] - chain[below]) * (double) (rowTarget - (float) r);
    }
};
