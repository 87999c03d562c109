#pragma once

#include <cstdint>

/** The two super-slider cells a slider value lies between, and the weight of the lower one. */
struct SuperSliderSpan
{
    int lower = -1;        ///< cell 0..7, or -1 when every cell is empty
    int upper = -1;        ///< cell 0..7, or -1 when every cell is empty
    double lowerWeight = 0.0; ///< 0..1; the upper cell weighs 1 - lowerWeight

    bool isEmpty() const noexcept { return lower < 0; }
};

/**
    Finds the filled cells around slider value x (0..1; out-of-range and NaN values are limited
    to it): the first filled cell at or above trunc(7x + 1) (at most 7) and the first filled cell
    at or below trunc(7x). A cell is filled when it holds a preset 0..15. When one side has no
    filled cell, the other side's cell stands for both. The searches never leave cells 0..7.
*/
SuperSliderSpan findSuperSliderSpan(const int64_t presets[8], const float positions[8], float x) noexcept;

/** The preset number 1..16 the slider stands on, fractional between two cells:
    (lower preset + 1) * w + (upper preset + 1) * (1 - w), rounded to single precision.
    0 for an empty span. */
float superSliderPresetNumber(const int64_t presets[8], const SuperSliderSpan& span) noexcept;
