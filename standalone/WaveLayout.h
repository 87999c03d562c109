#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

/**
    Where everything lies in a RIFF or RF64 WAVE file, and how much of it is sound: the one
    reading of a file that the player plays and the recorder continues.

    The header's data size is not the last word. A file cut short (a copy that stopped, a
    recorder that died) or a header holding a placeholder announces more than the file holds:
    its sound ends with its last whole frame, or where a tag or chunks at the file's end begin.
    A file whose writer died before it brought its header up to the data announces fewer frames
    than it holds (none at all, often): the bytes after the announced data are sound too.
    WaveSoundEnd tells what ends the sound in either case.

    Every size the file states is checked against the file before it is used: no sum of them
    overflows, no read lands outside the file, and a file whose sizes cannot be true reads as cut
    short, or as no WAVE file at all. The whole reading takes a bounded number of reads,
    whatever the file's size.
*/
struct WaveLayout
{
    using Id = std::array<char, 4>;

    struct Chunk
    {
        Id id {};
        juce::int64 offset = 0; ///< of its 8-byte header
        juce::int64 size = 0;   ///< of its body, as its header says
    };

    enum class Container
    {
        riff,
        rf64 ///< "RF64" or "BW64": the sizes that do not fit 32 bits are in the "ds64" chunk
    };

    Container container = Container::riff;
    /** The chunks between "WAVE" and the sound data's chunk, in file order. */
    std::vector<Chunk> chunksBefore;

    /** The "fmt " chunk: 1 for integer PCM, 3 for float (an extensible format's sub-format),
        0 when there is none or it is another coding. */
    int coding = 0;
    int channels = 0, bitsPerSample = 0, blockAlign = 0;
    juce::uint32 sampleRate = 0;

    juce::int64 start = 0;           ///< byte offset of the first frame
    juce::int64 announcedBytes = 0;  ///< the sound data's size as the header says
    juce::int64 announcedFrames = 0; ///< the same in frames
    juce::int64 frames = 0;          ///< the whole frames of sound on the disk
    /** Bytes that are no sound follow the sound: chunks, a tag block, padding after a chunk. */
    bool chunksAfterSound = false;
    /** Chunks besides the format, the frame count, the RF64 sizes and padding before the sound
        data (a title, markers, a broadcast extension), or anything that is no sound after it. */
    bool otherChunks = false;

    /** The byte offset just after the last whole frame of sound. */
    juce::int64 soundEnd() const noexcept { return start + frames * frameBytes; }
    /** Bytes of one frame: the caller's, or the format's block alignment. */
    int frameBytes = 0;

    /** The chunk of `id` before the sound data, if there is one. */
    const Chunk* find(const char* id) const;

    /** Reads the layout of the WAVE file in `in`, of frames of `frameBytes` bytes (0: as the format
        says); none when it is no RIFF or RF64 WAVE file with a sound data chunk. */
    static std::optional<WaveLayout> read(juce::InputStream& in, int frameBytes = 0);
};
