#pragma once

#include "BelvoxBankControls.h"

/**
    The Belvox signal path: up to 128 state-variable filters that share one response, resonance
    and input level, each placed over up to eight outputs, then a dry/wet mix. Per filter and
    sample: hp = level x - feedback; bp += F hp; lp += F bp; feedback = damping bp + lp; the
    output is lp, bp or hp by Type.

    Audio thread only. It reads the shared values (BelvoxBankControls) at the top of each block
    and the filter count, coefficients, targets and placements are constant within it. Filters
    run four at a time; the wet sums it computes are only those the output layout writes.
*/
class BelvoxFilterBank
{
public:
    static constexpr int numFilters = BelvoxBankControls::numFilters;
    static constexpr int numSlots = BelvoxBankControls::numGains;

    /** One block: the input copies, the output slots and the block's targets. */
    struct Block
    {
        const float* left = nullptr;
        /** Null for a mono input: then every filter hears `left`. */
        const float* right = nullptr;
        /** The eight output slots; null where the layout has no channel. */
        float* const* slots = nullptr;
        int numFrames = 0;
        int outputs = 2;
        /** 0 while bypassed, else the Mix value. */
        float mixTarget = 1.0f;
        /** The stored Type: 0 low-pass, 0.5 band-pass, anything else high-pass. */
        float type = 0.5f;
    };

    BelvoxFilterBank() noexcept;

    /** Clears the filter states; glides and placements go on from where they are. */
    void reset() noexcept;

    /** Runs one block. The first block after construction starts the level, the damping and the
        placements at their targets: gliding from the start values, a filter tuned high would
        run unstable (F^2 + 2 F damping > 4) until the damping came down. */
    void process(const Block& block, BelvoxBankControls& controls) noexcept;

    /** The current input gain, mix, level and damping, for tests. */
    float inputGain() const noexcept { return gain; }
    float mix() const noexcept { return smoothedMix; }
    float level() const noexcept { return filterLevel; }
    float damping() const noexcept { return filterDamping; }
    /** Gain g of the current placement of filter j as the last block used it. */
    float placementGain(int j, int g, bool stereoInput) const noexcept;

private:
    typedef float Quad __attribute__((vector_size(16)));
    static constexpr int numQuads = numFilters / 4;

    /** Coefficients and placements for the block, and the gains of the `sums` wet sums it writes. */
    void takeControls(const BelvoxBankControls& controls, int numFiltersInUse, bool stereoInput, int sums) noexcept;
    void glidePlacements(const BelvoxBankControls& controls, bool stereoInput) noexcept;
    void publishPeaks(BelvoxBankControls& controls, int numFiltersInUse) noexcept;

    template <int tap, int numSums>
    void run(const Block& block, int numQuadsInUse, float levelTarget, float dampingTarget, float gainTarget) noexcept;

    // Filter j is lane j % 4 of quad j / 4.
    Quad bandPass[numQuads] {};
    Quad lowPass[numQuads] {};
    Quad feedback[numQuads] {};
    Quad coefficient[numQuads] {};
    Quad peak[numQuads] {};
    /** Gain of filter j in wet sum s. */
    Quad sumGains[numSlots][numQuads] {};

    float firstPlacement[numFilters][numSlots] {};
    float secondPlacement[numFilters][numSlots] {};

    float gain = 0.0f;
    float smoothedMix = 0.0f;
    float filterLevel = 1.0f;
    float filterDamping = 0.4f;
    bool startAtTargets = true;
};
