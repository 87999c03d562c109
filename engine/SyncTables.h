#pragma once

#include "SyncControl.h"

#include <cstdint>

/** Number of entries of TabValSync and TabNameSync. */
constexpr int kNumSyncNotes = 22;

/** Most bars a synced value can hold. */
constexpr int kMaxSyncBars = 100;

/**
    Note values as a fraction of a whole note, index = SyncControl::note. Index 0 stands for
    bars (value 0); 1..21 run from the dotted whole note down to the 64th-note triplet.
*/
extern const float TabValSync[kNumSyncNotes];

/** Display text of each note value: "." marks a dotted value, "T" a triplet; "bar" at 0. */
extern const char* const TabNameSync[kNumSyncNotes];

/** Host tempo as the sync maths needs it. Lengths in ms, single precision. */
struct SyncTempo
{
    float msPerWholeNote = 4000.0f;
    int32_t numerator = 4;
    float denominator = 4.0f;

    /** Length of note value `note` (taken through syncNoteIndex). */
    float noteMs(int note) const noexcept;
    float barMs() const noexcept;
};

/** A note index safe to use on the tables: outside 0..21 (negative included) gives 5, as a
    damaged record is repaired on load. */
int syncNoteIndex(int32_t note) noexcept;

/** A copy of `s` whose note and count are within range: note outside 0..21 -> 5, count outside
    0..101 -> 0 (both compared as unsigned, so negative values are repaired too). */
SyncControl repairedSyncControl(const SyncControl& s) noexcept;

/** Length of a record in ms: count x note value, or count x bar when note is 0. */
float syncLengthMs(const SyncControl& s, const SyncTempo& tempo) noexcept;

/** Result of snapping a duration to the note grid. */
struct SyncSnap
{
    int32_t note;
    int32_t count;
    float ms;
};

/**
    Snaps `ms` to the grid: below a bar, the longest note value not longer than it (count 1), or
    count 0 and 0 ms below the shortest; from a bar on, the most whole bars (1..100) not longer.
*/
SyncSnap snapMsToSync(float ms, const SyncTempo& tempo) noexcept;

/** Index of the longest note value strictly shorter than a bar; 0 when there is none. */
int syncNoteShorterThanBar(const SyncTempo& tempo) noexcept;

/** Largest bar count for a maximum of `maxMs`: one less than the fewest bars (1..100) that reach
    it, 100 when even 100 bars do not, and at least 1. */
int syncBarCountMax(float maxMs, const SyncTempo& tempo) noexcept;

/** One note value longer: the next longer note, one bar once a note reaches a bar, then one more
    bar up to `maxBars`. */
void syncStepLonger(SyncControl& s, const SyncTempo& tempo, int maxBars) noexcept;

/** One note value shorter: one bar less, the longest note shorter than a bar after one bar, the
    next shorter note, and count 0 after the shortest. */
void syncStepShorter(SyncControl& s, const SyncTempo& tempo) noexcept;

/** True when the record is in bars or its note value reaches a bar. */
bool syncReachesBar(const SyncControl& s, const SyncTempo& tempo) noexcept;

/** Text of a record: the note name ("1/4"), "0" below the shortest note, "1 bar", "3 bars".
    `text` must hold 16 characters. */
void syncNoteText(const SyncControl& s, char* text) noexcept;
