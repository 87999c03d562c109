/*
 * Builds the five modulation waveforms once at construction and returns one by item, with an
 * out-of-range item giving sine.
 */
#include "ModulationTables.h"

#include <cmath>

namespace tolvane
{
ModulationTables::ModulationTables()
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    for (int i = 0; i < size; ++i)
    {
        const float fi = static_cast<float>(i);
        tables[sine][i] = static_cast<float>(std::sin(twoPi * i / size));
        tables[square][i] = i < size / 2 ? 1.0f : -1.0f;
        // Up from -1 over the first half, down from +1 over the second.
        tables[triangle][i] = i < size / 2 ? fi / 256.0f - 1.0f : 1.0f - (fi - 512.0f) / 256.0f;
        // The divisors 512 and 256 assume a size of 1024: this ramp runs from -1 at entry 0 to
        // 511/512 at entry 1023.
        tables[risingRamp][i] = fi / 512.0f - 1.0f;
        tables[fallingRamp][i] = 1.0f - fi / 512.0f;
    }
}

const float* ModulationTables::table(int item) const noexcept
{
    if (item < 0 || item >= numItems)
        item = sine;
    return tables[static_cast<size_t>(item)].data();
}
} // namespace tolvane
