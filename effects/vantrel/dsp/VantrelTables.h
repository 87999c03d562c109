#pragma once

#include <array>

/**
    The four look-up tables of the moving sources, 4096 entries each, computed in double and stored
    as float. Built once per process and shared read-only by every instance.
*/
struct VantrelTables
{
    static constexpr int size = 4096;

    std::array<float, size> sine {};        ///< sin(2π·i/4096): x offset of a circling source
    std::array<float, size> cosine {};      ///< cos(2π·i/4096): y offset of a circling source
    std::array<float, size> root {};        ///< √(i/4096): distance from the squared radius · 2048
    std::array<float, size> attenuation {}; ///< (1 + i/200)^-2: level from the distance

    static const VantrelTables& get();

    /** A circle phase (table units) moved by at most one table length, wrapped into 0..size:
        one wrap each way. */
    static float wrap(float phase) noexcept
    {
        if (phase >= (float) size)
            phase -= (float) size;
        if (phase < 0.0f)
            phase += (float) size;
        return phase;
    }

    /** Table entry of a wrapped phase: one that rounded up to the table length is entry 0. */
    static int entry(float phase) noexcept
    {
        const int i = (int) phase;
        return i >= size ? 0 : i;
    }

private:
    VantrelTables();
};
