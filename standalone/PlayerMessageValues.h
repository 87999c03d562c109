#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** Numbers carried by the player strip's text messages ("Loop 1.5 3 ", "Position 2",
    "Gain 0.800000"), read the same in every locale. */
namespace PlayerMessageValues
{
/** The first `N` blank-separated numbers after `prefix` (a decimal point or a decimal comma);
    nothing when one is missing or is not a number (the message is then ignored). */
template <size_t N>
std::optional<std::array<double, N>> numbersAfter(const juce::String& message, const juce::String& prefix);

/** The play speed of the speed slider's value 0..1: (v - 0.5) x 4, -2..2. With
    `snapToSemitones`, a speed further than 0.001 from 0 moves to the nearest semitone step
    2^(n/12), halves away from zero. */
float speedFromSlider(float sliderValue, bool snapToSemitones);
} // namespace PlayerMessageValues
