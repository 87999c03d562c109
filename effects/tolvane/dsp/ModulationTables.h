#pragma once

#include <array>

namespace tolvane
{
/**
    The five 1024-entry waveforms of the periodic modulation, built once and selected by item:
    0 sine, 1 square, 2 triangle, 3 rising ramp, 4 falling ramp. Every entry is in -1..+1.
*/
class ModulationTables
{
public:
    static constexpr int size = 1024;
    static constexpr int mask = size - 1;

    enum Item
    {
        sine = 0,
        square,
        triangle,
        risingRamp,
        fallingRamp,
        numItems
    };

    ModulationTables();

    /** The table of an item; an item outside 0..4 gives the sine table. */
    const float* table(int item) const noexcept;

private:
    std::array<std::array<float, size>, numItems> tables {};
};
} // namespace tolvane
