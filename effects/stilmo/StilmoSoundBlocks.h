#pragma once

#include "dsp/StilmoSavedSound.h"

#include "engine/myMemoryBlock.h"

#include <cstdint>

/**
    The blocks a Stilmo state chunk carries after the binding table: for each captured channel
    (one or two, as the writing build had) a held flag (1 byte), the write index (4 bytes,
    big-endian) and the L samples (32-bit floats, big-endian, index 0 first); then the 128 voice
    positions (1024 bytes, 64-bit floats in host order). A whole state's current-program block
    follows them.
*/
namespace stilmoSoundBlocks
{
constexpr int maxChannels = 2;
constexpr int numPositions = 128;
constexpr int64_t positionBytes = numPositions * (int64_t) sizeof(double);

/** What a reader found after the bindings. */
enum class Found
{
    none,      ///< no sound blocks (an older writer, or none written)
    malformed, ///< blocks out of order, or a flag or index block of the wrong size: refuse the chunk
    sound      ///< `sound` describes them (its numSamples from the first channel's block)
};

/** Reads the blocks from `reader` (placed after the bindings) into `sound`, whose pointers then
    point into the chunk; the positions are copied into `positions` (numPositions) and
    `sound.positions` points there when the chunk has them. */
Found read(myMemoryBlock reader, StilmoSavedSound& sound, double* positions);

/** Appends the blocks of one channel: the flag, the write index and `numSamples` samples already
    in big-endian order. */
void appendChannel(myMemoryBlock& writer, bool held, uint64_t writeIndex, const void* bigEndianSamples,
                   int64_t numSamples);

/** Appends the position block. */
void appendPositions(myMemoryBlock& writer, const double* positions);
} // namespace stilmoSoundBlocks
