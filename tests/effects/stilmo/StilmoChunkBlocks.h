#pragma once

// A Stilmo state chunk as the chain of blocks it is (a host-order length word, then the bytes):
// the header, the records and the bindings, then the sound blocks. Tests edit chunks through
// these, never through the code's own structs.

#include "../ChunkBytes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zarqtest
{
/** One block of a chunk: where its bytes start and how many there are. */
struct ChunkBlock
{
    size_t at;
    size_t length;
};

/** The chunk's blocks in order; a block whose length word runs past the chunk ends at its end. */
inline std::vector<ChunkBlock> blocksOf(const Bytes& chunk)
{
    std::vector<ChunkBlock> blocks;
    for (size_t at = 0; at + 4 <= chunk.size();)
    {
        const size_t length = hostWord(chunk.data() + at);
        blocks.push_back({ at + 4, std::min(length, chunk.size() - at - 4) });
        at += 4 + length;
    }
    return blocks;
}

/** The blocks after the header, the records and the bindings. */
inline std::vector<ChunkBlock> soundBlocksOf(const Bytes& chunk)
{
    auto blocks = blocksOf(chunk);
    blocks.erase(blocks.begin(), blocks.begin() + (std::ptrdiff_t) std::min<size_t>(3, blocks.size()));
    return blocks;
}

/** Where sound block `k` (counted after the header, the records and the bindings) starts. */
inline size_t soundBlockAt(const Bytes& chunk, size_t k)
{
    return blocksOf(chunk).at(3 + k).at;
}
} // namespace zarqtest
