#pragma once

#include <cstdint>

/** Tempo-sync setting of one parameter. Stored inside program and preset records, so its 12-byte
    layout is part of the saved state. */
struct SyncControl
{
    bool able;         ///< the parameter can follow the host tempo
    bool mode;         ///< it follows the tempo now
    char unused[2];    ///< carried along, never byte-swapped
    int32_t count;     ///< bars when note == 0, 1 for a note value, 0 below the shortest value
    int32_t note;      ///< index 0..21 into TabValSync / TabNameSync; 0 means bars
};
static_assert(sizeof(SyncControl) == 12, "SyncControl is part of the saved state layout");

/** Default settings: cannot sync, off, one quarter-note triplet of a whole note ("T/1"). */
void initSyncControl(SyncControl& s);

/** Copies a parameter's sync state (mode, count, note) into a program's table; `able` stays. */
inline void copySyncSetting(SyncControl& dest, const SyncControl& source) noexcept
{
    dest.mode = source.mode;
    dest.count = source.count;
    dest.note = source.note;
}
