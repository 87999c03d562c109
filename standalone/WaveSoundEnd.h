#pragma once

#include <juce_core/juce_core.h>

/**
    Where the sound of a WAVE file ends when its header does not say it truly: a header that counts
    fewer frames than the file holds (its writer died before it brought the header up), or more
    (a placeholder such as 0xFFFFFFFF, a copy cut short).

    The bytes the header does not count, or counts past the file's end, are sound, but for what
    cannot be sound:
    - right where the announced data ends: a chunk (whole, or cut short when it has a name that
      files carry), and zero padding after a chunk;
    - at the very end of the file: a 128-byte "TAG" block, an ID3v2 tag, and whole chunks whose
      sizes chain exactly to the end (or to such a tag, or to zero padding after a chunk of a name
      that files carry), the first of them at a frame boundary.
    A chunk's name anywhere else is sound: four bytes of loud sound often spell one.

    Every read is bounded: what follows the announced data is walked for at most maxChunks chunks,
    and the end of a file is looked at in its last tailBytes only, so a file of gigabytes is
    decided as fast as a small one. Chunks at the end that take more than that are taken for
    sound, unless the header counts the sound before them truly.
*/
namespace WaveSoundEnd
{
constexpr juce::int64 tailBytes = 1 << 20;
constexpr int maxChunks = 1024;

/** Whether nothing but chunks, tag blocks and zero padding after a chunk lies from `position`,
    where the announced data ends, to `total`. */
bool onlyChunksFrom(juce::InputStream& in, juce::int64 position, juce::int64 total);

/** Where what cannot be sound begins at the end of a file of `total` bytes whose sound starts at
    `soundStart` in frames of `frameBytes` bytes, looked for from `from` on; `total` when nothing
    there says the sound ends before. */
juce::int64 trailerStart(juce::InputStream& in, juce::int64 soundStart, juce::int64 from, juce::int64 total, int frameBytes);
} // namespace WaveSoundEnd
