/*
 * Reads numbers out of the player strip's messages and maps the speed slider to a play speed.
 * numbersAfter is instantiated here for one and two numbers only, so those are the only counts
 * callers can link against.
 */
#include "PlayerMessageValues.h"

#include "StoredValue.h"

#include <cmath>

namespace PlayerMessageValues
{
template <size_t N>
std::optional<std::array<double, N>> numbersAfter(const juce::String& message, const juce::String& prefix)
{
    if (! message.startsWith(prefix))
        return std::nullopt;
    // Splits on spaces and tabs; empty tokens left by runs of blanks are skipped below.
    const auto tokens = juce::StringArray::fromTokens(message.substring(prefix.length()), " \t", {});
    std::array<double, N> values {};
    size_t found = 0;
    for (const auto& token : tokens)
    {
        if (token.isEmpty())
            continue;
        // Tokens past the Nth are ignored, so "Loop 1.5 3 9" still gives {1.5, 3}.
        if (found == N)
            break;
        // A comma locale's "%f" writes a decimal comma; blanks separate the numbers.
        const auto value = StoredValue::parseNumber(token.containsChar('.') ? token : token.replaceCharacter(',', '.'));
        if (! value)
            return std::nullopt;
        values[found++] = *value;
    }
    if (found < N)
        return std::nullopt;
    return values;
}

template std::optional<std::array<double, 1>> numbersAfter<1>(const juce::String&, const juce::String&);
template std::optional<std::array<double, 2>> numbersAfter<2>(const juce::String&, const juce::String&);

float speedFromSlider(float sliderValue, bool snapToSemitones)
{
    // Example: slider 0.75 gives (0.25) x 4 = 1.0; slider 0.5 gives 0, which is left unsnapped.
    float speed = (float) (((double) sliderValue - 0.5) * 4.0);
    if (snapToSemitones && std::abs(speed) > 0.001f)
    {
        const float sign = speed > 0.0f ? 1.0f : -1.0f;
        // Example: speed 1.5 gives 12 x log2(1.5) = 7.02, rounded to 7, then 2^(7/12) = 1.498; the
        // sign is put back after, so -1.5 becomes -1.498.
        const double semitones = 12.0 * std::log2((double) (speed * sign));
        const int rounded = (int) (semitones >= 0.0 ? semitones + 0.5 : semitones - 0.5);
        speed = sign * (float) std::pow(2.0, rounded / 12.0);
    }
    return speed;
}
} // namespace PlayerMessageValues
