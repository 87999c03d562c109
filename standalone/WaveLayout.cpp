#include "WaveLayout.h"

#include "WaveBytes.h"
#include "WaveSoundEnd.h"

#include <cstring>
#include <limits>

using namespace WaveBytes;

namespace
{
/** Chunks before the sound data walked at most: a file of more is refused rather than walked
    eight bytes at a time for as long as it is. */
constexpr int maxChunksBefore = 4096;
} // namespace

const WaveLayout::Chunk* WaveLayout::find(const char* id) const
{
    for (const auto& chunk : chunksBefore)
        if (std::memcmp(chunk.id.data(), id, 4) == 0)
            return &chunk;
    return nullptr;
}

std::optional<WaveLayout> WaveLayout::read(juce::InputStream& in, int wantedFrameBytes)
{
    const auto total = in.getTotalLength();
    unsigned char head[12] = {};
    if (readAt(in, 0, head) != 12 || ! is(head + 8, "WAVE"))
        return {};
    WaveLayout layout;
    if (is(head, "RF64") || is(head, "BW64"))
        layout.container = Container::rf64;
    else if (! is(head, "RIFF"))
        return {};

    // Every position below is inside the file: a chunk's header is read there first, and its
    // size (32 bits) moves it on by less than the 63 bits an offset holds.
    std::optional<juce::uint64> ds64DataSize;
    juce::int64 position = 12;
    for (int walked = 0;; ++walked)
    {
        unsigned char chunk[8] = {};
        if (walked == maxChunksBefore || readAt(in, position, chunk) != 8)
            return {}; // no sound data
        const auto size = (juce::int64) le32(chunk + 4);
        const auto body = position + 8;
        if (is(chunk, "data"))
        {
            layout.start = body;
            const bool sizedInDs64 = layout.container == Container::rf64 && size == 0xffffffff && ds64DataSize.has_value();
            const auto announced = sizedInDs64 ? *ds64DataSize : (juce::uint64) size;
            layout.announcedBytes = (juce::int64) juce::jmin(announced, (juce::uint64) std::numeric_limits<juce::int64>::max());
            break;
        }
        Chunk c;
        std::memcpy(c.id.data(), chunk, 4);
        c.offset = position;
        c.size = size;
        layout.chunksBefore.push_back(c);
        if (is(chunk, "ds64") && size >= 16)
        {
            unsigned char sizes[16] = {};
            if (readAt(in, body, sizes) == 16)
                ds64DataSize = le64(sizes + 8);
        }
        else if (is(chunk, "fmt ") && size >= 16)
        {
            unsigned char format[40] = {};
            const int n = readAt(in, body, format, size);
            if (n < 16)
                return {};
            const int tag = le16(format);
            layout.channels = le16(format + 2);
            layout.sampleRate = le32(format + 4);
            layout.blockAlign = le16(format + 12);
            layout.bitsPerSample = le16(format + 14);
            // WAVE_FORMAT_EXTENSIBLE: the coding is the first field of the sub-format's GUID.
            const int coding = tag == 0xfffe && n >= 40 ? (int) le32(format + 24) : tag;
            layout.coding = coding == 1 || coding == 3 ? coding : 0;
        }
        else if (! is(chunk, "fact") && ! is(chunk, "JUNK") && ! is(chunk, "junk") && ! is(chunk, "PAD ")
                 && ! is(chunk, "FLLR") && ! is(chunk, "ds64"))
            layout.otherChunks = true;
        position = body + size + (size & 1);
    }

    layout.frameBytes = wantedFrameBytes > 0 ? wantedFrameBytes : layout.blockAlign;
    if (layout.frameBytes <= 0)
        return {};
    const auto frameBytes = (juce::int64) layout.frameBytes;
    layout.announcedFrames = layout.announcedBytes / frameBytes;

    // The data chunk's header was read whole, so its body starts inside the file or at its end.
    const auto onDisk = total - layout.start;
    const auto announced = layout.announcedBytes;
    if (announced <= onDisk)
    {
        const auto end = layout.start + announced + (announced & 1);
        if (end >= total)
        {
            layout.frames = layout.announcedFrames; // as announced
            return layout;
        }
        if (WaveSoundEnd::onlyChunksFrom(in, end, total))
        {
            layout.frames = layout.announcedFrames;
            layout.chunksAfterSound = layout.otherChunks = true;
            return layout;
        }
    }
    // Sound the header does not count (or counts past the end of the file: a placeholder, a copy
    // cut short), up to whatever says otherwise at the end of the file.
    const auto from = announced <= onDisk ? layout.start + announced : layout.start;
    const auto soundEnd = WaveSoundEnd::trailerStart(in, layout.start, from, total, layout.frameBytes);
    layout.frames = (soundEnd - layout.start) / frameBytes;
    layout.chunksAfterSound = soundEnd < total;
    layout.otherChunks = layout.otherChunks || layout.chunksAfterSound;
    return layout;
}
