#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** A program record's name field (UTF-8, NUL-terminated within `size` bytes) as a string. */
juce::String programNameFromField(const char* field, size_t size);

/** Writes `name` into a name field of `size` bytes: at most size - 1 bytes of whole UTF-8
    characters, NUL-padded. */
void writeProgramNameField(char* field, size_t size, const juce::String& name);
