/*
 * Builds and checks the clipboard text "<tag> <n> <bytes>". format writes it, and findBlanks
 * locates the two separating blanks within fixed limits. isValid compares a text's byte part with
 * one this effect produced, title reads the middle word, and decodeBytes turns a well-formed byte
 * part into a memory block. countBytes is the syntax check that both isValid and decodeBytes rely
 * on.
 */
#include "PresetText.h"

namespace PresetText
{
namespace
{
constexpr int kLastFirstBlank = 20;
constexpr int kLastSecondBlank = 30;

int hexDigit(juce::juce_wchar c) noexcept
{
    if (c >= '0' && c <= '9')
        return (int) (c - '0');
    if (c >= 'a' && c <= 'f')
        return (int) (c - 'a') + 10;
    if (c >= 'A' && c <= 'F')
        return (int) (c - 'A') + 10;
    return -1;
}

/** The byte count of a well-formed byte part ("hh hh ... hh"), or -1. */
int countBytes(const juce::String& part) noexcept
{
    const int length = part.length();
    // A part of n bytes has 3n - 1 characters: "ab cd" is 5 long and (5 + 1) % 3 == 0, giving 2
    // bytes; lengths 3 or 4 fail.
    if (length < 2 || (length + 1) % 3 != 0)
        return -1;
    for (int i = 0; i < length; ++i)
    {
        const auto c = part[i];
        // Positions 2, 5, 8 and so on must be blanks; all others must be hex digits.
        const bool ok = (i % 3 == 2) ? c == ' ' : hexDigit(c) >= 0;
        if (! ok)
            return -1;
    }
    return (length + 1) / 3;
}
} // namespace

juce::String format(const juce::String& tag, int presetIndex, const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};
    return tag + " " + juce::String(presetIndex + 1) + " " + juce::String::toHexString(data, size, 1);
}

bool findBlanks(const juce::String& text, int& firstBlank, int& secondBlank)
{
    const int first = text.indexOfChar(' ');
    if (first < 0 || first > kLastFirstBlank)
        return false;
    const int second = text.indexOfChar(first + 1, ' ');
    if (second < 0 || second > kLastSecondBlank)
        return false;
    firstBlank = first;
    secondBlank = second;
    return true;
}

bool isValid(const juce::String& text, const juce::String& tag, const juce::String& reference)
{
    int first = 0, second = 0;
    if (! findBlanks(text, first, second) || text.substring(0, first) != tag)
        return false;

    int refFirst = 0, refSecond = 0;
    if (! findBlanks(reference, refFirst, refSecond))
        return false;

    const auto bytes = text.substring(second + 1);
    const auto refBytes = reference.substring(refSecond + 1);
    // countBytes returns either -1 or at least 1, so the > 0 test rejects only malformed parts.
    return bytes.length() == refBytes.length() && countBytes(bytes) > 0;
}

juce::String title(const juce::String& text)
{
    const int first = text.indexOfChar(' ');
    // Unlike findBlanks, no position limit applies to either blank here.
    const int second = first >= 0 ? text.indexOfChar(first + 1, ' ') : -1;
    if (second < 0)
        return "preset ";
    return "preset " + text.substring(first + 1, second);
}

bool decodeBytes(const juce::String& text, juce::MemoryBlock& bytes)
{
    int first = 0, second = 0;
    if (! findBlanks(text, first, second))
        return false;

    const auto part = text.substring(second + 1);
    const int count = countBytes(part);
    if (count <= 0)
        return false;

    juce::MemoryBlock decoded((size_t) count);
    auto* out = static_cast<uint8_t*>(decoded.getData());
    for (int i = 0; i < count; ++i)
        out[i] = (uint8_t) (hexDigit(part[3 * i]) * 16 + hexDigit(part[3 * i + 1]));
    bytes = std::move(decoded);
    return true;
}
} // namespace PresetText
