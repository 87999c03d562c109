#include "SplicingVoice.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
namespace
{
constexpr float gainSmoothing = 0.0005f; // per sample: a time constant of 2000 samples
constexpr float silentGain = 0.01f;      // the Gain floor; at or below it the voice does not run

/** Linear interpolation at a fractional position; positions may be negative and wrap by the mask. */
float readLine(const SpliceLine& line, double position) noexcept
{
    const double whole = std::floor(position);
    const auto i = static_cast<std::int64_t>(whole);
    const auto f = static_cast<float>(position - whole);
    const float a = line.samples[i & line.mask];
    const float b = line.samples[(i + 1) & line.mask];
    return a + (b - a) * f;
}

/**
    The splice period recorded with the sample at a position. A cleared line holds 0 there; a zero
    period would pin an upward voice at distance 0, reading unwritten samples until the line wraps.
*/
float periodAt(const SpliceLine& line, double position) noexcept
{
    const auto i = static_cast<std::int64_t>(std::floor(position));
    const auto recorded = line.periods[i & line.mask];
    return recorded > 0 ? static_cast<float>(recorded) : line.fallbackPeriod;
}

/**
    Weight change per sample for a crossfade over `length` samples of travel at `rate`; at least
    `minimumStep`. A negative length (the head beyond the line's end) gives the minimum; a zero
    length gives an instant crossfade, or the minimum at rate 0.
*/
float crossfadeStepFor(float rate, float length, float minimumStep) noexcept
{
    const double step = std::fabs(static_cast<double>(rate)) / length;
    return step >= minimumStep ? static_cast<float>(step) : minimumStep;
}

/** Crossfade travel X of a splice period P: P + X is the window length. */
float crossfadeTravel(float period, float xfadeFactor) noexcept
{
    return static_cast<float>(period / (1.0 - xfadeFactor * 0.5f) - period);
}
} // namespace

void SplicingVoice::reset(float lineLength, float minimumStep, bool resplice) noexcept
{
    readDistance = lineLength * 0.01f;
    rate = 0.0f;
    previousRate = 0.0f;
    smoothedGain = 0.0f;
    crossfading = false;
    respliceRequested = resplice;
    mainWeight = 1.0f;
    oldWeight = 0.0f;
    windowEnd = lineLength / 4.0f;
    windowStart = 0.0f;
    crossfadeLength = 0.0f;
    oldHeadOffset = 0.0f;
    crossfadeStep = minimumStep;
}

void SplicingVoice::beginBlock(float newRate, float minimumStep) noexcept
{
    rate = newRate;
    if (rate != previousRate)
    {
        crossfadeStep = crossfadeStepFor(rate, crossfadeLength, minimumStep);

        const bool signChanged = (previousRate < 0.0f && rate >= 0.0f) || (previousRate > 0.0f && rate <= 0.0f);
        if (signChanged && crossfading)
        {
            // The old head now leads: it becomes the main head, at its own distance.
            std::swap(mainWeight, oldWeight);
            readDistance += rate < 0.0f ? oldHeadOffset : -oldHeadOffset;
        }
    }
    previousRate = rate;
}

void SplicingVoice::startCrossfade(float length, float minimumStep) noexcept
{
    crossfading = true;
    crossfadeLength = length;
    crossfadeStep = crossfadeStepFor(rate, crossfadeLength, minimumStep);
    oldWeight = mainWeight;
    mainWeight = 1.0f - mainWeight;
}

void SplicingVoice::spliceForward(const SpliceLine& line, std::int64_t writeIndex, float delaySamples,
                                  float xfadeFactor, float minimumStep) noexcept
{
    const float d = readDistance;
    const float period = periodAt(line, static_cast<double>(writeIndex) - d);
    const float travel = crossfadeTravel(period, xfadeFactor);

    startCrossfade(std::min(line.length - d, travel), minimumStep);

    // The new head starts one crossfade before the window's start, the old one carries on.
    windowEnd = std::min(line.length - travel, delaySamples + period);
    windowStart = windowEnd + travel - period;
    const float newDistance = windowStart - crossfadeLength;
    oldHeadOffset = d - newDistance;
    readDistance = newDistance;
}

void SplicingVoice::spliceBackward(const SpliceLine& line, std::int64_t writeIndex, float delaySamples,
                                   float xfadeFactor, float minimumStep) noexcept
{
    const float d = readDistance;
    const float period = periodAt(line, static_cast<double>(writeIndex) - d);
    const float travel = crossfadeTravel(period, xfadeFactor);

    startCrossfade(std::min(d, travel), minimumStep);

    // The new head starts one crossfade beyond the window's end, the old one carries on.
    windowEnd = std::min(delaySamples + period, line.length - travel);
    windowStart = travel + windowEnd - period;
    const float newDistance = crossfadeLength + windowEnd;
    oldHeadOffset = newDistance - d;
    readDistance = newDistance;
}

float SplicingVoice::process(const SpliceLine& line, std::int64_t writeIndex, float delaySamples,
                             float xfadeFactor, float gain, bool bypassed, float minimumStep) noexcept
{
    if (!(gain > silentGain))
        return 0.0f;

    const float targetGain = bypassed ? 0.0f : gain;
    smoothedGain += (targetGain - smoothedGain) * gainSmoothing;

    readDistance += rate;

    const bool respliceNow = respliceRequested && !crossfading;
    if (rate > 0.0f && (readDistance > windowEnd || respliceNow))
    {
        if (respliceNow)
            respliceRequested = false;
        spliceForward(line, writeIndex, delaySamples, xfadeFactor, minimumStep);
    }

    const bool respliceBackNow = respliceRequested && !crossfading;
    if (rate < 0.0f && (readDistance < windowStart || respliceBackNow))
    {
        if (respliceBackNow)
            respliceRequested = false;
        spliceBackward(line, writeIndex, delaySamples, xfadeFactor, minimumStep);
    }

    const double position = static_cast<double>(writeIndex) - readDistance;
    float out = 0.0f;

    if (crossfading)
    {
        const double oldPosition = rate > 0.0f ? position - oldHeadOffset : position + oldHeadOffset;
        out = readLine(line, oldPosition) * oldWeight * smoothedGain;
        if (oldWeight > 0.0f)
        {
            oldWeight -= crossfadeStep;
            if (oldWeight <= 0.0f)
            {
                oldWeight = 0.0f;
                crossfading = false;
            }
        }
    }

    out += readLine(line, position) * mainWeight * smoothedGain;
    if (mainWeight < 1.0f)
        mainWeight = std::min(1.0f, mainWeight + crossfadeStep);

    return out;
}
} // namespace tolvane
