#pragma once

#include <cstddef>
#include <cstdint>

/**
    The header that JUCE's WAV writer gives a take, put in the form that readers expect of float
    data.

    Without metadata the writer's header is always the file's first `size` bytes, whatever form
    it takes: a pad chunk keeps the length fixed, so that a growing file can become RF64 in
    place. For float data it writes a 16-byte "fmt " chunk with format tag 3 (mono, stereo and
    discrete layouts) or a WAVE_FORMAT_EXTENSIBLE one (speaker layouts), and never a "fact"
    chunk; readers warn about both. The same bytes can hold what float WAV files carry as
    readers and other writers know them: an 18-byte "fmt " chunk (format tag 3, cbSize 0), a
    "fact" chunk with the frame count and a shorter pad chunk. The data chunk stays where it was.
*/
namespace WavFloatHeader
{
constexpr size_t size = 104;

/** Rewrites `header` in that form when it is one of the writer's float RIFF headers; any other
    header (integer data, RF64) is left as it is. Returns whether it was rewritten. */
bool rewriteForReaders(uint8_t (&header)[size]);
} // namespace WavFloatHeader
