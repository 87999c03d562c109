/*
 * Writes and parses the saved-state chunk: a big-endian header, a block of records already in
 * big-endian order, a block of bindings, and optionally a tagged current-program block. Reading
 * takes the blocks in that order, each through the myMemoryBlock reader's getNextBlock.
 */
#include "StateChunk.h"

#include "MyEffect.h"

#include <algorithm>
#include <cstring>

void appendStateHeader(myMemoryBlock& writer, uint32_t id)
{
    stateHeader header { kStateMagic, id, kStateVersion };
    MyEffect::SwapHeaderToBig(&header);
    writer.appendBlock(&header, (long) sizeof(header));
}

bool readStateHeader(myMemoryBlock& reader, std::initializer_list<uint32_t> acceptedIds, stateHeader& header)
{
    // A chunk without a whole header yields null and is refused.
    const uint8_t* block = reader.getNextBlock((int64_t) sizeof(stateHeader));
    if (block == nullptr)
        return false;

    stateHeader h;
    std::memcpy(&h, block, sizeof(h));
    MyEffect::SwapHeaderToHost(&h);

    // Any version from kOldestStateVersion upward passes, newer ones included; the id must be one
    // of acceptedIds.
    if (h.magic != kStateMagic || h.version < kOldestStateVersion
        || std::find(acceptedIds.begin(), acceptedIds.end(), h.id) == acceptedIds.end())
        return false;

    header = h;
    return true;
}

void writeStateChunk(juce::MemoryBlock& dest, uint32_t id, const void* bigEndianRecords, size_t recordBytes,
                     const void* bindings, size_t bindingBytes)
{
    myMemoryBlock writer(dest);
    appendStateHeader(writer, id);
    writer.appendBlock(bigEndianRecords, (long) recordBytes);
    writer.appendBlock(bindings, (long) bindingBytes);
}

bool parseStateChunk(const void* data, size_t size, std::initializer_list<uint32_t> acceptedIds, size_t recordBytes,
                     size_t bindingBytes, ParsedStateChunk& out)
{
    // Built in a local, so out changes only on success.
    ParsedStateChunk parsed;
    parsed.reader.setDataBlock(data, (int64_t) size);

    if (! readStateHeader(parsed.reader, acceptedIds, parsed.header))
        return false;

    parsed.records = parsed.reader.getNextBlock((int64_t) recordBytes);
    if (parsed.records == nullptr)
        return false;

    // Not checked: a missing bindings block leaves bindings null and the parse still succeeds.
    parsed.bindings = parsed.reader.getNextBlock((int64_t) bindingBytes);

    out = parsed;
    return true;
}

void appendCurrentProgramBlock(myMemoryBlock& writer, int program)
{
    // Tag and program go out as two swapped words, 8 bytes in all.
    uint32_t block[2] = { kCurrentProgramTag, (uint32_t) program };
    MyEffect::SwapWords(block, 2);
    writer.appendBlock(block, (long) sizeof(block));
}

bool readCurrentProgramBlock(myMemoryBlock& reader, int numPrograms, int& program)
{
    program = -1;
    while (const uint8_t* block = reader.getNextBlock())
    {
        uint32_t words[2];
        // Blocks of any other length are skipped.
        if (reader.getCurrentLength() != (int64_t) sizeof(words))
            continue;
        std::memcpy(words, block, sizeof(words));
        MyEffect::SwapWords(words, 2);
        if (words[0] != kCurrentProgramTag)
            continue;
        // A program outside 0..numPrograms-1 refuses the chunk; a later valid block overrides an
        // earlier one, and with none the program stays -1 while the result is true.
        if ((int32_t) words[1] < 0 || (int32_t) words[1] >= numPrograms)
            return false;
        program = (int) words[1];
    }
    return true;
}
