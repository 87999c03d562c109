#pragma once

#include <atomic>
#include <cstdint>

/**
    What the parameter setters, the detuning step and the panel share with the filter bank: one
    value or table each, written and read with relaxed atomics, so any thread may write while a
    block runs. The audio thread takes the tables at the top of each block (placement targets
    at the block's glide), so a table being refilled is seen partly old and partly new for at
    most one block.

    Slots: filter j = 0..127; pair k is filters 2k (left) and 2k + 1 (right). With a stereo input
    the pair shares frequency and held factor k; with a mono input every filter has its own.
*/
struct BelvoxBankControls
{
    static constexpr int numFilters = 128;
    static constexpr int numPairs = numFilters / 2;
    static constexpr int numGains = 8;
    static constexpr float initialCoefficient = 0.13f;

    BelvoxBankControls() noexcept { reset(); }

    /** The start state: coefficients 0.13, held factors 1, placement targets 0, no peaks. */
    void reset() noexcept
    {
        for (int j = 0; j < numFilters; ++j)
        {
            baseCoefficient[j].store(initialCoefficient, std::memory_order_relaxed);
            coefficient[j].store(initialCoefficient, std::memory_order_relaxed);
            heldFactor[j].store(1.0f, std::memory_order_relaxed);
            peak[j].store(0.0f, std::memory_order_relaxed);
            for (int g = 0; g < numGains; ++g)
            {
                firstPlacement[j][g].store(0.0f, std::memory_order_relaxed);
                secondPlacement[j][g].store(0.0f, std::memory_order_relaxed);
            }
        }
    }

    /** Coefficients 2 sin(pi f / rate) of the spread centre frequencies. */
    std::atomic<float> baseCoefficient[numFilters];
    /** The base coefficients times the held factors, at most 1.8: what the filters run on. */
    std::atomic<float> coefficient[numFilters];
    /** Detune factors of the sample-and-hold. */
    std::atomic<float> heldFactor[numFilters];
    /** Largest absolute output of each filter since the panel last took it. */
    std::atomic<float> peak[numFilters];
    /** Placement targets: with a stereo input, placement k of the first bank places filter 2k and
        of the second bank filter 2k + 1; with a mono input, placement j of the first bank places
        filter j. */
    std::atomic<float> firstPlacement[numFilters][numGains];
    std::atomic<float> secondPlacement[numFilters][numGains];

    /** Filters per channel, an even count 2..64. */
    std::atomic<int> filtersPerChannel { 2 };
    std::atomic<float> levelTarget { 1.0f };
    std::atomic<float> dampingTarget { 0.4f };
    /** Linear input gain. */
    std::atomic<float> gainTarget { 1.0f };
    /** Range of the held factors: each lies in [1 - a/2, 1 + a/2). */
    std::atomic<float> detuneAmount { 0.0f };
    /** Chance that a factor is redrawn at a detuning step. */
    std::atomic<float> holdProbability { 0.0f };
};
