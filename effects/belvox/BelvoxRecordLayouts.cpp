/*
 * Describes, field by field, the byte layout of Belvox's current and previous-generation program
 * and preset records, so the engine's generic record code can swap, check, compare and clear them.
 * Each accessor builds its RecordLayout once in a function-local static. Each program layout
 * points at its preset layout, so the first program call also builds the preset layout. The sync
 * tables split each SyncControl array into the entries in use and a reserved tail that is carried
 * unchanged.
 */
#include "BelvoxRecordLayouts.h"

#include "BelvoxOldProgram.h"
#include "BelvoxParameters.h"
#include "BelvoxProgram.h"

#include "engine/CommonRecordFields.h"

#include <cstddef>

namespace
{
using F = RecordField;

constexpr size_t kUsedSyncControls = BelvoxParam::count; // records 36..63 are reserved: carried, never swapped

template <class Record>
SyncTableFields syncTable()
{
    // Array offset, entries in use, then total entries; the gap between the two counts is the
    // reserved tail.
    return { offsetof(Record, syncControls), kUsedSyncControls, Record::numSyncControls };
}

/** An old record's sync table: the records the old generation used, then its reserved ones. */
template <class Record>
SyncTableFields oldSyncTable()
{
    // Same shape with the old generation's counts: 17 of its 24 sync records are in use.
    return { offsetof(Record, syncControls), BelvoxOldProgram::numReadSyncControls, BelvoxOldProgram::numSyncControls };
}
} // namespace

const RecordLayout& belvoxPresetLayout()
{
    using P = BelvoxPreset;
    // The four runs cover 13 + 3 + 3 + 3 = 22 normalised floats; the selectors and the sync table
    // are passed separately.
    static const RecordLayout layout = presetRecordLayout(
        "BelvoxPreset", sizeof(P),
        {
            // low .. interSpeed, the reserved float among them, then the agitation values
            F::normalised(offsetof(P, low), 13),
            F::normalised(offsetof(P, agitation1Ampl), 3),
            F::normalised(offsetof(P, agitationAmpl), 3),
            F::normalised(offsetof(P, agitationSpeed), 3),
        },
        { offsetof(P, selectors), P::numSelectors, syncTable<P>() });
    return layout;
}

const RecordLayout& belvoxProgramLayout()
{
    using P = BelvoxProgram;
    static const RecordLayout layout = programRecordLayout(
        "BelvoxProgram", sizeof(P),
        {
            F::normalised(offsetof(P, low), 2).comparedField(),
            F::normalised(offsetof(P, center), 2), // Center, Width
            F::normalised(offsetof(P, distribution)).comparedField(),
            F::normalised(offsetof(P, reserved0)),
            // random, sampleHoldRate, resonance, type, filterCount, stereo, gain
            F::normalised(offsetof(P, random), 7).comparedField(),
            F::normalised(offsetof(P, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, padding), sizeof(P::padding)),
            F::normalised(offsetof(P, mix)).comparedField(),
        },
        { offsetof(P, agitation1Ampl), offsetof(P, selectors), P::numSelectors, offsetof(P, superConfig),
          syncTable<P>(), offsetof(P, presets), P::numPresets, &belvoxPresetLayout(), offsetof(P, name),
          P::nameSize, offsetof(P, uiWidth) });
    return layout;
}

const RecordLayout& belvoxOldPresetLayout()
{
    using P = BelvoxOldProgram::Preset;
    static const RecordLayout layout = oldPresetRecordLayout(
        "BelvoxOldProgram::Preset", sizeof(P),
        {
            F::normalised(offsetof(P, low), 13), // low .. gain, mix, interSpeed
        },
        oldSyncTable<P>());
    return layout;
}

const RecordLayout& belvoxOldProgramLayout()
{
    using P = BelvoxOldProgram;
    static const RecordLayout layout = oldProgramRecordLayout(
        "BelvoxOldProgram", sizeof(P),
        {
            F::normalised(offsetof(P, low), 15), // low .. stereo, gain, superSlider, interSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, padding), sizeof(P::padding)),
            F::normalised(offsetof(P, mix)),
        },
        { offsetof(P, superConfig), oldSyncTable<P>(), offsetof(P, presets), P::numPresets, &belvoxOldPresetLayout(),
          offsetof(P, unused), sizeof(P::unused) });
    return layout;
}
