/*
 * Holds the shared moving-source settings as converted quantities. Each setter clips its value;
 * the following-time and circle-frequency setters also convert it at the current conversion rate.
 * prepareRate() picks that rate and the delay-line length, then recomputes both rate-dependent
 * quantities from the stored normalised values. forBlock() packs what a block reads.
 */
#include "VantrelSettings.h"

#include "VantrelTables.h"
#include "VantrelValues.h"

#include "engine/NormalisedValue.h"

#include <cmath>

namespace
{
constexpr double lowestOwnRate = 22000.0; // at or below it the conversions run at 44100 Hz
constexpr float substituteRate = 44100.0f;
} // namespace

VantrelSettings::VantrelSettings() noexcept
{
    recomputeRateDependent();
    // Gain 0 still gives 2·10^-4.8 ≈ 3.2e-5, not silence.
    setGain(0.0f);
}

int64_t VantrelSettings::lineLengthForRate(double hostRate) noexcept
{
    // 44100 Hz gets 16384 samples, about 0.37 s; 88200 Hz gets 32768 and 192000 Hz gets 65536.
    // Each length is a power of two, so length - 1 serves as the index mask.
    if (hostRate <= 48000.0)
        return 16384;
    if (hostRate <= 96000.0)
        return 32768;
    return 65536;
}

bool VantrelSettings::prepareRate(double hostRate) noexcept
{
    bool replaceLines = false;
    if (! std::isfinite(hostRate) || hostRate <= lowestOwnRate)
    {
        rate = substituteRate;
    }
    else
    {
        // Truncated to whole Hz, so 44100.7 converts at 44100; the exact host rate is what is
        // stored and compared, so a change only in the fraction still replaces the lines.
        rate = (float) (long) hostRate;
        if (hostRate != stored)
        {
            stored = hostRate;
            length = lineLengthForRate(hostRate);
            replaceLines = true;
        }
    }
    // Runs on both branches, the substitute rate included, so the coefficient and the increment
    // always match the rate just chosen.
    recomputeRateDependent();
    return replaceLines;
}

VantrelSettings::Block VantrelSettings::forBlock(bool bypassed) const noexcept
{
    // Bypass sets only the mix target to 0; the mix glide then fades the wet part out instead of
    // cutting it.
    return { bypassed ? 0.0f : mix, coefficient, radius, gain, amplitude, variation, increment,
             (uint64_t) length - 1, (float) length };
}

void VantrelSettings::recomputeRateDependent() noexcept
{
    setFollowingTime(followingTime);
    setCircleFrequency(circleFrequency);
}

void VantrelSettings::setGain(float v) noexcept
{
    float g = 0.0f;
    FloatToGainVantrelDSP(sanitiseNormalised(v), &g);
    gain = 2.0f * g;
}

void VantrelSettings::setMix(float v) noexcept
{
    mix = sanitiseNormalised(v);
}

void VantrelSettings::setAmplitudeVariation(float v) noexcept
{
    amplitude = sanitiseNormalised(v);
}

void VantrelSettings::setVantrelVariation(float v) noexcept
{
    variation = sanitiseNormalised(v);
}

void VantrelSettings::setFollowingTime(float v) noexcept
{
    followingTime = sanitiseNormalised(v);
    FloatToSpeedVantrelDSP(followingTime, &coefficient, rate);
}

void VantrelSettings::setCircleAmplitude(float v) noexcept
{
    radius = sanitiseNormalised(v);
}

void VantrelSettings::setCircleFrequency(float v) noexcept
{
    // The normalised value is kept so recomputeRateDependent can convert it again at a new rate;
    // 11.92 Hz at 44100 Hz ends up as about 2048·0.00054 ≈ 1.11 table units a sample.
    circleFrequency = sanitiseNormalised(v);
    float perSample = 0.0f;
    FloatToHzVantrelDSP(circleFrequency, &perSample, rate);
    // 2·f/rate turns into table units: half a table per unit.
    increment = (float) (VantrelTables::size / 2) * perSample;
}
