#pragma once

#include "VantrelTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

/**
    One virtual source on the plane around the listener (x -1 left .. +1 right, y -1 back .. +1
    front): a base point gliding towards its target, a place on the circle around that base point,
    a distance and a level that follow the place, heard through a delay line that is read
    further behind its write position the further away the source is.

    A plain value: the path that owns it keeps the source's line, copies the source into a local
    for the length of a block (so that its state stays in registers while samples are stored) and
    drives its steps once per sample, in the order follow, place, hear, with every line written
    at one shared write index. The steps allocate nothing and take no lock.
*/
class VantrelSource
{
public:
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

    /** The lines at one sample: the shared write index, the mask and the length in samples. */
    struct LineStep
    {
        uint64_t w;
        uint64_t mask;
        float length;
    };

    /** Puts the source (not its base point) at (x, y): where it shows before the first sample. */
    void setPosition(float x, float y) noexcept
    {
        px = x;
        py = y;
    }
    void setTarget(float x, float y) noexcept
    {
        targetX = x;
        targetY = y;
    }

    /** One sample of the base point's one-pole glide towards the target, coefficient 0 < c <= 1. */
    void follow(float c) noexcept
    {
        baseX += (targetX - baseX) * c;
        baseY += (targetY - baseY) * c;
    }

    /** The source at `radius` from its base point, at `entry` of the circle tables: in front of
        the base point at entry 0, clockwise with rising entries. */
    void place(int entry, float radius, const VantrelTables& t) noexcept
    {
        px = t.sine[(size_t) entry] * radius + baseX;
        py = t.cosine[(size_t) entry] * radius + baseY;
    }

    /**
        One sample heard from the current place. The distance (|place| / √2 from the root table,
        1 at a corner) glides at 0.0001 a sample; the level follows the attenuation of that
        distance scaled by `amplitudeVariation` at 0.001; the delay is `variation` × smoothed
        distance × line length + 1 samples, at least 4 and below the line length. Writes `input`
        into the source's `line` at the write index and returns the delayed sample (linear
        interpolation) × `scale`.
    */
    float hear(float input, float* line, const LineStep& s, float variation, float amplitudeVariation, float scale,
               const VantrelTables& t) noexcept
    {
        const int di = std::min((int) ((px * px + py * py) * 2048.0f), lastEntry);
        const float d = t.root[(size_t) di];
        smoothedDistance += (d - smoothedDistance) * distanceGlide;

        const int li = std::min((int) (d * amplitudeVariation * (float) VantrelTables::size), lastEntry);
        smoothedLevel += (t.attenuation[(size_t) li] - smoothedLevel) * levelGlide;

        float delay = std::max(variation * smoothedDistance * s.length + 1.0f, shortestDelay);
        if (delay >= s.length) // only a variation above 1 could get here
            delay = s.length - 1.0f;

        line[s.w] = input;
        const auto r = readPosition(s.w, delay, s.length, s.mask);
        const float a = line[r.index];
        return (a + (line[(r.index + 1) & s.mask] - a) * r.fraction) * scale;
    }

    /** What a speaker at `speaker` hears along one axis of a source at `source`: 1 - the gap,
        nothing from 1 apart. A speaker's weight is the product over both axes, times the level. */
    static float closeness(float source, float speaker) noexcept
    {
        return 1.0f - std::min(std::fabs(source - speaker), 1.0f);
    }

    float x() const noexcept { return px; }
    float y() const noexcept { return py; }
    /** Distance attenuation, smoothed: 0 at construction, 1 at the listener. */
    float level() const noexcept { return smoothedLevel; }

private:
    static constexpr int lastEntry = VantrelTables::size - 1;
    static constexpr float distanceGlide = 0.0001f;
    static constexpr float levelGlide = 0.001f;
    static constexpr float shortestDelay = 4.0f;

    float targetX = 0.0f, targetY = 0.0f;
    float baseX = 0.0f, baseY = 0.0f;
    float px = 0.0f, py = 0.0f;
    float smoothedDistance = 0.0f;
    float smoothedLevel = 0.0f;
};
