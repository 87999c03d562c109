#include "PitchPeriodDetector.h"

#include <cmath>

namespace tolvane
{
namespace
{
constexpr float lowPassCoefficient = 0.05f;
constexpr float longestCount = 2000.0f;   // samples without a counted crossing before giving up
constexpr float matchTolerance = 10.0f;   // samples between two intervals that confirm a period
constexpr float periodSmoothing = 0.005f; // per sample
} // namespace

void PitchPeriodDetector::reset(float initialPeriod) noexcept
{
    lowPassStages.fill(0.0f);
    previousFiltered = 0.0f;
    periodCounter = 0.0f;
    lastPeriod = 0.0f;
    detectedPeriod = initialPeriod;
    smoothedPeriod = 0.0f;
}

float PitchPeriodDetector::process(float x, float windowPeriod, bool enabled) noexcept
{
    periodCounter += 1.0f;
    previousFiltered = lowPassStages[5];

    lowPassStages[0] += (x - lowPassStages[0]) * lowPassCoefficient;
    for (size_t k = 1; k < lowPassStages.size(); ++k)
        lowPassStages[k] += (lowPassStages[k - 1] - lowPassStages[k]) * lowPassCoefficient;

    if (periodCounter > longestCount)
    {
        detectedPeriod = windowPeriod;
        periodCounter = 0.0f;
    }
    else if (periodCounter >= windowPeriod)
    {
        // Crossings sooner than one window period after the last counted one are not counted,
        // so the result is the shortest multiple of the input period at or above the window period.
        if (periodCounter > 4.0f * windowPeriod)
            periodCounter = 4.0f * windowPeriod;

        if (lowPassStages[5] >= 0.0f && previousFiltered < 0.0f)
        {
            if (std::fabs(periodCounter - lastPeriod) < matchTolerance)
                detectedPeriod = periodCounter;
            lastPeriod = periodCounter;
            periodCounter = 0.0f;
        }
    }

    if (enabled)
        smoothedPeriod += (detectedPeriod - smoothedPeriod) * periodSmoothing;
    else
        smoothedPeriod = windowPeriod;

    return smoothedPeriod;
}
} // namespace tolvane
