#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/**
    Cursor over a state chunk: a chain of blocks, each a 32-bit length in host byte order followed
    by that many bytes, with no count and no terminator.

    Writing: give the cursor a target and append blocks. Reading: give it the chunk and its size,
    then take the blocks in order with getNextBlock. A reader never leaves the chunk: a block whose
    length word is incomplete, negative or larger than what remains is refused, and once a block
    has been refused every later call is refused too, so a reader can stop at the first null.

    Lives on the caller's stack for one chunk; holds no memory of its own.
*/
class myMemoryBlock
{
public:
    myMemoryBlock() = default;
    explicit myMemoryBlock(juce::MemoryBlock& targetToFill) : target(&targetToFill) {}

    //==============================================================================================
    // Writing

    void setTarget(juce::MemoryBlock* targetToFill) noexcept { target = targetToFill; }

    /** Appends one block: `length` as a 4-byte host-order word, then the `length` bytes at `data`.
        A negative length, or one that does not fit the 32-bit word, appends nothing. */
    void appendBlock(const void* data, long length);

    //==============================================================================================
    // Reading

    /** Starts reading the chunk of `chunkSize` bytes at `data`; the first getNextBlock returns
        the first block. A null `data` or a negative size reads as an empty chunk. */
    void setDataBlock(const void* data, int64_t chunkSize) noexcept;

    /** Moves past the current block and returns the address of the next block's data, or null
        when the chunk has no complete next block (see the class comment). */
    const uint8_t* getNextBlock() noexcept;

    /** As getNextBlock, but a block holding fewer than `minLength` bytes is refused as well. */
    const uint8_t* getNextBlock(int64_t minLength) noexcept;

    /** Length of the block last appended or returned; 0 before the first and after a refusal. */
    int64_t getCurrentLength() const noexcept { return currentLength; }

    /** Bytes of the chunk that follow the current block. */
    int64_t getRemaining() const noexcept;

    /** True once a block has been refused. */
    bool hasFailed() const noexcept { return failed; }

private:
    juce::MemoryBlock* target = nullptr;
    const uint8_t* chunkStart = nullptr;
    const uint8_t* readPointer = nullptr; // data of the current block
    int64_t chunkSize = 0;
    int64_t currentLength = 0;
    bool failed = false;
};
