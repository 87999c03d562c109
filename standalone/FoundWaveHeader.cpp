#include "FoundWaveHeader.h"

#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace
{
constexpr juce::int64 riffLimit = 0xffffffffLL; // the most a 32-bit size field holds
constexpr juce::int64 ds64Body = 28;            // RIFF size, data size, frame count, table length
constexpr juce::int64 maxRelaidHeader = 65536;  // a header laid out anew is held in memory at once

bool isId(const WaveLayout::Chunk& chunk, std::initializer_list<const char*> ids)
{
    for (const char* id : ids)
        if (std::memcmp(chunk.id.data(), id, 4) == 0)
            return true;
    return false;
}

bool isPad(const WaveLayout::Chunk& chunk)
{
    return isId(chunk, { "JUNK", "junk", "PAD ", "FLLR" });
}

void put32(std::vector<char>& out, juce::uint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((char) (v >> (8 * i)));
}

void put64(std::vector<char>& out, juce::int64 v)
{
    put32(out, (juce::uint32) ((juce::uint64) v & 0xffffffffu));
    put32(out, (juce::uint32) ((juce::uint64) v >> 32));
}

void putId(std::vector<char>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

bool write32(OpenedFile& file, juce::int64 position, juce::uint32 value)
{
    std::vector<char> bytes;
    put32(bytes, value);
    return file.writeAt(position, bytes.data(), bytes.size());
}

/** The "ds64" chunk's body for `dataBytes` bytes of sound after a header ending at `start`. */
void putDs64Body(std::vector<char>& out, juce::int64 start, juce::int64 dataBytes, int frameBytes)
{
    put64(out, start + dataBytes + (dataBytes & 1) - 8);
    put64(out, dataBytes);
    put64(out, dataBytes / frameBytes);
    put32(out, 0); // no table
}
} // namespace

FoundWaveHeader::FoundWaveHeader(const WaveLayout& found) : layout(found)
{
    rf64 = layout.container == WaveLayout::Container::rf64;
    if (const auto* fact = layout.find("fact"); fact != nullptr && fact->size >= 4)
        factOffset = fact->offset;
    const auto* first = layout.chunksBefore.empty() ? nullptr : &layout.chunksBefore.front();
    if (rf64)
    {
        // Readers look for the sizes in the chunk right after "WAVE" only.
        if (first != nullptr && first->offset == 12 && isId(*first, { "ds64" }) && first->size >= ds64Body)
            ds64Offset = first->offset;
        else
            updatable = false;
        return;
    }
    if (first != nullptr && first->offset == 12 && isPad(*first) && first->size >= ds64Body)
    {
        room = Rf64Room::padChunkFirst;
        return;
    }
    const auto* format = layout.find("fmt ");
    juce::int64 needed = 8 + ds64Body;
    for (const auto& chunk : layout.chunksBefore)
    {
        if (! isPad(chunk) && ! isId(chunk, { "fmt ", "fact" }))
            return; // another chunk that must stay where it is
        if (! isPad(chunk))
            needed += 8 + chunk.size + (chunk.size & 1);
    }
    const auto gap = (layout.start - 8 - 12) - needed;
    if (format != nullptr && needed <= maxRelaidHeader && (gap == 0 || gap >= 8))
        room = Rf64Room::relayout;
}

juce::int64 FoundWaveHeader::maxDataBytes() const noexcept
{
    if (rf64 || room != Rf64Room::none)
        return std::numeric_limits<juce::int64>::max() / 2;
    // The RIFF size counts everything after its own field, a pad byte after odd data too.
    return riffLimit + 8 - layout.start - 1;
}

bool FoundWaveHeader::write(OpenedFile& file, juce::int64 dataBytes)
{
    if (! updatable || dataBytes < 0 || dataBytes > maxDataBytes())
        return false;
    const char pad = 0;
    if ((dataBytes & 1) != 0 && ! file.writeAt(layout.start + dataBytes, &pad, 1))
        return false;
    if (rf64)
        return writeRf64(file, dataBytes);
    if (layout.start + dataBytes + (dataBytes & 1) - 8 <= riffLimit)
        return writeRiff(file, dataBytes);
    return becomeRf64(file, dataBytes) && writeRf64(file, dataBytes);
}

bool FoundWaveHeader::writeRiff(OpenedFile& file, juce::int64 dataBytes)
{
    return write32(file, 4, (juce::uint32) (layout.start + dataBytes + (dataBytes & 1) - 8))
           && write32(file, layout.start - 4, (juce::uint32) dataBytes) && writeFactCount(file, dataBytes, factOffset);
}

bool FoundWaveHeader::writeRf64(OpenedFile& file, juce::int64 dataBytes)
{
    std::vector<char> sizes;
    putDs64Body(sizes, layout.start, dataBytes, layout.frameBytes);
    sizes.resize(24); // the table length stays as it is
    return file.writeAt(ds64Offset + 8, sizes.data(), sizes.size()) && write32(file, 4, 0xffffffffu)
           && write32(file, layout.start - 4, 0xffffffffu) && writeFactCount(file, dataBytes, factOffset);
}

bool FoundWaveHeader::writeFactCount(OpenedFile& file, juce::int64 dataBytes, juce::int64 offset)
{
    if (offset < 0)
        return true;
    const auto frames = dataBytes / layout.frameBytes;
    return write32(file, offset + 8, (juce::uint32) juce::jmin(frames, riffLimit));
}

bool FoundWaveHeader::becomeRf64(OpenedFile& file, juce::int64 dataBytes)
{
    std::vector<char> header;
    if (room == Rf64Room::padChunkFirst)
    {
        // The pad chunk becomes "ds64" at its length; the bytes it had beyond are a table of none.
        const auto& pad = layout.chunksBefore.front();
        putId(header, "ds64");
        put32(header, (juce::uint32) pad.size);
        putDs64Body(header, layout.start, dataBytes, layout.frameBytes);
        if (! file.writeAt(pad.offset, header.data(), header.size()))
            return false;
        ds64Offset = pad.offset;
    }
    else if (room == Rf64Room::relayout)
    {
        // "RF64", "ds64", the format and the frame count as they were, padding, "data": in the
        // bytes the header had, written at once.
        putId(header, "RF64");
        put32(header, 0xffffffffu);
        putId(header, "WAVE");
        putId(header, "ds64");
        put32(header, (juce::uint32) ds64Body);
        putDs64Body(header, layout.start, dataBytes, layout.frameBytes);
        factOffset = -1;
        for (const auto& chunk : layout.chunksBefore)
        {
            if (isPad(chunk))
                continue;
            const auto bytes = (size_t) (8 + chunk.size + (chunk.size & 1));
            const auto at = header.size();
            header.resize(at + bytes);
            if (! file.readAt(chunk.offset, header.data() + at, bytes))
                return false;
            if (isId(chunk, { "fact" }))
                factOffset = (juce::int64) at;
        }
        const auto gap = (juce::int64) (layout.start - 8) - (juce::int64) header.size();
        if (gap > 0)
        {
            putId(header, "JUNK");
            put32(header, (juce::uint32) (gap - 8));
            header.resize((size_t) (layout.start - 8), 0);
        }
        putId(header, "data");
        put32(header, 0xffffffffu);
        if (! file.writeAt(0, header.data(), header.size()))
            return false;
        ds64Offset = 12;
        rf64 = true;
        return true;
    }
    else
        return false;
    rf64 = true;
    // The sizes are in place before the file says where to find them.
    std::vector<char> tag;
    putId(tag, "RF64");
    put32(tag, 0xffffffffu);
    return file.writeAt(0, tag.data(), tag.size());
}
