#pragma once

#include <cstdint>

/** The 12-byte header that opens every state chunk; big-endian in the chunk. */
struct stateHeader
{
    uint32_t magic;    ///< "Zarq", first character most significant
    uint32_t id;       ///< four-character code of the deliverable that wrote the chunk
    uint32_t version;  ///< 103 when written; 102 is upgraded on load
};
static_assert(sizeof(stateHeader) == 12, "stateHeader is part of the saved state layout");

constexpr uint32_t kStateMagic = 0x5A617271; // "Zarq"
constexpr uint32_t kStateVersion = 103;
constexpr uint32_t kOldestStateVersion = 102;

/** A four-character code as a uint32, first character most significant ("Tolv" -> 0x546F6C76). */
constexpr uint32_t fourCharCode(const char (&c)[5])
{
    return ((uint32_t) (unsigned char) c[0] << 24) | ((uint32_t) (unsigned char) c[1] << 16)
           | ((uint32_t) (unsigned char) c[2] << 8) | (uint32_t) (unsigned char) c[3];
}
