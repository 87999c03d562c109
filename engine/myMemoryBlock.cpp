/*
 * appendBlock writes a 4-byte length and then the bytes to the target; after setDataBlock, each
 * getNextBlock steps to the next block. The reader's place is the current block's data address
 * plus its length, which is where the next length word starts. A refusal sets a flag that only
 * setDataBlock clears.
 */
#include "myMemoryBlock.h"

#include <cstring>
#include <limits>

void myMemoryBlock::appendBlock(const void* data, long length)
{
    // Bad input appends nothing and leaves currentLength unchanged.
    if (target == nullptr || length < 0 || (int64_t) length > std::numeric_limits<int32_t>::max()
        || (data == nullptr && length > 0))
        return;

    currentLength = length;
    const auto word = (uint32_t) length;
    target->append(&word, sizeof(word));
    if (length > 0)
        target->append(data, (size_t) length);
}

void myMemoryBlock::setDataBlock(const void* data, int64_t size) noexcept
{
    chunkStart = static_cast<const uint8_t*>(data);
    chunkSize = (chunkStart != nullptr && size > 0) ? size : 0;
    readPointer = chunkStart;
    currentLength = 0;
    failed = false;
}

int64_t myMemoryBlock::getRemaining() const noexcept
{
    if (chunkStart == nullptr || failed)
        return 0;
    // Example: a 12-byte chunk whose first block holds 4 bytes leaves 12 - 4 - 4 = 4, room for
    // only one more empty block.
    return chunkSize - (readPointer - chunkStart) - currentLength;
}

const uint8_t* myMemoryBlock::getNextBlock() noexcept
{
    return getNextBlock(0);
}

const uint8_t* myMemoryBlock::getNextBlock(int64_t minLength) noexcept
{
    auto refuse = [this]() -> const uint8_t* {
        failed = true;
        currentLength = 0;
        return nullptr;
    };

    if (failed || chunkStart == nullptr)
        return refuse();

    const int64_t remaining = getRemaining();
    if (remaining < (int64_t) sizeof(int32_t))
        return refuse();

    const uint8_t* lengthWord = readPointer + currentLength;
    int32_t length;
    // memcpy is used because the length word may be unaligned.
    std::memcpy(&length, lengthWord, sizeof(length));

    if (length < 0 || (int64_t) length > remaining - (int64_t) sizeof(int32_t) || (int64_t) length < minLength)
        return refuse();

    readPointer = lengthWord + sizeof(int32_t);
    currentLength = length;
    return readPointer;
}
