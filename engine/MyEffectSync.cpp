// Tempo sync: per-parameter SyncControl records, snapping values to note values or bars at the
// host tempo, stepping them note by note, and re-applying them when the tempo changes.

#include "MyEffect.h"

#include "MyNumeric.h"
#include "StateRepair.h"
#include "SyncTables.h"
#include "TempoSnap.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// At 60 bpm a beat lasts 1000 ms and a whole note four beats, so 4000 ms is used whenever the host
// gives no usable tempo.
constexpr float defaultMsPerWholeNote = 4000.0f; // 60 bpm
constexpr int32_t defaultNumerator = 4;
constexpr float defaultDenominator = 4.0f;
// ms per whole note is this divided by the bpm; for example, 120 bpm gives 240000 / 120 = 2000 ms.
constexpr float msPerMinuteTimesFour = 240000.0f; // whole note = 4 beats
// GetNombreMax uses this length when the text of the largest value starts with "--".
constexpr float noValueMs = 100000.0f;           // length taken for a "--" text

/** The number at the start of a value text, if it has one. */
bool readNumber(const juce::String& text, float& v)
{
    // Succeeds only when one float is scanned and it is finite. "12.5 ms" gives 12.5, while a text
    // starting with "--" does not scan as a number.
    return mySscanf(text.toRawUTF8(), "%f", &v) == 1 && std::isfinite(v);
}

bool isNoValueText(const juce::String& text)
{
    return text.startsWith("--");
}

/** Runs `f` with the record's mode switched off, so that the effect shows the plain text. */
template <typename F>
juce::String plainText(SyncControl* rec, F&& f)
{
    // The mode is restored after `f` runs, so the record ends as it started. With a null record,
    // `f` runs with nothing switched.
    const bool mode = rec != nullptr && rec->mode;
    if (rec != nullptr)
        rec->mode = false;
    juce::String text = f();
    if (rec != nullptr)
        rec->mode = mode;
    return text;
}
} // namespace

//==================================================================================================
// Host tempo

bool MyEffect::ReadTimeInfo()
{
    // Each of the three values falls back to its default on its own. With no play head or
    // position, all stay at the defaults and the transport counts as stopped.
    float ms = defaultMsPerWholeNote;
    int32_t numerator = defaultNumerator;
    float denominator = defaultDenominator;
    bool playing = false;

    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            // A missing, zero or unusable tempo or time signature counts as not given.
            const float bpm = position->getBpm() ? (float) *position->getBpm() : 0.0f;
            // Zero, negative, NaN or infinite tempos keep the 4000 ms default.
            if (std::isfinite(bpm) && bpm > 0.0f)
                ms = msPerMinuteTimesFour / bpm;

            if (const auto sig = position->getTimeSignature())
            {
                // A non-positive numerator or denominator keeps 4, independently of the other.
                if (sig->numerator > 0)
                    numerator = sig->numerator;
                if (sig->denominator > 0)
                    denominator = (float) sig->denominator;
            }
            playing = position->getIsPlaying();
        }
    }

    // Only a change in tempo or time signature triggers re-applying. The same tempo reported on
    // every block does no work.
    if (ms != msPerWholeNote || numerator != timeSigNumerator || denominator != timeSigDenominator)
    {
        msPerWholeNote = ms;
        timeSigNumerator = numerator;
        timeSigDenominator = denominator;

        // Re-applying builds value texts; the audio thread leaves that to the engine timer,
        // unless the host renders offline, where the timer would land at a render-speed
        // dependent place.
        if (juce::MessageManager::existsAndIsCurrentThread() || isNonRealtime())
        {
            // The flag is cleared because the update runs here and now.
            syncUpdatePending = false;
            UpdateSyncParameters();
        }
        else
        {
            // applyPendingSyncUpdate picks this up on the engine timer.
            syncUpdatePending = true;
        }
    }
    // Reports the transport state whether or not the tempo changed.
    return playing;
}

