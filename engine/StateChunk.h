#pragma once

#include "StateHeader.h"
#include "myMemoryBlock.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

/**
    The shape every effect's state chunk has: a header block, one block of program records
    (big-endian, each effect's own layout) and the MIDI binding block (host order). An effect may
    append blocks of its own after these.

    An effect that describes its chunk with a StateFormat gets the whole flow from StateReader.h
    (and MyEffect's state operations). The pieces below serve it and any effect that appends
    blocks of its own. A false result leaves the effect untouched.
*/

/** Appends the header block {"Zarq", `id`, 103}, big-endian. */
void appendStateHeader(myMemoryBlock& writer, uint32_t id);

/** Reads the next block as a header, converts it to host order (MyEffect::SwapHeaderToHost) and
    checks it: magic "Zarq", `id` one of `acceptedIds`, version 102 or above. False when the block
    is missing, shorter than a header or fails a check. */
bool readStateHeader(myMemoryBlock& reader, std::initializer_list<uint32_t> acceptedIds, stateHeader& header);

/** Appends the three standard blocks to `dest`: header, records, bindings. */
void writeStateChunk(juce::MemoryBlock& dest, uint32_t id, const void* bigEndianRecords, size_t recordBytes,
                     const void* bindings, size_t bindingBytes);

/** Tag of the block a whole-state chunk ends with: which program was current when it was written.
    Readers that stop after the bindings (older ones, the current-program readers) never see it. */
constexpr uint32_t kCurrentProgramTag = fourCharCode("Prog");

/** Appends the current-program block: the tag and `program`, two big-endian words. */
void appendCurrentProgramBlock(myMemoryBlock& writer, int program);

/** Looks through the blocks after the bindings for the current-program block and sets `program`
    to the number it holds, or to -1 when the chunk has none. False when the block is there but
    names no program 0..numPrograms - 1: no writer produces that. */
bool readCurrentProgramBlock(myMemoryBlock& reader, int numPrograms, int& program);

/** Where the parts of a parsed chunk lie; every pointer points into the chunk that was parsed. */
struct ParsedStateChunk
{
    stateHeader header {};             ///< in host order, checked
    const uint8_t* records = nullptr;  ///< at least the requested record bytes, as stored (big-endian)
    const uint8_t* bindings = nullptr; ///< a complete binding table, or null: the bindings stay as they are
    myMemoryBlock reader;              ///< after the binding block, for effects that append blocks
};

/** Parses a chunk of `size` bytes: the header must pass readStateHeader and the program block must
    hold at least `recordBytes`; otherwise false. The binding block is optional: `bindings` is set
    only when it holds at least `bindingBytes`. */
bool parseStateChunk(const void* data, size_t size, std::initializer_list<uint32_t> acceptedIds, size_t recordBytes,
                     size_t bindingBytes, ParsedStateChunk& out);
