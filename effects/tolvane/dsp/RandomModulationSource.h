#pragma once

#include <cstdint>

class MyRandom;

namespace tolvane
{
/**
    Block-rate random modulation of one voice's rate: a new target in -1..+1 is drawn every
    1 / frequency seconds (counted in blocks) and the output glides toward target x amplitude.
*/
class RandomModulationSource
{
public:
    void reset() noexcept
    {
        target = 0.0f;
        value = 0.0f;
        countdown = 0;
    }

    /** Makes the next block draw a new target. */
    void restart() noexcept { countdown = 0; }

    /**
        One block.
        @param blockRate    blocks per second
        @param hertz        draws per second, at least 0.1
        @param amplitude    0..1
        @param coefficient  1 - Random Smooth; the glide factor per block is its square
        @returns            the modulation of the rate for this block
    */
    float step(float blockRate, float hertz, float amplitude, float coefficient, MyRandom& random) noexcept;

    float getValue() const noexcept { return value; }

private:
    float target = 0.0f;
    float value = 0.0f;
    std::int64_t countdown = 0;
};
} // namespace tolvane