void MyEffect::applyPendingSyncUpdate()
{
    // exchange reads and clears in one atomic step. A request set after it is kept for the next
    // call.
    if (syncUpdatePending.exchange(false))
        UpdateSyncParameters();
}

//==================================================================================================
// Records

namespace
{
// Gives null for a null table or an index outside [0, count), so every caller only needs to check
// for null.
SyncControl* syncRecord(SyncControl* table, int index, int count) noexcept
{
    if (table == nullptr || index < 0 || index >= count)
        return nullptr;
    return table + index;
}

SyncTempo tempoOf(float msPerWholeNote, int32_t numerator, float denominator) noexcept
{
    return { msPerWholeNote, numerator, denominator };
}
} // namespace

// A null `table` means the live table. Any table given must hold getMyNumParameters() records.
// Only changes to the live table are published to followsTempo.
void MyEffect::initSyncControl(SyncControl* table)
{
    if (syncControls == nullptr)
        return;
    auto* t = table != nullptr ? table : syncControls.get();
    for (int i = 0, n = getMyNumParameters(); i < n; ++i)
        ::initSyncControl(t[i]);
    if (t == syncControls.get())
        publishTempoFollowing();
}

void MyEffect::enableSyncControl(int index, SyncControl* table, bool on)
{
    if (syncControls == nullptr || index < 0 || index >= getMyNumParameters())
        return;
    auto* t = table != nullptr ? table : syncControls.get();
    t[index].able = on;
    if (t == syncControls.get())
        publishTempoFollowing();
}

void MyEffect::copySyncControlTo(SyncControl* table)
{
    if (syncControls == nullptr || table == nullptr)
        return;
    // Copies getMyNumParameters() records as they are. The destination must be at least that
    // large.
    std::memcpy(table, syncControls.get(), sizeof(SyncControl) * (size_t) getMyNumParameters());
}

void MyEffect::copySyncControlFrom(const SyncControl* table)
{
    if (syncControls == nullptr || table == nullptr)
        return;
    const int n = getMyNumParameters();
    std::memcpy(syncControls.get(), table, sizeof(SyncControl) * (size_t) n);
    // Records arriving from outside are repaired before they are published or used.
    repairSyncControls(syncControls.get(), n);
    publishTempoFollowing();
}

void MyEffect::publishTempoFollowing()
{
    // Bit i is set when parameter i follows the tempo; parameters past maxTempoFollowingIndices
    // are never flagged. The bits are built locally first, then stored word by word.
    uint64_t words[maxTempoFollowingIndices / 64] = {};
    for (int i = 0, n = std::min(getMyNumParameters(), maxTempoFollowingIndices); i < n; ++i)
        if (GetSyncMode(i))
            words[i / 64] |= uint64_t { 1 } << (i % 64);
    for (int w = 0; w < maxTempoFollowingIndices / 64; ++w)
        tempoFollowing[w].store(words[w], std::memory_order_relaxed);
}

bool MyEffect::followsTempo(int index) const noexcept
{
    if (index < 0 || index >= maxTempoFollowingIndices)
        return false;
    // For example, index 70 reads bit 70 % 64 = 6 of word 70 / 64 = 1.
    return ((tempoFollowing[index / 64].load(std::memory_order_relaxed) >> (index % 64)) & 1u) != 0;
}

int MyEffect::GetSyncNombre(int index)
{
    const auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    // A missing or disabled record reads as a count of 1. Otherwise the count goes through
    // repairedSyncControl, so a stored count out of range is not returned raw.
    if (rec == nullptr || ! rec->able)
        return 1;
    return repairedSyncControl(*rec).count;
}

int MyEffect::GetSyncNote(int index)
{
    const auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    // A missing or disabled record reads as note 4.
    if (rec == nullptr || ! rec->able)
        return 4;
    return syncNoteIndex(rec->note);
}

bool MyEffect::GetSyncMode(int index)
{
    const auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    // The mode only counts when the record is enabled.
    return rec != nullptr && rec->able && rec->mode;
}

