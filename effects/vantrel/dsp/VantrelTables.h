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

private:
    VantrelTables();
};
