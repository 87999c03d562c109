#include "WaveSoundEnd.h"

#include "WaveBytes.h"

#include <optional>
#include <vector>

using namespace WaveBytes;

namespace
{
/** Chunks that files carry after their sound data: a name must be one of these for a chunk cut
    short, or zero padding after a chunk, to end the sound. */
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

/** An ID3v2 tag's header: "ID3", a major version of 2 to 4 and a revision. */
bool isId3At(const unsigned char* p)
{
    return std::memcmp(p, "ID3", 3) == 0 && p[3] >= 2 && p[3] <= 4 && p[4] != 0xff;
}

bool zerosTo(juce::InputStream& in, juce::int64 position, juce::int64 total)
{
    if (total - position > WaveSoundEnd::tailBytes)
        return false; // silence, not padding
    unsigned char block[65536];
    while (position < total)
    {
        const int n = readAt(in, position, block, total - position);
        if (n <= 0)
            return false;
        for (int i = 0; i < n; ++i)
            if (block[i] != 0)
                return false;
        position += n;
    }
    return true;
}

/** The last bytes of a file, read at once. */
struct Tail
{
    std::vector<unsigned char> bytes;
    juce::int64 base = 0; ///< the file offset of bytes[0]

    const unsigned char* at(juce::int64 position) const { return bytes.data() + (position - base); }
};

/** Where an ID3v2 tag starts that ends exactly at `end`. */
std::optional<juce::int64> id3TagEndingAt(const Tail& tail, juce::int64 end)
{
    for (auto p = tail.base; p + 10 <= end; ++p)
    {
        const auto* h = tail.at(p);
        if (! isId3At(h) || (h[6] | h[7] | h[8] | h[9]) >= 0x80)
            continue;
        const auto size = ((juce::int64) h[6] << 21) | ((juce::int64) h[7] << 14) | ((juce::int64) h[8] << 7) | h[9];
        const auto footer = (h[5] & 0x10) != 0 ? 10 : 0;
        if (p + 10 + size + footer == end)
            return p;
    }
    return {};
}

/** Where whole chunks start, the first at a frame boundary, that chain to `end` exactly, or to
    zero padding that runs to `end` after a chunk of a name that files carry. */
std::optional<juce::int64> chunksEndingAt(const Tail& tail, juce::int64 soundStart, juce::int64 end, int frameBytes)
{
    if (end - tail.base < 8)
        return {};
    auto zeros = end;
    while (zeros > tail.base && *tail.at(zeros - 1) == 0)
        --zeros;

    enum : signed char { unknown = -1, fails = 0, reachesEnd = 1, reachesPadding = 2 };
    std::vector<signed char> reach((size_t) (end - tail.base), unknown);
    std::vector<juce::int64> path;
    // Each position is walked from once: what it reaches is kept for every chunk that leads to it.
    auto reachFrom = [&](juce::int64 q) {
        path.clear();
        signed char r = fails;
        for (;;)
        {
            if (q == end)
            {
                r = reachesEnd;
                break;
            }
            if (q >= zeros && ! path.empty())
            {
                r = reachesPadding;
                break;
            }
            if (reach[(size_t) (q - tail.base)] != unknown)
            {
                r = reach[(size_t) (q - tail.base)];
                break;
            }
            if (end - q < 8 || ! isChunkId(tail.at(q)))
                break;
            const auto size = (juce::int64) le32(tail.at(q) + 4);
            auto next = q + 8 + size;
            if (next > end)
                break;
            if ((size & 1) != 0 && next < end)
                ++next; // the pad byte after an odd-sized chunk; a last chunk may lack it
            path.push_back(q);
            q = next;
        }
        for (const auto p : path)
            reach[(size_t) (p - tail.base)] = r;
        return r;
    };

    const auto fb = (juce::int64) frameBytes;
    const auto intoTail = tail.base - soundStart;
    auto p = soundStart + (intoTail <= 0 ? 0 : (intoTail + fb - 1) / fb * fb);
    for (; p + 8 <= end; p += fb)
    {
        // After sound data of an odd size, a chunk starts one pad byte later.
        const bool oddData = ((p - soundStart) & 1) != 0 && *tail.at(p) == 0;
        for (const auto candidate : { p, p + 1 })
        {
            if (candidate == p + 1 && ! oddData)
                continue;
            if (candidate + 8 > end || ! isChunkId(tail.at(candidate)))
                continue;
            const auto r = reachFrom(candidate);
            if (r == reachesEnd || (r == reachesPadding && isKnownChunkId(tail.at(candidate))))
                return candidate;
        }
    }
    return {};
}
} // namespace

namespace WaveSoundEnd
{
bool onlyChunksFrom(juce::InputStream& in, juce::int64 position, juce::int64 total)
{
    bool afterChunk = false;
    for (int walked = 0; position < total; ++walked)
    {
        if (walked == maxChunks)
            return false;
        unsigned char head[8] = {};
        const int n = readAt(in, position, head, total - position);
        if (n >= 3 && std::memcmp(head, "TAG", 3) == 0 && total - position == 128)
            return true;
        if (n >= 5 && isId3At(head))
            return true;
        if (n < 4 || ! isChunkId(head))
            return afterChunk && zerosTo(in, position, total);
        // A chunk of a name files carry may be cut short (the last one, by a copy that stopped);
        // one of another name must be whole, as four printable bytes of sound are no rarity.
        const bool known = isKnownChunkId(head);
        if (n < 8)
            return known;
        const auto size = (juce::int64) le32(head + 4);
        if (size > total - position - 8 && ! known)
            return false;
        position += 8 + size + (size & 1);
        afterChunk = true;
    }
    return true;
}

juce::int64 trailerStart(juce::InputStream& in, juce::int64 soundStart, juce::int64 from, juce::int64 total, int frameBytes)
{
    const auto base = juce::jmax(from, soundStart, total - tailBytes);
    if (base >= total || frameBytes <= 0)
        return total;
    Tail tail;
    tail.base = base;
    tail.bytes.resize((size_t) (total - base));
    if (readAt(in, base, tail.bytes.data(), tail.bytes.size(), total - base) != (int) tail.bytes.size())
        return total;

    auto end = total;
    if (end - base >= 128 && std::memcmp(tail.at(end - 128), "TAG", 3) == 0)
        end -= 128;
    if (const auto id3 = id3TagEndingAt(tail, end))
        end = *id3;
    if (const auto chunks = chunksEndingAt(tail, soundStart, end, frameBytes))
        end = *chunks;
    return end;
}
} // namespace WaveSoundEnd