bool MyEffect::GetSyncAble(int index)
{
    const auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    return rec != nullptr && rec->able;
}

void MyEffect::SetSyncNombre(int index, int count)
{
    if (auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters()))
    {
        // The repair works on a copy that holds the new count alongside the record's other fields.
        // Only the repaired count is written back.
        SyncControl s = *rec;
        s.count = count;
        rec->count = repairedSyncControl(s).count;
    }
}

void MyEffect::SetSyncNote(int index, int note)
{
    if (auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters()))
        rec->note = syncNoteIndex(note);
}

void MyEffect::ToggleSyncMode(int index)
{
    if (auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters()))
    {
        // Unlike SetSyncMode, this neither checks `able` nor re-sets the parameter's value.
        rec->mode = ! rec->mode;
        publishTempoFollowing();
    }
}

bool MyEffect::SetSyncMode(int index, bool on)
{
    auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    // Returns false so the caller knows the mode was not changed.
    if (rec == nullptr || ! rec->able)
        return false;
    if (on != rec->mode)
    {
        rec->mode = on;
        publishTempoFollowing();
        // A value that has just been synchronised is snapped at once by SearchSyncValue.
        setIndexedParameter(index, getIndexedParameter(index));
    }
    return true;
}

//==================================================================================================
// Unit conversions (the row's SyncUnit: MyEffectParameters.cpp)

float MyEffect::getValueForMax(int)
{
    // GetNombreMax converts the text of this value into the most bars allowed.
    return 1.0f;
}

//==================================================================================================
// Snapping and re-applying

float MyEffect::SearchSyncValue(int index, float value)
{
    auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    // The value passes through unchanged unless the record syncs. It also passes while
    // syncUpdating is set, so values written by UpdateSyncParameter are not snapped a second time.
    if (rec == nullptr || ! rec->able || ! rec->mode || syncUpdating)
        return value;

    // With the mode off, the text is the plain value text, not note text, so syncLengthOfText can
    // read a length from it.
    const auto plain = plainText(rec, [&] { return getIndexedParameterTextFromValue(index, value, kMaxValueText); });
    const auto length = syncLengthOfText(plain.toRawUTF8());
    if (! length)
        return value; // nothing to snap
    // The sign is kept per parameter, so UpdateSyncParameter can give it back.
    if ((size_t) index < syncValueNegative.size())
        syncValueNegative[(size_t) index] = length->negative;

    // Without a parameter table the unit is none.
    const auto unit = parameterTable != nullptr ? (*parameterTable)[index].sync : SyncUnit::none;
    char text[kMaxValueText];
    const auto tempo = tempoOf(msPerWholeNote, timeSigNumerator, timeSigDenominator);
    const auto snap = snapSyncLength(unit, *length, tempo, text);
    // The record takes the snapped note and count. The returned value is parsed from the snapped
    // text.
    rec->note = snap.note;
    rec->count = snap.count;
    return getIndexedParameterValueFromText(index, juce::String(text));
}

void MyEffect::UpdateSyncParameter(int index)
{
    auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    if (rec == nullptr || ! rec->able || ! rec->mode)
        return;

    // The record's length in ms at the current tempo is converted back to a parameter value.
    float v = getSyncValueFromMs(index, syncLengthMs(*rec, tempoOf(msPerWholeNote, timeSigNumerator, timeSigDenominator)));
    // The period knows no sign: a value that was negative when it was synced stays negative.
    if ((size_t) index < syncValueNegative.size() && syncValueNegative[(size_t) index])
        v = -v;

    char text[kMaxValueText];
    // The value is printed and parsed back through the parameter's own text conversion, the same
    // route SearchSyncValue takes.
    mySprintf(text, "%f", v);

    // Keeps the flag of a caller that already holds it (UpdateSyncParameters, a program load).
    const bool wasUpdating = syncUpdating;
    // With the flag set, the setter's call into SearchSyncValue passes the value through
    // unchanged.
    syncUpdating = true;
    setIndexedParameter(index, getIndexedParameterValueFromText(index, juce::String(text)));
    syncUpdating = wasUpdating;
}

