#pragma once

#include "SyncControl.h"

#include <cstddef>
#include <cstdint>

/**
    Repairs of record fields that arrive from outside (a state chunk, a preset file, the
    clipboard). Every effect reader calls these on a record after converting it to host order and
    before anything uses its fields as indices or values. Each returns true when it changed
    something.
*/

/** A `note` outside 0..21 becomes 5 ("1/2"); a `count` outside 0..101 (negatives included)
    becomes 0; the `able` and `mode` bytes become 0 or 1. */
bool repairSyncControl(SyncControl& s) noexcept;

/** repairSyncControl on `n` records. */
bool repairSyncControls(SyncControl* table, int n) noexcept;

/** Super-slider cells outside -1..15 are repaired as the super-preset selector would leave them:
    the first and last cell become preset 0, the others empty (-1). */
bool repairSuperCells(int32_t cells[8]) noexcept;

/** A fixed-size name field of `size` bytes gets a terminating zero in its last byte when it has
    none. */
bool repairName(char* name, size_t size) noexcept;

/** A non-finite value becomes `fallback`. */
bool repairFloat(float& value, float fallback = 0.0f) noexcept;

/** repairFloat on `n` floats of a record; works on any alignment. */
bool repairFloats(void* values, int n, float fallback = 0.0f) noexcept;

/** An integer outside lo..hi becomes `fallback`. */
bool repairRange(int32_t& value, int32_t lo, int32_t hi, int32_t fallback) noexcept;
