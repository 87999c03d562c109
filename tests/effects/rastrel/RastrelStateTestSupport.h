#pragma once

#include "TickedRastrel.h"

#include "../ChunkBytes.h"

#include <cstdint>

namespace zarqtest
{
inline void load(Rastrel& effect, const Bytes& chunk, bool wholeState)
{
    if (wholeState)
        effect.setStateInformation(chunk.data(), (int) chunk.size());
    else
        effect.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
}

/** Offsets in a chunk: the header block (length word + 12 bytes), then the record block's
    length word. */
constexpr size_t kHeaderAt = 4;
constexpr size_t kVersionAt = kHeaderAt + 8;
constexpr size_t kFirstRecordAt = 4 + 12 + 4;
constexpr size_t kProgramBytes = 22444;
constexpr size_t kPresetBytes = 1316;
constexpr size_t kBindingBytes = 53 * 20;
} // namespace zarqtest
