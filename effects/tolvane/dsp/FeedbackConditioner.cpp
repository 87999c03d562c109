#include "FeedbackConditioner.h"

#include <cmath>

namespace tolvane
{
namespace
{
constexpr float targetLevel = 0.45f;
constexpr float riseRate = 0.0001f;
constexpr float fallRate = 0.00125f;
constexpr float dcRate = 0.000001f;
} // namespace

float FeedbackConditioner::process(float difference) noexcept
{
    const float fb = difference * agcGain - dcLevel;
    dcLevel += fb * dcRate;

    const float error = targetLevel - std::fabs(fb);
    agcGain += error * (error > 0.0f ? riseRate : fallRate);

    // Also turns a NaN gain into 0 rather than letting it stick.
    if (!(agcGain >= 0.0f))
        agcGain = 0.0f;
    else if (agcGain > 1.0f)
        agcGain = 1.0f;

    return fb;
}
} // namespace tolvane
