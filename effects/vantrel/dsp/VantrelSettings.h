#pragma once

#include <cstdint>

/**
    The settings every moving-source path shares, and the rate they are converted at.

    Values arrive normalised; each setter clips it to 0..1 and reads NaN as 0, whatever the
    caller hands over, so no value can drive a table index, the circle or a delay out of range.
    The rate-dependent quantities (following coefficient, circle increment) are converted at the
    conversion rate: the host rate truncated to whole Hz, or 44100 Hz for a rate at or below
    22000 Hz (and for an unusable one). prepare() recomputes them, so a new rate never leaves
    them at the old one.

    Audio thread: the setters and prepare() run between blocks.
*/
class VantrelSettings
{
public:
    /** Per-sample glides of the paths' smoothed values. */
    static constexpr float variationGlide = 0.0001f;
    static constexpr float mixGlide = 0.0005f;

    VantrelSettings() noexcept;

    /** Line length for a host rate above 22000 Hz: 16384 up to 48 kHz, 32768 up to 96 kHz, else 65536. */
    static int64_t lineLengthForRate(double rate) noexcept;

    /** Takes a host rate. True when the lines must be replaced by silent ones of getLineLength()
        samples: a usable rate above 22000 Hz other than the stored one. Rates at or below it keep
        the lines and the stored rate. */
    bool prepare(double hostRate) noexcept;

    void setGain(float v) noexcept;
    void setMix(float v) noexcept;
    void setAmplitudeVariation(float v) noexcept;
    void setVantrelVariation(float v) noexcept;
    void setFollowingTime(float v) noexcept;
    void setCircleAmplitude(float v) noexcept;
    void setCircleFrequency(float v) noexcept;

    /** Output factor: twice the Gain law, 2·10^(5.4·v - 4.8). */
    float linearGain() const noexcept { return gain; }
    float mixTarget() const noexcept { return mix; }
    float amplitudeVariation() const noexcept { return amplitude; }
    float vantrelVariation() const noexcept { return variation; }
    float circleAmplitude() const noexcept { return radius; }
    /** One-pole coefficient of the base point's glide, 0 < c <= 1. */
    float followingCoefficient() const noexcept { return coefficient; }
    /** Signed circle step, table units (4096 a turn) per sample. */
    float phaseIncrement() const noexcept { return increment; }

    int64_t lineLength() const noexcept { return length; }
    float conversionRate() const noexcept { return rate; }
    double storedRate() const noexcept { return stored; }

private:
    void recomputeRateDependent() noexcept;

    float followingTime = 0.0f;
    float circleFrequency = 0.5f;

    float gain = 0.0f;
    float mix = 0.0f;
    float amplitude = 0.0f;
    float variation = 0.0f;
    float radius = 0.0f;
    float coefficient = 1.0f;
    float increment = 0.0f;

    int64_t length = 16384;
    double stored = 44100.0;
    float rate = 44100.0f;
};