void MyEffect::UpdateSyncParameters()
{
    if (syncControls == nullptr)
        return;

    // The flag is held over the whole loop. Each UpdateSyncParameter call restores it to true, so
    // only this line clears it.
    syncUpdating = true;
    for (int i = 0, n = getMyNumParameters(); i < n; ++i)
        if (GetSyncMode(i))
            UpdateSyncParameter(i);
    syncUpdating = false;
    // The editor is refreshed once, after every parameter is done.
    updateEditor();
}

int MyEffect::GetNombreMax(int index)
{
    auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    if (rec == nullptr || ! rec->able)
        return 1;

    const auto plain = plainText(rec, [&] { return getIndexedParameterTextFromValue(index, getValueForMax(index), kMaxValueText); });

    float v = 0.0f;
    // A "--" text counts as 100000 ms.
    if (isNoValueText(plain))
        v = noValueMs;
    else if (! readNumber(plain, v))
        return kMaxSyncBars; // no maximum to respect

    // The longest value's length in ms becomes the most bars allowed at the current tempo.
    return syncBarCountMax(getSyncMsFromValue(index, v), tempoOf(msPerWholeNote, timeSigNumerator, timeSigDenominator));
}

void MyEffect::SyncToDelaiStr(int index, char* text)
{
    if (text == nullptr)
        return;

    // The record is built from the getters, so a disabled record shows note 4 and count 1.
    SyncControl shown {};
    shown.note = GetSyncNote(index);
    shown.count = GetSyncNombre(index);
    char noteText[16];
    syncNoteText(shown, noteText);

    const auto plain = plainText(syncRecord(syncControls.get(), index, getMyNumParameters()), [&] { return getIndexedParameterText(index); });
    float v = 0.0f;
    // A negative value shows as "- " followed by the note text. A "--" value shows as "--".
    if (readNumber(plain, v) && v < 0.0f)
        std::snprintf(text, kMaxValueText, "- %s", noteText);
    else if (isNoValueText(plain))
        std::snprintf(text, kMaxValueText, "--");
    else
        std::snprintf(text, kMaxValueText, "%s", noteText);
}

void MyEffect::IncSync(int index)
{
    auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    if (rec == nullptr)
        return;

    // The record is repaired before stepping. Bar steps (note 0) are limited by GetNombreMax;
    // other notes are limited by kMaxSyncBars.
    SyncControl s = repairedSyncControl(*rec);
    const int maxBars = s.note == 0 ? GetNombreMax(index) : kMaxSyncBars;
    syncStepLonger(s, tempoOf(msPerWholeNote, timeSigNumerator, timeSigDenominator), maxBars);
    rec->count = s.count;
    rec->note = s.note;
    UpdateSyncParameter(index);
}

void MyEffect::DecSync(int index)
{
    auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    if (rec == nullptr)
        return;

    // Unlike IncSync, the record is stepped as stored, without repair.
    SyncControl s = *rec;
    syncStepShorter(s, tempoOf(msPerWholeNote, timeSigNumerator, timeSigDenominator));
    rec->count = s.count;
    rec->note = s.note;
    UpdateSyncParameter(index);
}

void MyEffect::SetSyncNoteFromBar(int index)
{
    auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    if (rec == nullptr)
        return;
    // A result of zero leaves the record unchanged. Otherwise the record becomes one of that note.
    if (const int k = syncNoteShorterThanBar(tempoOf(msPerWholeNote, timeSigNumerator, timeSigDenominator)); k != 0)
    {
        rec->note = k;
        rec->count = 1;
    }
}

bool MyEffect::CheckForBar(int index)
{
    const auto* rec = syncRecord(syncControls.get(), index, getMyNumParameters());
    // A missing record counts as reaching a bar.
    return rec == nullptr || syncReachesBar(*rec, tempoOf(msPerWholeNote, timeSigNumerator, timeSigDenominator));
}
