/*
 * Formats and parses the preset selector value, mapping 0..1 onto preset numbers 1..16 and back.
 */
#include "PresetNumberFamily.h"

#include "MyNumeric.h"
#include "ValueFamilies.h"

namespace
{
constexpr float lastPreset = 15.0f;

void presetText(float v, char* text, const ValueContext&)
{
    mySprintf(text, "%2.0f", lastPreset * Clip(0.0f, 1.0f, v) + 1.0f);
}

std::optional<float> presetValue(const char* text, const ValueContext&)
{
    // Not clamped: "16" gives 1.0, but "20" gives 19/15.
    if (const auto n = leadingNumber(text))
        return (*n - 1.0f) / lastPreset;
    return std::nullopt;
}
} // namespace

namespace families
{
const ValueFamily presetNumber { presetText, presetValue };
} // namespace families
