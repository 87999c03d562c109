#pragma once

#include <juce_core/juce_core.h>

/**
    The preset text exchanged through the clipboard: one line "<tag> <n> <bytes>", where tag is
    the effect's word ("Tolvane"), n the preset number 1..16 and bytes the preset record in host
    byte order as two lower-case hexadecimal digits per byte, one blank between bytes.
*/
namespace PresetText
{
/** The text of preset index `presetIndex` (0..15): tag, presetIndex + 1, the `size` bytes at
    `data`. Empty when there is no data or size is not above 0. */
juce::String format(const juce::String& tag, int presetIndex, const void* data, int size);

/** Positions of the first two blanks, both required within the first words (the first at
    character 20 at most, the second at 30 at most); false otherwise. */
bool findBlanks(const juce::String& text, int& firstBlank, int& secondBlank);

/** True when `text` opens with exactly `tag` (case-sensitive), has both blanks in place, and its
    byte part is well-formed and as long as the byte part of `reference`, a text this effect
    formats itself. An empty or malformed reference accepts nothing. */
bool isValid(const juce::String& text, const juce::String& tag, const juce::String& reference);

/** "preset " followed by the second word of the text (nothing after "preset " when the text has
    no second blank). */
juce::String title(const juce::String& text);

/** Decodes the byte part: pairs of hexadecimal digits (either case) separated by single blanks.
    False, with `bytes` untouched, for anything else. */
bool decodeBytes(const juce::String& text, juce::MemoryBlock& bytes);
} // namespace PresetText
