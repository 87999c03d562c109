#pragma once

// Reading and writing the words of a state chunk in tests: chunks as byte vectors, 32-bit words
// in the host's order and big-endian, and floats stored as big-endian words. Writes are
// bounds-checked, so a test that writes past a chunk fails instead of corrupting memory.

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zarqtest
{
using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const uint8_t*>(block.getData());
    return Bytes(p, p + block.getSize());
}

/** The whole state (every program) or the current program's chunk, as a host stores it. */
inline Bytes chunkOf(juce::AudioProcessor& effect, bool wholeState)
{
    juce::MemoryBlock block;
    if (wholeState)
        effect.getStateInformation(block);
    else
        effect.getCurrentProgramStateInformation(block);
    return bytesOf(block);
}

inline Bytes wholeChunk(juce::AudioProcessor& effect) { return chunkOf(effect, true); }
inline Bytes currentChunk(juce::AudioProcessor& effect) { return chunkOf(effect, false); }

inline uint32_t hostWord(const uint8_t* p)
{
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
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

inline void putHostWord(Bytes& b, size_t at, uint32_t w)
{
    b.at(at + 3); // throws when the word does not fit
    std::memcpy(b.data() + at, &w, 4);
}

inline void putBigWord(Bytes& b, size_t at, uint32_t w)
{
    for (size_t k = 0; k < 4; ++k)
        b.at(at + k) = (uint8_t) (w >> (24 - 8 * k));
}

inline void putBigFloat(Bytes& b, size_t at, float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    putBigWord(b, at, w);
}
} // namespace zarqtest
