#pragma once

#include <cstdint>

/**
    What the Belvox panel's filter display reads from the effect at every editor tick. The effect
    implements it; the panel reaches it through MyEffect, never through the processor's class.
    Message thread.
*/
class BelvoxDisplayFeed
{
public:
    virtual ~BelvoxDisplayFeed() = default;

    /** The filter count N per channel; positions[i] the position 0..1 of pair i's detuned frequency
        and levels[i] the mean peak of its two filters since the last call (then cleared). Both
        arrays hold at least 64 floats. */
    virtual int64_t getFrequencesBelvox(float* positions, float* levels) = 0;
};
