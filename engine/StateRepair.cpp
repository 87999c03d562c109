/*
 * Brings raw record fields back into the ranges that readers index and compute with; each helper
 * returns whether it wrote anything. Flags are handled as single bytes, integers are checked
 * against inclusive ranges with a fallback, and floats are moved with memcpy. The table helpers
 * combine results with |= rather than ||, so every entry is repaired even after an earlier one
 * changed.
 */
#include "StateRepair.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t kLastSyncNote = 21;     // 22 note values
constexpr int32_t kRepairedSyncNote = 5;  // "1/2"
constexpr int32_t kLastSyncCount = 101;   // the same bound as the copy into the effect's sync table
constexpr int32_t kLastPreset = 15;

// The flag bytes are read as raw bytes: a bool holding anything but 0 or 1 cannot be read as bool.
bool repairFlagByte(void* flag) noexcept
{
    unsigned char b;
    std::memcpy(&b, flag, 1);
    if (b <= 1)
        return false;
    b = 1;
    std::memcpy(flag, &b, 1);
    return true;
}
} // namespace

bool repairRange(int32_t& value, int32_t lo, int32_t hi, int32_t fallback) noexcept
{
    if (value >= lo && value <= hi)
        return false;
    value = fallback;
    return true;
}

bool repairSyncControl(SyncControl& s) noexcept
{
    bool changed = repairFlagByte(&s.able);
    changed |= repairFlagByte(&s.mode);
    changed |= repairRange(s.note, 0, kLastSyncNote, kRepairedSyncNote);
    changed |= repairRange(s.count, 0, kLastSyncCount, 0);
    return changed;
}

bool repairSyncControls(SyncControl* table, int n) noexcept
{
    bool changed = false;
    for (int i = 0; table != nullptr && i < n; ++i)
        changed |= repairSyncControl(table[i]);
    return changed;
}

bool repairSuperCells(int32_t cells[8]) noexcept
{
    bool changed = false;
    for (int k = 0; k < 8; ++k)
        changed |= repairRange(cells[k], -1, kLastPreset, (k == 0 || k == 7) ? 0 : -1);
    return changed;
}

bool repairName(char* name, size_t size) noexcept
{
    // A null name, a zero size, or a name that already holds a zero anywhere is left alone.
    // Otherwise the last byte is overwritten, dropping one character.
    if (name == nullptr || size == 0 || std::memchr(name, 0, size) != nullptr)
        return false;
    name[size - 1] = 0;
    return true;
}

bool repairFloat(float& value, float fallback) noexcept
{
    if (std::isfinite(value))
        return false;
    value = fallback;
    return true;
}

bool repairFloats(void* values, int n, float fallback) noexcept
{
    bool changed = false;
    auto* p = static_cast<unsigned char*>(values);
    // Steps through raw bytes and copies each float in and out with memcpy, so any alignment
    // works; only values that changed are written back.
    for (int i = 0; p != nullptr && i < n; ++i, p += sizeof(float))
    {
        float v;
        std::memcpy(&v, p, sizeof(v));
        if (repairFloat(v, fallback))
        {
            std::memcpy(p, &v, sizeof(v));
            changed = true;
        }
    }
    return changed;
}
