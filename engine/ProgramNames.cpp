/*
 * Reads and writes fixed-size, zero-padded UTF-8 name fields of program records.
 */
#include "ProgramNames.h"

#include <cstring>

juce::String programNameFromField(const char* field, size_t size)
{
    // strnlen stops at size, so a field without a terminator is read no further than its end.
    return juce::String::fromUTF8(field, (int) strnlen(field, size));
}

void writeProgramNameField(char* field, size_t size, const juce::String& name)
{
    if (field == nullptr || size == 0)
        return;
    const char* utf8 = name.toRawUTF8();
    const size_t full = std::strlen(utf8);
    size_t length = std::min(full, size - 1);
    // Never cut inside a character: back off over UTF-8 continuation bytes.
    while (length > 0 && length < full && (((unsigned char) utf8[length]) & 0xC0) == 0x80)
        --length;
    std::memset(field, 0, size);
    std::memcpy(field, utf8, length);
}
