#pragma once

#include "ParameterTable.h"
#include "SyncTables.h"

#include <optional>

/** The length a synced parameter's plain text holds, as tempo sync reads it. */
struct SyncLength
{
    float magnitude = 0.0f; ///< in the row's sync unit; 100 s for a "--" text
    bool negative = false;  ///< the text's number was negative: the snapped length gets the sign back
    bool noValue = false;   ///< the text was "--"
};

/** The length of a value text: its leading number without its sign, or 100 s for "--"; none for a
    text that holds neither (nothing to snap). */
std::optional<SyncLength> syncLengthOfText(const char* text) noexcept;

/** Snaps `length` (in `unit`) to the note grid at `tempo` (the longest note value or the most
    whole bars not longer) and writes the snapped length, sign given back, into `text` (at least
    kMaxValueText characters) as the value family reads it: "%9.4f", or "--" again. */
SyncSnap snapSyncLength(SyncUnit unit, const SyncLength& length, const SyncTempo& tempo, char* text) noexcept;

/** A written value of a row that follows the tempo, as its setter stores it. */
struct TempoSnap
{
    float value = 0.0f; ///< the value whose text is the snapped length
    SyncSnap grid {};   ///< note value (or bars) and count of that length
    bool negative = false;
};

/** Snaps `value` of `row` through the row's own family: its text (the host's text at 0 where the
    row has one) read as a length, snapped, and read back (`current` where the family cannot read
    it). None when the text holds no length: the written value stays. Texts live in fixed buffers:
    no allocation and no lock, so the audio thread snaps host writes with it. */
std::optional<TempoSnap> snapToTempo(const ParameterRow& row, float value, const ValueContext& context,
                                     const SyncTempo& tempo, float current) noexcept;
