#pragma once

#include "OpenedFile.h"
#include "WaveLayout.h"

/**
    The header of a WAV file found on disk that a take continues in place, brought up to the
    sound data as it grows. Only the size fields are written (the RIFF size, the sound data's
    size, the frame count of a "fact" chunk, the sizes of a "ds64" chunk): every other byte of the
    header, the chunks before the sound data among them, stays as it is.

    A RIFF file holds at most 4 GB. Past that the file becomes RF64 in place, which needs a
    "ds64" chunk right after "WAVE": a pad chunk there of at least its size is turned into one,
    or, when the header holds nothing but a format, a frame count and padding (as a take's own
    header does), the header is laid out anew in the same bytes with one. A file that has room
    for neither stays RIFF, and maxDataBytes() says how far it may grow.
*/
class FoundWaveHeader
{
public:
    explicit FoundWaveHeader(const WaveLayout& layout);

    /** Whether the header can be kept true for sound data of any size the file can hold at all;
        false for an RF64 file without a "ds64" chunk of its sizes where readers look for it. */
    bool canBeUpdated() const noexcept { return updatable; }
    /** The most bytes of sound data the file can hold under its header. */
    juce::int64 maxDataBytes() const noexcept;

    /** Writes the header for `dataBytes` bytes of sound data into `file` (and the pad byte that
        follows an odd-sized data chunk); false when a write failed or the size is more than the
        file can hold. */
    bool write(OpenedFile& file, juce::int64 dataBytes);

private:
    enum class Rf64Room
    {
        none,
        padChunkFirst, ///< a pad chunk right after "WAVE", large enough to become "ds64"
        relayout       ///< only the format, a frame count and padding: laid out anew with "ds64"
    };

    bool writeRiff(OpenedFile& file, juce::int64 dataBytes);
    bool becomeRf64(OpenedFile& file, juce::int64 dataBytes);
    bool writeRf64(OpenedFile& file, juce::int64 dataBytes);
    bool writeFactCount(OpenedFile& file, juce::int64 dataBytes, juce::int64 factOffset);

    WaveLayout layout;
    Rf64Room room = Rf64Room::none;
    bool rf64 = false, updatable = true;
    juce::int64 ds64Offset = -1, factOffset = -1;
};
