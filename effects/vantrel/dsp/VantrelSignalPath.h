#pragma once

#include "VantrelGlides.h"
#include "VantrelSettings.h"
#include "VantrelSource.h"

#include <atomic>
#include <cstdint>
#include <vector>

/**
    Two virtual sources on a plane around the listener at the origin (x -1 left .. +1 right, y -1
    back .. +1 front). Each source circles around its base point, follows a moved base point with a
    one-pole lag, is heard through its own delay line whose length grows with its distance, is
    attenuated by that distance and is spread over the two speakers at (-0.707, 0) and (0.707, 0)
    by its closeness to each.

    Parameters arrive as normalised values, clipped to 0..1 (NaN read as 0); the shared ones and
    the rate rules are VantrelSettings', so a new rate recomputes every rate-dependent quantity.
    Audio thread: process() allocates nothing and takes no lock; prepare() may reallocate the
    lines and must not overlap process().
*/
class VantrelSignalPath : public VantrelSettings
{
public:
    static constexpr int tableSize = 4096;
    static constexpr float speakerX = 0.707f;

    VantrelSignalPath();

    using ReadPosition = VantrelSource::ReadPosition;
    static ReadPosition readPosition(uint64_t w, float delay, float length, uint64_t mask) noexcept
    {
        return VantrelSource::readPosition(w, delay, length, mask);
    }

    /** Rates at or below 22000 Hz (or unusable ones) keep the lines and their stored rate and
        convert at 44100 Hz; a rate other than the stored one replaces the lines, which start
        silent. The same rate keeps the lines and what they hold. */
    void prepare(double hostRate);

    /** Processes `numFrames` samples, in place allowed. `in1` null: source 2 reads silence and
        output 1 carries no dry signal. `bypassed`: the mix glides to 0 (dry), the lines and the
        motion keep running. */
    void process(const float* in0, const float* in1, float* out0, float* out1, int numFrames,
                 bool bypassed) noexcept;

    // Normalised values of this path's own parameters (VantrelSettings has the shared ones).
    void setXPos(float v) noexcept;
    void setYPos(float v) noexcept;
    void setSeparation(float v) noexcept;
    void setPhase(float v) noexcept;

    /** Positions the last processed sample left, in pad units (0..1, y downwards). Any thread. */
    void getPosition(float* x1, float* y1, float* x2, float* y2) const noexcept;

private:
    void updateTargets() noexcept;
    void allocateLines();
    void publishPositions() noexcept;

    VantrelSource sources[2];
    std::vector<float> lines[2]; ///< one a source, of getLineLength() samples

    // Normalised values kept for the targets.
    float xPos = 0.5f, yPos = 0.5f, separation = 0.5f;

    float phaseOffset = 0.0f;
    VantrelGlides glides; ///< phase: the circle phase of source 1

    uint64_t writeIndex = 0;

    std::atomic<float> shownPosition[4];
};
