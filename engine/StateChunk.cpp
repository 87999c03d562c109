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
    const uint8_t* block = reader.getNextBlock((int64_t) sizeof(stateHeader));
    if (block == nullptr)
        return false;

    stateHeader h;
    std::memcpy(&h, block, sizeof(h));
    MyEffect::SwapHeaderToHost(&h);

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
    ParsedStateChunk parsed;
    parsed.reader.setDataBlock(data, (int64_t) size);

    if (! readStateHeader(parsed.reader, acceptedIds, parsed.header))
        return false;

    parsed.records = parsed.reader.getNextBlock((int64_t) recordBytes);
    if (parsed.records == nullptr)
        return false;

    parsed.bindings = parsed.reader.getNextBlock((int64_t) bindingBytes);

    out = parsed;
    return true;
}
