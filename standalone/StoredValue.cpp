/*
 * Reads settings values strictly. parseNumber accepts trimmed text only if it holds a digit, uses
 * only digits, signs, dots and exponent letters, is consumed whole by JUCE's locale-free reader,
 * and is finite. The read functions turn a missing key, text that does not parse, or a value out
 * of range or outside the allowed set into the caller's fallback. readBool checks the text itself
 * instead of parsing a number.
 */
#include "StoredValue.h"

#include <cmath>

namespace StoredValue
{
std::optional<double> parseNumber(const juce::String& text)
{
    const auto trimmed = text.trim();
    // Fails early on text such as "1,5", "inf" or a lone "-".
    if (trimmed.isEmpty() || ! trimmed.containsAnyOf("0123456789")
        || ! trimmed.containsOnly("0123456789+-.eE"))
        return std::nullopt;
    // JUCE's reader is locale-free; it must consume every character.
    auto cursor = trimmed.getCharPointer();
    const double value = juce::CharacterFunctions::readDoubleValue(cursor);
    // Text the reader stops short of, such as "1-2" (it stops at the second sign), leaves the
    // cursor non-empty and is rejected, as is any non-finite result.
    if (! cursor.isEmpty() || ! std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace
{
std::optional<double> numberOf(const juce::PropertySet& settings, const juce::String& key)
{
    if (! settings.containsKey(key))
        return std::nullopt;
    return parseNumber(settings.getValue(key));
}
} // namespace

int readInt(const juce::PropertySet& settings, const juce::String& key, int fallback, int lo, int hi)
{
    const auto value = numberOf(settings, key);
    // Whole values only, bounds inclusive: with lo 0 and hi 10, "3.0" gives 3, while "3.5" and
    // "11" give the fallback.
    if (! value || *value != std::floor(*value) || *value < lo || *value > hi)
        return fallback;
    return (int) *value;
}

int readChoice(const juce::PropertySet& settings, const juce::String& key, int fallback,
               std::initializer_list<int> allowed)
{
    const auto value = numberOf(settings, key);
    if (value)
        for (int choice : allowed)
            if (*value == (double) choice)
                return choice;
    return fallback;
}

double readDouble(const juce::PropertySet& settings, const juce::String& key, double fallback, double lo, double hi)
{
    const auto value = numberOf(settings, key);
    // Both bounds are inclusive.
    return value && *value >= lo && *value <= hi ? *value : fallback;
}

bool readBool(const juce::PropertySet& settings, const juce::String& key, bool fallback)
{
    const auto text = settings.getValue(key).trim();
    // Matching ignores case for the words, so "TRUE" counts; any other text, such as "yes" or "2",
    // gives the fallback.
    if (text == "1" || text.equalsIgnoreCase("true"))
        return true;
    if (text == "0" || text.equalsIgnoreCase("false"))
        return false;
    return fallback;
}
} // namespace StoredValue
