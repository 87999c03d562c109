#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

/**
    Two virtual sources on a plane around the listener at the origin (x -1 left .. +1 right, y -1
    back .. +1 front). Each source circles around its base point, follows a moved base point with a
    one-pole lag, is heard through its own delay line whose length grows with its distance, is
    attenuated by that distance and is spread over the two speakers at (-0.707, 0) and (0.707, 0)
    by its closeness to each.

    Parameters arrive as normalised 0..1 values (already sanitised) and are converted here with the
    conversion rate, so a new rate recomputes every rate-dependent quantity. Audio thread:
    process() allocates nothing and takes no lock; prepare() may reallocate the lines and must not
    overlap process().
*/
class VantrelSignalPath
{
public:
    static constexpr int tableSize = 4096;
    static constexpr float speakerX = 0.707f;

    VantrelSignalPath();

    /** Where a line of `length` samples (mask length - 1) is read `delay` samples behind the write
        index `w`: the entry and the fraction towards the next one, always within the line. */
    struct ReadPosition
    {
        uint64_t index;
        float fraction;
    };
    static ReadPosition readPosition(uint64_t w, float delay, float length, uint64_t mask) noexcept
    {
        float p = (float) w - delay;
        if (p < 0.0f)
            p += length;
        // A position a hair below 0 rounds to the line length when wrapped: that is entry 0.
        const auto whole = (uint64_t) p;
        return { whole & mask, p - (float) whole };
    }

    /** Line length for a host rate above 22000 Hz: 16384 up to 48 kHz, 32768 up to 96 kHz, else 65536. */
    static int64_t lineLengthForRate(double rate) noexcept;

    /** Rates at or below 22000 Hz (or unusable ones) keep the lines and their stored rate and
        convert at 44100 Hz; a rate other than the stored one replaces the lines, which start
        silent. The same rate keeps the lines and what they hold. */
    void prepare(double hostRate);

    /** Processes `numFrames` samples, in place allowed. `in1` null: source 2 reads silence and
        output 1 carries no dry signal. `bypassed`: the mix glides to 0 (dry), the lines and the
        motion keep running. */
    void process(const float* in0, const float* in1, float* out0, float* out1, int numFrames,
                 bool bypassed) noexcept;

    // Normalised parameter values.
    void setGain(float v) noexcept;
    void setMix(float v) noexcept { mixTarget = v; }
    void setAmplitudeVariation(float v) noexcept { amplitudeVariation = v; }
    void setVantrelVariation(float v) noexcept { vantrelVariation = v; }
    void setFollowingTime(float v) noexcept;
    void setCircleAmplitude(float v) noexcept { circleAmplitude = v; }
    void setCircleFrequency(float v) noexcept;
    void setXPos(float v) noexcept;
    void setYPos(float v) noexcept;
    void setSeparation(float v) noexcept;
    void setPhase(float v) noexcept { phaseOffset = (v - 0.5f) * (float) tableSize; }

    /** Positions the last processed sample left, in pad units (0..1, y downwards). Any thread. */
    void getPosition(float* x1, float* y1, float* x2, float* y2) const noexcept;

    int64_t getLineLength() const noexcept { return lineLength; }
    float getConversionRate() const noexcept { return conversionRate; }
    double getStoredRate() const noexcept { return storedRate; }
    float getPhaseIncrement() const noexcept { return phaseIncrement; }
    float getFollowingCoefficient() const noexcept { return followingCoefficient; }
    float getLinearGain() const noexcept { return linearGain; }

private:
    struct Source
    {
        float targetX = 0.0f, targetY = 0.0f; ///< base point the source heads for
        float baseX = 0.0f, baseY = 0.0f;     ///< smoothed base point
        float x = 0.0f, y = 0.0f;             ///< current position
        float distance = 0.0f;                ///< smoothed distance
        float level = 0.0f;
        std::vector<float> line;
    };

    void updateTargets() noexcept;
    void recomputeRateDependent() noexcept;
    void allocateLines();
    void publishPositions() noexcept;

    Source sources[2];

    // Normalised values kept for the rate-dependent conversions and the targets.
    float followingTime = 0.0f;
    float circleFrequency = 0.5f;
    float xPos = 0.5f, yPos = 0.5f, separation = 0.5f;

    float mixTarget = 0.0f;
    float amplitudeVariation = 0.0f;
    float vantrelVariation = 0.0f;
    float circleAmplitude = 0.0f;
    float phaseOffset = 0.0f;
    float phaseIncrement = 0.0f;
    float followingCoefficient = 1.0f;
    float linearGain = 0.0f;

    float phase1 = 0.0f;
    float smoothedVariation = 0.0f;
    float smoothedMix = 0.0f;

    int64_t lineLength = 16384;
    uint64_t writeIndex = 0;
    double storedRate = 44100.0;
    float conversionRate = 44100.0f;

    std::atomic<float> shownPosition[4];
};
