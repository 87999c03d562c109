#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/** Byte reversal of 32-bit words, the only conversion the state chunk needs: every swapped field
    of a record is a 32-bit integer or float. */
inline uint32_t swapBytes32(uint32_t v) noexcept
{
    return ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) | ((v & 0x00FF0000u) >> 8)
           | ((v & 0xFF000000u) >> 24);
}

/** Reverses the bytes of `numWords` consecutive 32-bit words at `data`, in memory. Works on any
    alignment and never passes a float through a register, so every bit pattern (signalling NaNs
    included) survives a round trip. */
inline void swapWordsInPlace(void* data, size_t numWords) noexcept
{
    auto* p = static_cast<unsigned char*>(data);
    for (size_t i = 0; i < numWords; ++i, p += 4)
    {
        uint32_t w;
        std::memcpy(&w, p, 4);
        w = swapBytes32(w);
        std::memcpy(p, &w, 4);
    }
}
