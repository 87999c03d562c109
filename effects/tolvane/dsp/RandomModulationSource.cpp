/*
 * Draws a target when the block countdown runs out and glides the output toward target times
 * amplitude.
 */
#include "RandomModulationSource.h"

#include "engine/MyRandom.h"

namespace tolvane
{
float RandomModulationSource::step(float blockRate, float hertz, float amplitude, float coefficient,
                                   MyRandom& random) noexcept
{
    if (countdown <= 0)
    {
        // At 100 blocks per second and 2 Hz the countdown is 49, so a draw comes every 50 blocks.
        countdown = static_cast<std::int64_t>(blockRate / hertz - 1.0f);
        target = 2.0f * random.next() - 1.0f;
    }
    else
    {
        --countdown;
    }

    value += (target * amplitude - value) * coefficient * coefficient;
    return value;
}
} // namespace tolvane
