/*
 * Checks whether the 104-byte header is one of the writer's two float layouts, by chunk names and
 * sizes at fixed offsets, and if so rebuilds bytes 12 to 96 in place as an 18-byte "fmt " chunk, a
 * "fact" chunk and a pad chunk. The "RIFF" header and the "data" chunk header at 96 are left
 * untouched. floatFormatIn chooses the layout and points at the old format body. rewriteForReaders
 * copies that body's fields out before clearing the region, then writes the new chunks with the
 * little-endian helpers.
 */
#include "WavFloatHeader.h"

#include <cstring>

namespace
{
// The writer's layouts: "RIFF" size "WAVE", then "JUNK" 52 and "fmt " 16 (plain), or "JUNK" 28
// and "fmt " 40 (extensible), then "data" size.
constexpr size_t padChunk = 12, dataChunk = 96;
// What they become in the same bytes: "fmt " 18, "fact" 4, "JUNK" 38, "data" size.
constexpr size_t fmtChunk = 12, factChunk = 38, newPadChunk = 50;
// Format tags as stored in the first field of a "fmt " body.
constexpr uint16_t ieeeFloatTag = 3, extensibleTag = 0xfffe;
// Compared byte for byte with the extensible body's sub-format field, 24 bytes into the body,
// after cbSize, valid bits and channel mask.
const uint8_t ieeeFloatSubFormat[16] = { 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                         0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

uint32_t read32(const uint8_t* p)
{
    return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
}

uint16_t read16(const uint8_t* p)
{
    return (uint16_t) (p[0] | (p[1] << 8));
}

void write32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (uint8_t) (v >> (8 * i));
}

void write16(uint8_t* p, uint16_t v)
{
    p[0] = (uint8_t) v;
    p[1] = (uint8_t) (v >> 8);
}

bool isChunk(const uint8_t* p, const char* tag, uint32_t length)
{
    return std::memcmp(p, tag, 4) == 0 && read32(p + 4) == length;
}

void writeChunkHeader(uint8_t* p, const char* tag, uint32_t length)
{
    std::memcpy(p, tag, 4);
    write32(p + 4, length);
}

/** The writer's float "fmt " body in `header`, or null when it holds none. */
const uint8_t* floatFormatIn(const uint8_t* header)
{
    // Plain layout: a 52-byte pad at 12 ends at 12 + 8 + 52 = 72, and the 16-byte "fmt " body at
    // 80 ends at 96, where "data" starts; the extensible layout works out the same way: 12 + 8 +
    // 28 = 48, then 56 + 40 = 96.
    if (isChunk(header + padChunk, "JUNK", 52) && isChunk(header + 72, "fmt ", 16))
        return read16(header + 80) == ieeeFloatTag ? header + 80 : nullptr;
    if (isChunk(header + padChunk, "JUNK", 28) && isChunk(header + 48, "fmt ", 40))
        return read16(header + 56) == extensibleTag && std::memcmp(header + 56 + 24, ieeeFloatSubFormat, 16) == 0
                   ? header + 56
                   : nullptr;
    return nullptr;
}
} // namespace

namespace WavFloatHeader
{
bool rewriteForReaders(uint8_t (&header)[size])
{
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0
        || std::memcmp(header + dataChunk, "data", 4) != 0)
        return false;
    const uint8_t* format = floatFormatIn(header);
    if (format == nullptr)
        return false;
    // `format` points into `header`, so every field must be read here, before the memset below
    // overwrites it.
    const uint16_t channels = read16(format + 2), blockAlign = read16(format + 12);
    const uint32_t rate = read32(format + 4), bytesPerSecond = read32(format + 8);
    const uint32_t dataBytes = read32(header + dataChunk + 4);
    // A zero blockAlign would divide by zero when the frame count is worked out below.
    if (read16(format + 14) != 32 || channels == 0 || blockAlign == 0)
        return false;

    // Clearing 12 to 96 leaves the new pad body all zeros and no trace of the old chunks.
    std::memset(header + fmtChunk, 0, dataChunk - fmtChunk);
    writeChunkHeader(header + fmtChunk, "fmt ", 18);
    uint8_t* out = header + fmtChunk + 8;
    write16(out, ieeeFloatTag);
    write16(out + 2, channels);
    write32(out + 4, rate);
    write32(out + 8, bytesPerSecond);
    write16(out + 12, blockAlign);
    write16(out + 14, 32);
    write16(out + 16, 0); // cbSize: no extension
    // New layout: "fmt " at 12 with its body ending at 20 + 18 = 38, "fact" at 38 ending at 46 + 4
    // = 50, pad at 50 sized 96 - 50 - 8 = 38, ending exactly at 96.
    writeChunkHeader(header + factChunk, "fact", 4);
    // For example, 4800 data bytes of stereo 32-bit float with blockAlign 8 give 600.
    write32(header + factChunk + 8, dataBytes / blockAlign); // frames per channel
    writeChunkHeader(header + newPadChunk, "JUNK", (uint32_t) (dataChunk - newPadChunk - 8));
    return true;
}
} // namespace WavFloatHeader
