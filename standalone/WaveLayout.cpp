#include "WaveLayout.h"

#include <bitset>
#include <cstring>
#include <vector>

namespace
{
/** Reads `n` bytes at `position`; how many came. */
int readAt(juce::InputStream& in, juce::int64 position, void* destination, int n)
{
    return in.setPosition(position) ? in.read(destination, n) : 0;
}

juce::uint32 le32(const unsigned char* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

juce::uint16 le16(const unsigned char* p)
{
    return (juce::uint16) (p[0] | (p[1] << 8));
}

juce::int64 le64(const unsigned char* p)
{
    return (juce::int64) ((juce::uint64) le32(p) | ((juce::uint64) le32(p + 4) << 32));
}

bool is(const unsigned char* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

bool isChunkId(const unsigned char* p)
{
    for (int i = 0; i < 4; ++i)
        if (p[i] < 0x20 || p[i] > 0x7e)
            return false;
    return true;
}

/** Chunks that files carry after their sound data, looked for inside bytes that may be sound:
    a name must be one of these to end the sound there. */
constexpr const char* knownChunkIds[] = { "LIST", "id3 ", "ID3 ", "bext", "cue ", "smpl", "inst", "acid", "iXML",
                                          "axml", "JUNK", "junk", "PAD ", "FLLR", "fact", "fmt ", "data", "umid",
                                          "cart", "_PMX", "DISP", "labl", "note", "ltxt", "plst", "levl", "chna",
                                          "afsp", "regn", "MD5 ", "ResU", "SyLp", "strc" };

bool isKnownChunkId(const unsigned char* p)
{
    for (const char* id : knownChunkIds)
        if (is(p, id))
            return true;
    return false;
}

/** The first two bytes of every known name and tag block: most positions in sound are passed
    over on one look. */
const std::bitset<65536>& startsOfNames()
{
    static const auto table = [] {
        std::bitset<65536> starts;
        auto add = [&](const char* name) { starts.set((size_t) (unsigned char) name[0] | ((size_t) (unsigned char) name[1] << 8)); };
        for (const char* id : knownChunkIds)
            add(id);
        add("TAG");
        add("ID3");
        return starts;
    }();
    return table;
}

/** An ID3v2 tag's header: "ID3", a major version of 2 to 4 and a revision. */
bool isId3At(const unsigned char* p)
{
    return std::memcmp(p, "ID3", 3) == 0 && p[3] >= 2 && p[3] <= 4;
}

bool allZerosFrom(juce::InputStream& in, juce::int64 position, juce::int64 total)
{
    char block[65536];
    while (position < total)
    {
        const int n = readAt(in, position, block, (int) juce::jmin((juce::int64) sizeof(block), total - position));
        if (n <= 0)
            return false;
        for (int i = 0; i < n; ++i)
            if (block[i] != 0)
                return false;
        position += n;
    }
    return true;
}

/** Whether the bytes from `position` to the end are no sound: chunks, tag blocks, and zero
    padding after a chunk. A chunk of a name files carry may be cut short (the last one, by a copy
    that stopped); one of another name must be whole, as four printable bytes of sound are no rarity. */
bool nothingButChunksFrom(juce::InputStream& in, juce::int64 position, juce::int64 total)
{
    bool afterChunk = false;
    while (position < total)
    {
        unsigned char head[8] = {};
        const int n = readAt(in, position, head, (int) juce::jmin((juce::int64) 8, total - position));
        if (n >= 3 && std::memcmp(head, "TAG", 3) == 0 && total - position == 128)
            return true;
        if (n >= 4 && isId3At(head))
            return true;
        if (n < 4 || ! isChunkId(head))
            return afterChunk && allZerosFrom(in, position, total);
        const bool known = isKnownChunkId(head);
        if (n < 8)
            return known; // a chunk's header cut short
        const auto size = (juce::int64) le32(head + 4);
        if (position + 8 + size > total && ! known)
            return false;
        position += 8 + size + (size & 1);
        afterChunk = true;
    }
    return true;
}

/** Whether a chunk or a tag block starts at `p` (at `position` in the file) that ends the sound. */
bool endsTheSoundAt(juce::InputStream& in, const unsigned char* p, juce::int64 position, juce::int64 total)
{
    const bool starts = isKnownChunkId(p) || isId3At(p) || (std::memcmp(p, "TAG", 3) == 0 && total - position == 128);
    return starts && nothingButChunksFrom(in, position, total);
}

/** Where the sound ends in the bytes from `from` on, which follow the announced data and do not
    begin with a chunk: at the first chunk or tag block after which nothing but such things come,
    or at the end. */
juce::int64 soundEndAfter(juce::InputStream& in, juce::int64 from, juce::int64 total)
{
    constexpr int blockBytes = 1 << 20, overlap = 4;
    std::vector<unsigned char> block((size_t) blockBytes + overlap);
    const auto& starts = startsOfNames();
    for (juce::int64 base = from; base < total - 3; base += blockBytes)
    {
        const int n = readAt(in, base, block.data(), (int) juce::jmin((juce::int64) block.size(), total - base));
        for (int i = 0; i + 4 <= n && i < blockBytes; ++i)
        {
            if (! starts[(size_t) block[(size_t) i] | ((size_t) block[(size_t) i + 1] << 8)])
                continue;
            if (endsTheSoundAt(in, block.data() + i, base + i, total))
                return base + i;
        }
    }
    return total;
}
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
    if (readAt(in, 0, head, 12) != 12 || ! is(head + 8, "WAVE"))
        return {};
    WaveLayout layout;
    if (is(head, "RF64") || is(head, "BW64"))
        layout.container = Container::rf64;
    else if (! is(head, "RIFF"))
        return {};

    juce::int64 ds64DataSize = -1;
    for (juce::int64 position = 12;;)
    {
        unsigned char chunk[8] = {};
        if (readAt(in, position, chunk, 8) != 8)
            return {}; // no sound data
        const auto size = (juce::int64) le32(chunk + 4);
        const auto body = position + 8;
        if (is(chunk, "data"))
        {
            layout.start = body;
            layout.announcedBytes = layout.container == Container::rf64 && size == 0xffffffff && ds64DataSize >= 0 ? ds64DataSize : size;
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
            if (readAt(in, body, sizes, 16) == 16)
                ds64DataSize = le64(sizes + 8);
        }
        else if (is(chunk, "fmt ") && size >= 16)
        {
            unsigned char format[40] = {};
            const int n = readAt(in, body, format, (int) juce::jmin((juce::int64) 40, size));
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

    const auto onDisk = juce::jmax((juce::int64) 0, total - layout.start);
    const auto end = layout.start + layout.announcedBytes + (layout.announcedBytes & 1);
    if (end >= total)
    {
        layout.frames = juce::jmin(layout.announcedBytes, onDisk) / frameBytes; // cut short, or as announced
        return layout;
    }
    if (nothingButChunksFrom(in, end, total))
    {
        // What follows the announced data says it is no sound.
        layout.frames = layout.announcedFrames;
        layout.chunksAfterSound = true;
    }
    else
    {
        // Sound data that the header does not count yet, up to whatever says otherwise.
        const auto soundEnd = soundEndAfter(in, end, total);
        layout.frames = (soundEnd - layout.start) / frameBytes;
        layout.chunksAfterSound = soundEnd < total;
    }
    layout.otherChunks = layout.otherChunks || layout.chunksAfterSound;
    return layout;
}
