/*
 * Declares, field by field, four saved record layouts: the current preset and program, and the
 * previous generation's program and preset. The engine swaps, checks, compares and clears the
 * records from these alone. The program layout points to the preset layout for its 16 presets, and
 * the old program layout points to the old preset layout. Each layout is a function-local static
 * built on the first call.
 */
#include "VantrelRecordLayouts.h"

#include "VantrelOldProgram.h"
#include "VantrelParameters.h"
#include "VantrelProgram.h"

#include "engine/CommonRecordFields.h"

#include <cstddef>

namespace
{
using F = RecordField;

// Only the first 35 of the 64 sync records are listed as in use.
constexpr size_t kUsedSyncControls = VantrelParam::count; // records 35..63 are reserved: carried, never swapped

template <class Record>
SyncTableFields syncTable()
{
    // Used for both current records: records 0..34 of the 64 are in use.
    return { offsetof(Record, syncControls), kUsedSyncControls, Record::numSyncControls };
}

/** An old record's sync table: the records the old generation used, then its reserved ones. */
template <class Record>
SyncTableFields oldSyncTable()
{
    // In the old records, 14 of the 24 sync records were used.
    return { offsetof(Record, syncControls), VantrelOldProgram::numReadSyncControls, VantrelOldProgram::numSyncControls };
}
} // namespace

const RecordLayout& vantrelPresetLayout()
{
    using P = VantrelPreset;
    // The 15 normalised floats run contiguously from offset 4: nine sound values (4..39), Gain 40,
    // Mix 44, InterSpeed 48, then amplitude 1, speed 1 and Agitation at 52, 56 and 60. They end at
    // 64, where agitationAmpl starts, as VantrelPreset.h asserts.
    static const RecordLayout layout = presetRecordLayout(
        "VantrelPreset", sizeof(P),
        {
            // the nine sound values, Gain, Mix, InterSpeed, amplitude 1, speed 1, Agitation
            F::normalised(offsetof(P, sound), P::numSoundValues + 6),
            F::normalised(offsetof(P, agitationAmpl), 3),
            F::normalised(offsetof(P, agitationSpeed), 3),
        },
        { offsetof(P, selectors), P::numSelectors, syncTable<P>() });
    return layout;
}

const RecordLayout& vantrelProgramLayout()
{
    using P = VantrelProgram;
    // The + 1 relies on Gain directly following the nine sound values, and the count of 2 relies
    // on InterSpeed directly following SuperSlider.
    static const RecordLayout layout = programRecordLayout(
        "VantrelProgram", sizeof(P),
        {
            // Mix is not part of the comparison.
            F::normalised(offsetof(P, sound), P::numSoundValues + 1).comparedField(), // + Gain
            F::normalised(offsetof(P, superSlider), 2),                                // SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, reserved0), sizeof(P::reserved0)),
            F::normalised(offsetof(P, mix)),
        },
        { offsetof(P, agitation1Ampl), offsetof(P, selectors), P::numSelectors, offsetof(P, superStates),
          syncTable<P>(), offsetof(P, presets), P::numPresets, &vantrelPresetLayout(), offsetof(P, name),
          P::nameSize, offsetof(P, editorWidth) });
    return layout;
}

const RecordLayout& vantrelOldPresetLayout()
{
    using P = VantrelOldProgram::Preset;
    // Eleven values fill bytes 0..43, so the single InterSpeed float follows at 44 only if nothing
    // sits between.
    static const RecordLayout layout = oldPresetRecordLayout(
        "VantrelOldProgram::Preset", sizeof(P),
        {
            F::normalised(offsetof(P, values), VantrelOldProgram::numPresetValues),
            F::normalised(offsetof(P, interSpeed)),
        },
        oldSyncTable<P>());
    return layout;
}

const RecordLayout& vantrelOldProgramLayout()
{
    using P = VantrelOldProgram;
    // Twelve values fill bytes 0..47, LoadSpeed is the byte at 48, unused0 fills 49..51 and Mix
    // sits at 52, matching the offsets asserted for VantrelOldProgram.
    static const RecordLayout layout = oldProgramRecordLayout(
        "VantrelOldProgram", sizeof(P),
        {
            F::normalised(offsetof(P, values), P::numProgramValues),
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, unused0), sizeof(P::unused0)),
            F::normalised(offsetof(P, mix)),
        },
        { offsetof(P, superStates), oldSyncTable<P>(), offsetof(P, presets), P::numPresets, &vantrelOldPresetLayout(),
          offsetof(P, unused1), sizeof(P::unused1) });
    return layout;
}
