#pragma once

#include <juce_core/juce_core.h>

#include <cstring>
#include <limits>

/** Little-endian fields of a RIFF file, and reads that never land outside the file or outside
    the buffer they fill: every size a file states is the file's word only, never trusted. */
namespace WaveBytes
{
inline juce::uint16 le16(const unsigned char* p)
{
    return (juce::uint16) (p[0] | (p[1] << 8));
}

inline juce::uint32 le32(const unsigned char* p)
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

inline juce::uint64 le64(const unsigned char* p)
{
    return (juce::uint64) le32(p) | ((juce::uint64) le32(p + 4) << 32);
}

inline bool is(const unsigned char* p, const char* id)
{
    return std::memcmp(p, id, 4) == 0;
}

/** Four printable characters, as every chunk's name is made of. */
inline bool isChunkId(const unsigned char* p)
{
    for (int i = 0; i < 4; ++i)
        if (p[i] < 0x20 || p[i] > 0x7e)
            return false;
    return true;
}

/** Reads at most `wanted` bytes (and at most `capacity`) at `position` into `destination`; how
    many came. A position before the file's start or past its end reads nothing. */
inline int readAt(juce::InputStream& in, juce::int64 position, void* destination, size_t capacity, juce::int64 wanted)
{
    const auto total = in.getTotalLength();
    if (position < 0 || wanted <= 0 || position >= total)
        return 0;
    const auto n = juce::jmin(wanted, (juce::int64) capacity, total - position, (juce::int64) std::numeric_limits<int>::max());
    if (! in.setPosition(position) || in.getPosition() != position)
        return 0;
    return juce::jmax(0, in.read(destination, (int) n));
}

template <size_t N>
int readAt(juce::InputStream& in, juce::int64 position, unsigned char (&destination)[N], juce::int64 wanted = (juce::int64) N)
{
    return readAt(in, position, destination, N, wanted);
}
} // namespace WaveBytes
