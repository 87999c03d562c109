/*
 * Writes and reads the blocks that follow the binding table in a Stilmo state chunk. For each
 * channel these are a one-byte held flag, a four-byte big-endian write index and the samples,
 * followed by an optional block of voice positions. appendChannel and appendPositions emit them in
 * the order that read() walks them. read() keeps the flag, the index and the sample length of the
 * first channel, and refuses a later channel whose length differs. Sample pointers are left
 * pointing into the chunk, while the positions are copied into the caller's buffer.
 */
#include "StilmoSoundBlocks.h"

#include "engine/ByteSwap.h"

#include <cstring>

namespace stilmoSoundBlocks
{
namespace
{
constexpr int64_t flagBytes = 1;
constexpr int64_t indexBytes = 4;

int32_t bigEndianWord(const uint8_t* bytes)
{
    // Assembles the four bytes most significant first; for example, 00 00 01 02 gives 258.
    return (int32_t) (((uint32_t) bytes[0] << 24) | ((uint32_t) bytes[1] << 16) | ((uint32_t) bytes[2] << 8)
                      | (uint32_t) bytes[3]);
}
} // namespace

Found read(myMemoryBlock reader, StilmoSavedSound& sound, double* positions)
{
    const uint8_t* block = reader.getNextBlock();
    if (block == nullptr)
        return Found::none;
    // The first block after the bindings is a held flag, or (no sound written) the current
    // program's block.
    if (reader.getCurrentLength() != flagBytes)
        return reader.getCurrentLength() == 8 ? Found::none : Found::malformed;

    StilmoSavedSound found;
    found.bigEndian = true;
    // Stays -1 until the first channel sets it.
    int64_t samplesBytes = -1;
    while (block != nullptr)
    {
        const bool held = block[0] != 0;
        const uint8_t* index = reader.getNextBlock();
        if (index == nullptr || reader.getCurrentLength() != indexBytes)
            return Found::malformed;
        const uint8_t* samples = reader.getNextBlock();
        if (samples == nullptr)
            return Found::malformed;
        const int64_t bytes = reader.getCurrentLength();
        // Only the first channel's flag and index are kept; a later channel's index block is
        // checked for size and then ignored.
        if (found.numChannels == 0)
        {
            found.held = held;
            found.writeIndex = bigEndianWord(index);
            samplesBytes = bytes;
        }
        else if (bytes != samplesBytes)
        {
            return Found::malformed; // two channels of different lengths: no writer does that
        }
        found.channels[found.numChannels++] = samples;

        block = reader.getNextBlock();
        if (block == nullptr)
            break;
        // A block of flag size starts another channel, up to maxChannels; once two channels are
        // read, a one-byte block ends the walk instead.
        if (reader.getCurrentLength() == flagBytes && found.numChannels < maxChannels)
            continue;
        // A block of exactly positionBytes (1024) counts as the positions only when the caller
        // passed a buffer; any other block just ends the walk.
        if (reader.getCurrentLength() == positionBytes && positions != nullptr)
        {
            std::memcpy(positions, block, (size_t) positionBytes);
            found.positions = positions;
        }
        break;
    }
    // A length that is no whole number of samples is no capture's: check() refuses it as the
    // wrong length.
    found.numSamples = samplesBytes % 4 == 0 ? samplesBytes / 4 : -1;
    // The caller's sound is written only here; on none or malformed it is left as it was.
    sound = found;
    return Found::sound;
}

void appendChannel(myMemoryBlock& writer, bool held, uint64_t writeIndex, const void* bigEndianSamples,
                   int64_t numSamples)
{
    const uint8_t flag = held ? 1 : 0;
    writer.appendBlock(&flag, (long) flagBytes);
    // The index is cut to its low 32 bits, so a writeIndex of 2^32 + 5 is written as 5.
    const uint32_t w = (uint32_t) writeIndex;
    const uint8_t index[4] = { (uint8_t) (w >> 24), (uint8_t) (w >> 16), (uint8_t) (w >> 8), (uint8_t) w };
    writer.appendBlock(index, (long) indexBytes);
    // The samples are not swapped here: the caller passes numSamples * 4 bytes already in
    // big-endian order.
    writer.appendBlock(bigEndianSamples, (long) (numSamples * 4));
}

void appendPositions(myMemoryBlock& writer, const double* positions)
{
    // The positions go out as raw doubles in host byte order, unlike the big-endian index and
    // samples.
    writer.appendBlock(positions, (long) positionBytes);
}
} // namespace stilmoSoundBlocks
