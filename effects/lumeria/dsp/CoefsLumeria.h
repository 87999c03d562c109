#pragma once

#include "LumeriaRows.h"

#include <array>
#include <cstdint>

/**
    The band filter's two coefficient tables: 512 rows, each an 8th-order elliptic low-pass
    (CoefLPArray) or high-pass (CoefHPArray) cascade of four second-order sections, designed at
    44100 Hz for the edge frequency rowFrequency(r). Stored as Q30 fixed point (value = integer
    / 2^30); the signal path reads the same values exactly, as doubles: these are the 44.1 kHz
    LumeriaRows, whose chain coefficient at row target r is r / 512.

    Low-pass row: four sections {g, a2, a1, b1}; sections' DC gains 1/256, 1, 1, 1, so the cascade
    times 256 has a DC gain of 1 and a pass band between 0 and +0.0206 dB.
    High-pass row: one gain g, then four sections {b1, a1, a2}; g puts the gain at the Nyquist
    frequency at -0.0206 dB, so the pass band lies between -0.0206 and 0 dB.
    A section turns its input u into y by
        w = g u - a1 w[n-1] - a2 w[n-2],   y = w + w[n-2] + b1 w[n-1]
    (g = 1 for the high-pass sections after the first): zeros on the unit circle at cos θ = -b1/2.

    Built once per process, on the first call of get() (call it from a constructor, never first
    from the audio thread), and shared read-only by every instance.
*/
struct CoefsLumeria : LumeriaRows
{
    static constexpr int sectionsPerCascade = 4;
    static constexpr double q30 = 1073741824.0; // 2^30
    /** Design rate of every row (lumeriaRowsAt() designs the other rates' rows). */
    static constexpr double designRate = 44100.0;
    /** Gain of the high-pass cascade at the Nyquist frequency, in dB (the prototype's ripple). */
    static constexpr double highPassNyquistDb = -0.0206;

    std::array<std::array<int32_t, lowPassRowSize>, numRows> CoefLPArray {};
    std::array<std::array<int32_t, highPassRowSize>, numRows> CoefHPArray {};

    /** Pass-band edge of row r at 44100 Hz: 20 × 1100^(r/511) Hz, 20 Hz at row 0, 22000 Hz at 511. */
    static double rowFrequency(int row) noexcept;

    static const CoefsLumeria& get();

private:
    CoefsLumeria();
};
