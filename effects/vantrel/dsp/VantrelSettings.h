#pragma once

#include <cstdint>

/**
    The settings every moving-source path shares, and the rate they are converted at; the paths
    derive from it, so its setters and getters are theirs.

    Values arrive normalised; each setter clips it to 0..1 and reads NaN as 0, whatever the
    caller hands over, so no value can drive a table index, the circle or a delay out of range.
    The rate-dependent quantities (following coefficient, circle increment) are converted at the
    conversion rate: the host rate truncated to whole Hz, or 44100 Hz for a rate at or below
    22000 Hz (and for an unusable one). prepareRate() recomputes them, so a new rate never leaves
    them at the old one.

    Audio thread: the setters and the paths' prepare() run between blocks.
*/
class VantrelSettings
{
public:
    VantrelSettings() noexcept;

    /** Line length for a host rate above 22000 Hz: 16384 up to 48 kHz, 32768 up to 96 kHz, else 65536. */
    static int64_t lineLengthForRate(double rate) noexcept;

    // Normalised parameter values.
    void setGain(float v) noexcept;
    void setMix(float v) noexcept;
    void setAmplitudeVariation(float v) noexcept;
    void setVantrelVariation(float v) noexcept;
    void setFollowingTime(float v) noexcept;
    void setCircleAmplitude(float v) noexcept;
    void setCircleFrequency(float v) noexcept;

    int64_t getLineLength() const noexcept { return length; }
    float getConversionRate() const noexcept { return rate; }
    double getStoredRate() const noexcept { return stored; }
    /** Signed circle step, table units (4096 a turn) per sample. */
    float getPhaseIncrement() const noexcept { return increment; }
    /** One-pole coefficient of the base point's glide, 0 < c <= 1. */
    float getFollowingCoefficient() const noexcept { return coefficient; }
    /** Output factor: twice the Gain law, 2·10^(5.4·v - 4.8). */
    float getLinearGain() const noexcept { return gain; }

    /** What a path's sample loop reads, taken once at the top of a block. */
    struct Block
    {
        float mixTarget; ///< the Mix value, or 0 (dry) while bypassed
        float followingCoefficient;
        float circleAmplitude;
        float linearGain;
        float amplitudeVariation;
        float vantrelVariation;
        float phaseIncrement;
        uint64_t mask; ///< line length - 1
        float length;  ///< line length in samples
    };
    Block forBlock(bool bypassed) const noexcept;

protected:
    /** Takes a host rate. True when the lines must be replaced by silent ones of getLineLength()
        samples: a usable rate above 22000 Hz other than the stored one. Rates at or below it keep
        the lines and the stored rate. */
    bool prepareRate(double hostRate) noexcept;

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
