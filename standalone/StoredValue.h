#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

/** Values read back from the settings file or from the player strip's messages, whatever their
    text: a number is read the same in every locale, and text that is no number, or a number
    outside the range the reader asks for, gives nothing (the caller keeps its default). */
namespace StoredValue
{
/** The whole of `text` (blanks around it allowed) as a finite number. */
std::optional<double> parseNumber(const juce::String& text);

/** `key` as an integer lo..hi, else `fallback` (also when the key is missing). */
int readInt(const juce::PropertySet& settings, const juce::String& key, int fallback, int lo, int hi);
/** `key` as one of `allowed`, else `fallback`. */
int readChoice(const juce::PropertySet& settings, const juce::String& key, int fallback,
               std::initializer_list<int> allowed);
/** `key` as a number lo..hi, else `fallback`. */
double readDouble(const juce::PropertySet& settings, const juce::String& key, double fallback, double lo, double hi);
/** `key` as "1"/"0" (how booleans are written) or "true"/"false", else `fallback`. */
bool readBool(const juce::PropertySet& settings, const juce::String& key, bool fallback);
} // namespace StoredValue
