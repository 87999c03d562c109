#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** The name held in a program record's zero-terminated UTF-8 field of `size` bytes. */
juce::String readProgramName(const char* field, size_t size);

/** Writes `name` into a record's name field of `size` bytes: zero-filled, cut to size - 1 bytes,
    never inside a UTF-8 character. */
void writeProgramName(char* field, size_t size, const juce::String& name);
