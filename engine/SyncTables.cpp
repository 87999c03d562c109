/*
 * Holds the note-value tables and the arithmetic on SyncControl settings: lengths in ms from a
 * tempo, snapping a time to a setting, and stepping a setting one value longer or shorter. Each
 * function that reads a setting works on a repaired copy, so an out-of-range note or count from a
 * record never indexes the tables. The stepping functions write that repaired copy back before
 * changing it.
 */
#include "SyncTables.h"

#include "StateRepair.h"

#include <cstdio>

// Fractions of a whole note. After the bars entry they strictly decrease, so a search upward from
// index 1 meets the longest value first.
const float TabValSync[kNumSyncNotes] = {
    0.0f,                                       // bars
    3.0f / 2.0f,  1.0f,         3.0f / 4.0f,    // ./1, 1/1, ./2
    2.0f / 3.0f,  1.0f / 2.0f,  3.0f / 8.0f,    // T/1, 1/2, ./4
    1.0f / 3.0f,  1.0f / 4.0f,  3.0f / 16.0f,   // T/2, 1/4, ./8
    1.0f / 6.0f,  1.0f / 8.0f,  3.0f / 32.0f,   // T/4, 1/8, ./16
    1.0f / 12.0f, 1.0f / 16.0f, 3.0f / 64.0f,   // T/8, 1/16, ./32
    1.0f / 24.0f, 1.0f / 32.0f, 3.0f / 128.0f,  // T/16, 1/32, ./64
    1.0f / 48.0f, 1.0f / 64.0f, 1.0f / 96.0f    // T/32, 1/64, T/64
};

const char* const TabNameSync[kNumSyncNotes] = {
    "bar", "./1", "1/1",  "./2",  "T/1",  "1/2",  "./4",  "T/2",  "1/4",  "./8",  "T/4",
    "1/8", "./16", "T/8", "1/16", "./32", "T/16", "1/32", "./64", "T/32", "1/64", "T/64"
};

namespace
{
constexpr int32_t repairedNote = 5; // "1/2", as a damaged record is repaired on load
} // namespace

void initSyncControl(SyncControl& s)
{
    s.able = false;
    s.mode = false;
    s.count = 1;
    // Note 4 is "T/1", two thirds of a whole note.
    s.note = 4;
}

float SyncTempo::noteMs(int note) const noexcept
{
    return msPerWholeNote * TabValSync[syncNoteIndex(note)];
}

float SyncTempo::barMs() const noexcept
{
    // With 2000 ms per whole note in 3/4, a bar lasts 1500 ms.
    return msPerWholeNote * (float) numerator / denominator;
}

int syncNoteIndex(int32_t note) noexcept
{
    // The unsigned compare also sends negative notes to 5.
    return (uint32_t) note < (uint32_t) kNumSyncNotes ? (int) note : repairedNote;
}

SyncControl repairedSyncControl(const SyncControl& s) noexcept
{
    SyncControl r = s;
    repairSyncControl(r);
    return r;
}

float syncLengthMs(const SyncControl& s, const SyncTempo& tempo) noexcept
{
    const auto r = repairedSyncControl(s);
    if (r.note != 0)
        return (float) r.count * tempo.noteMs(r.note);
    return (float) r.count * tempo.barMs();
}

// Below a bar, the result is the longest note value not longer than ms, with count 1. With a 2000
// ms whole note in 4/4 and ms = 700, it is index 7 ("T/2") at 666.7 ms. When even T/64 is longer,
// the result is the shortest index with count 0 and 0 ms. From a bar up, it is the largest whole
// bar count up to kMaxSyncBars that fits, and at least 1.
SyncSnap snapMsToSync(float ms, const SyncTempo& tempo) noexcept
{
    const float bar = tempo.barMs();
    if (ms < bar)
    {
        for (int k = 1; k < kNumSyncNotes; ++k)
        {
            const float noteMs = tempo.noteMs(k);
            if (noteMs <= ms)
                return { k, 1, noteMs };
        }
        return { kNumSyncNotes - 1, 0, 0.0f };
    }

    int bars = 1;
    for (int n = 1; n <= kMaxSyncBars; ++n)
        if ((float) n * bar <= ms)
            bars = n;
    return { 0, bars, (float) bars * bar };
}

int syncNoteShorterThanBar(const SyncTempo& tempo) noexcept
{
    const float bar = tempo.barMs();
    for (int k = 1; k < kNumSyncNotes; ++k)
        if (tempo.noteMs(k) < bar)
            return k;
    return 0;
}

int syncBarCountMax(float maxMs, const SyncTempo& tempo) noexcept
{
    const float bar = tempo.barMs();
    // If no count up to kMaxSyncBars reaches maxMs, the result is kMaxSyncBars. Otherwise it is
    // one less than the first count that reaches maxMs, and never below 1. With 2000 ms bars and
    // maxMs 5000, 3 bars reach 6000 ms, so the result is 2.
    int n = kMaxSyncBars + 1;
    for (int k = 1; k <= kMaxSyncBars; ++k)
    {
        if ((float) k * bar >= maxMs)
        {
            n = k;
            break;
        }
    }
    return n > 1 ? n - 1 : 1;
}

bool syncReachesBar(const SyncControl& s, const SyncTempo& tempo) noexcept
{
    const auto r = repairedSyncControl(s);
    if (r.note == 0)
        return true;
    return (float) r.count * tempo.noteMs(r.note) >= tempo.barMs();
}

void syncStepLonger(SyncControl& s, const SyncTempo& tempo, int maxBars) noexcept
{
    s = repairedSyncControl(s);
    // From a note value, the setting moves one index longer with count 1, and becomes 1 bar once
    // that reaches a bar's length. From bars, the count grows by one up to maxBars.
    if (s.note != 0)
    {
        s.count = 1;
        s.note -= 1;
        if (syncReachesBar(s, tempo))
            s.note = 0;
    }
    else
    {
        s.count = s.count + 1 < maxBars ? s.count + 1 : maxBars;
    }
}

void syncStepShorter(SyncControl& s, const SyncTempo& tempo) noexcept
{
    s = repairedSyncControl(s);
    if (s.note != 0)
    {
        // The index stops at the shortest value, 21; a further step there sets count 0, shown as
        // "0". From bars, the count falls, and below 1 it becomes one of the longest note values
        // shorter than a bar, or stays at 1 bar when there is none.
        if (s.note <= kNumSyncNotes - 2)
            s.note += 1;
        else
            s.count = 0;
    }
    else
    {
        s.count -= 1;
        if (s.count <= 0)
        {
            s.count = 1;
            if (const int k = syncNoteShorterThanBar(tempo); k != 0)
                s.note = k;
        }
    }
}

void syncNoteText(const SyncControl& s, char* text) noexcept
{
    const auto r = repairedSyncControl(s);
    // `text` must hold 16 bytes. A note value prints its name alone, whatever its count, while
    // bars print as "1 bar" or "3 bars".
    constexpr size_t size = 16;
    if (r.note != 0)
        std::snprintf(text, size, "%s", r.count == 0 ? "0" : TabNameSync[r.note]);
    else
        std::snprintf(text, size, r.count < 2 ? "%d bar" : "%d bars", (int) r.count);
}
