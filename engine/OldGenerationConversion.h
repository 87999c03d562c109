#pragma once

#include "RecordLayout.h"
#include "StateFormat.h"
#include "SyncControl.h"

#include <cstdint>

/**
    What the conversions of previous-generation program records share. The old records had a
    shorter sync table and no agitation groups 2 to 4; each effect maps its own values and calls
    these for the rest.
*/

/** Sync records 0..numCarried - 1 from the old table, numCarried..numParameters - 1 (parameters the
    old generation did not have) at their defaults; the reserved records after them are left as
    they are. */
void takeOldSyncControls(SyncControl* dest, const SyncControl* old, int numCarried, int numParameters) noexcept;

/** takeOldSyncControls, then the reserved records numParameters..total - 1 to zero. */
void takeOldSyncControlsClearingReserved(SyncControl* dest, const SyncControl* old, int numCarried, int numParameters,
                                         int total) noexcept;

/** The values of the four agitation groups and the Agitation switch to 0, as in a record the old
    generation wrote (it had no agitation). */
void clearAgitationValues(float& amplitude1, float& speed1, float& agitation, float (&amplitudes234)[3],
                          float (&speeds234)[3]) noexcept;

/** An effect's conversion `Convert` (program, old record in host order, editor size) as the
    engine's read flow calls it, over untyped records. */
template <class Program, class Old, void (*Convert)(Program&, const Old&, int32_t, int32_t)>
void convertUntypedOldProgram(void* program, const void* old, int32_t editorWidth, int32_t editorHeight)
{
    Convert(*static_cast<Program*>(program), *static_cast<const Old*>(old), editorWidth, editorHeight);
}

/** The previous generation of a state format: the old record's layout and its conversion. */
template <class Program, class Old, void (*Convert)(Program&, const Old&, int32_t, int32_t)>
OldGeneration oldGenerationOf(const RecordLayout& oldLayout)
{
    return { &oldLayout, &convertUntypedOldProgram<Program, Old, Convert> };
}

/**
    Converts a record as the previous generation stored it (big-endian, no mark) into `program`
    with `convert`. The record is turned to host order on a copy before anything is taken over, so
    the defaults the conversion writes are never swapped with the old values around them. Nothing
    happens when either pointer is null.
*/
template <class Program, class Old>
void convertStoredOldProgram(Program* program, const Old* stored, const RecordLayout& oldLayout,
                             void (*convert)(Program&, const Old&, int32_t, int32_t), int32_t editorWidth,
                             int32_t editorHeight)
{
    if (program == nullptr || stored == nullptr)
        return;
    Old old = *stored;
    swapRecordToHost(oldLayout, &old);
    convert(*program, old, editorWidth, editorHeight);
}
