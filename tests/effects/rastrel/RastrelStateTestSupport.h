#pragma once

#include "TickedRastrel.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace zarqtest
{
using Bytes = std::vector<uint8_t>;

inline Bytes chunkOf(Rastrel& effect, bool wholeState)
{
    juce::MemoryBlock block;
    if (wholeState)
        effect.getStateInformation(block);
    else
        effect.getCurrentProgramStateInformation(block);
    const auto* p = static_cast<const uint8_t*>(block.getData());
    return Bytes(p, p + block.getSize());
}

inline void load(Rastrel& effect, const Bytes& chunk, bool wholeState)
{
    if (wholeState)
        effect.setStateInformation(chunk.data(), (int) chunk.size());
    else
        effect.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
}

inline uint32_t bigWord(const uint8_t* p)
{
    return ((uint32_t) p[0] << 24) | ((uint32_t) p[1] << 16) | ((uint32_t) p[2] << 8) | (uint32_t) p[3];
}

inline float bigFloat(const uint8_t* p)
{
    const uint32_t w = bigWord(p);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

inline void putBigWord(Bytes& b, size_t at, uint32_t w)
{
    b[at] = (uint8_t) (w >> 24);
    b[at + 1] = (uint8_t) (w >> 16);
    b[at + 2] = (uint8_t) (w >> 8);
    b[at + 3] = (uint8_t) w;
}

inline void putBigFloat(Bytes& b, size_t at, float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    putBigWord(b, at, w);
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
