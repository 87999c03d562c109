/*
 * Turns a synced parameter's value into a length, snaps that length to the note grid and reads the
 * snapped text back into a value. snapToTempo gets the value's text from the host's zero text or
 * the row's family. syncLengthOfText takes the length from that text, and snapSyncLength snaps it
 * through milliseconds and rewrites the same buffer. The family's parser then turns that buffer
 * into the stored value. Every text lives in a fixed local buffer.
 */
#include "TempoSnap.h"

#include "MyNumeric.h"
#include "NormalisedValue.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
/** Length taken for a "--" text, in ms. */
constexpr float noValueLengthMs = 100000.0f;
} // namespace

std::optional<SyncLength> syncLengthOfText(const char* text) noexcept
{
    SyncLength s;
    float number = 0.0f;
    // A text whose number is NaN or infinite counts as having no number.
    const bool hasNumber = mySscanf(text, "%f", &number) == 1 && std::isfinite(number);
    s.noValue = text != nullptr && std::strncmp(text, "--", 2) == 0;
    if (! hasNumber && ! s.noValue)
        return std::nullopt;
    // A "--" text takes the fixed 100000 magnitude and stays non-negative, and the number check
    // above plays no part in it.
    if (s.noValue)
    {
        s.magnitude = noValueLengthMs;
        return s;
    }
    // The sign is split off so the grid only ever sees a positive length: "-250" gives magnitude
    // 250 with negative set.
    s.negative = number < 0.0f;
    s.magnitude = s.negative ? -number : number;
    return s;
}

SyncSnap snapSyncLength(SyncUnit unit, const SyncLength& length, const SyncTempo& tempo, char* text) noexcept
{
    const auto snap = snapMsToSync(syncMsFromValue(unit, length.magnitude), tempo);
    float snapped = syncValueFromMs(unit, snap.ms);
    if (length.negative)
        snapped = -snapped;
    // A "--" text is written back as "--", so the family parses the same no-value text and the
    // snapped number is dropped.
    if (length.noValue)
        std::snprintf(text, kMaxValueText, "--");
    else
        mySprintf(text, "%9.4f", snapped);
    return snap;
}

std::optional<TempoSnap> snapToTempo(const ParameterRow& row, float value, const ValueContext& context,
                                     const SyncTempo& tempo, float current) noexcept
{
    const float v = sanitiseNormalised(value);
    // The buffer starts as a blank so that, when neither source writes to it, it holds no number
    // and the snap returns none.
    char text[kMaxValueText] = " ";
    if (row.hostTextAtZero != nullptr && v == 0.0f)
        std::snprintf(text, sizeof(text), "%s", row.hostTextAtZero);
    else if (row.valueFamily != nullptr && row.valueFamily->text != nullptr)
        row.valueFamily->text(v, text, context);

    const auto length = syncLengthOfText(text);
    if (! length)
        return std::nullopt;

    TempoSnap s;
    s.negative = length->negative;
    s.grid = snapSyncLength(row.sync, *length, tempo, text);
    std::optional<float> read;
    if (row.valueFamily != nullptr && row.valueFamily->parse != nullptr)
        read = row.valueFamily->parse(text, context);
    // When the family has no parser or cannot read the snapped text, the result falls back to
    // `current` rather than to the unsnapped value.
    s.value = read ? *read : current;
    return s;
}
