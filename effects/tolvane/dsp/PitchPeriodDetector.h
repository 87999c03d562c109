#pragma once

#include <array>

namespace tolvane
{
/**
    Finds the period of the input, in samples, for the splice length of the voices.

    The input is low-passed by six one-pole stages (coefficient 0.05 each); upward zero crossings
    of the result that come at least one window period after the previous counted crossing are
    timed. A period is confirmed when two such intervals in a row agree within 10 samples. When
    no crossing is counted for 2000 samples the window period is used instead. The smoothed
    period glides toward the detected one (coefficient 0.005 per sample) while detection is on;
    while it is off it is the window period.
*/
class PitchPeriodDetector
{
public:
    /** Clears the filter and counters; `initialPeriod` (samples) is the detected period until the first detection. */
    void reset(float initialPeriod) noexcept;

    /**
        Runs one input sample.
        @param x             the input sample (left + right in stereo)
        @param windowPeriod  the splice period from Window and Xfade, in samples
        @param enabled       whether the voices splice on the detected period
        @returns             the smoothed period in samples
    */
    float process(float x, float windowPeriod, bool enabled) noexcept;

    float getDetectedPeriod() const noexcept { return detectedPeriod; }
    float getSmoothedPeriod() const noexcept { return smoothedPeriod; }

private:
    std::array<float, 6> lowPassStages {};
    float previousFiltered = 0.0f;
    float periodCounter = 0.0f;
    float lastPeriod = 0.0f;
    float detectedPeriod = 0.0f;
    float smoothedPeriod = 0.0f;
};
} // namespace tolvane
