/*
 * Describes for the engine how Rastrel's four saved records are laid out: the current program and
 * preset, and the previous generation's pair. Each function builds its RecordLayout once, as a
 * function-local static. It builds it from runs of normalised floats, flag bytes and reserved
 * bytes, plus where the selectors, the sync table, the nested presets and the name lie. Each
 * program layout points at its preset layout, so nested presets are described only once.
 */
#include "RastrelRecordLayouts.h"

#include "RastrelOldProgram.h"
#include "RastrelParameters.h"
#include "RastrelProgram.h"

#include "engine/CommonRecordFields.h"

#include <cstddef>

namespace
{
using F = RecordField;

constexpr size_t kUsedSyncControls = RastrelParam::count; // entries 53..83 are reserved: carried, never swapped
// Three masters plus three values for each of five combs: 3 + 15 = 18.
constexpr size_t kCombValues = 18;
// The 18 comb selectors plus mixAgit and gainAgit.
constexpr size_t kSelectors = 20;

template <class Record>
SyncTableFields syncTable()
{
    return { offsetof(Record, syncControls), kUsedSyncControls, Record::numSyncControls };
}

/** An old record's sync table: the records the old generation used, then its reserved ones. */
template <class Record>
SyncTableFields oldSyncTable()
{
    return { offsetof(Record, syncControls), RastrelOldProgram::numReadSyncControls, RastrelOldProgram::numSyncControls };
}
} // namespace

const RecordLayout& rastrelPresetLayout()
{
    using P = RastrelPreset;
    static const RecordLayout layout = presetRecordLayout(
        "RastrelPreset", sizeof(P),
        {
            // comb values, Gain, Mix, InterSpeed, then the nine agitation values
            F::normalised(offsetof(P, masterFrequency), kCombValues + 3 + 9),
        },
        { offsetof(P, masterFrequencyAgit), kSelectors, syncTable<P>() });
    return layout;
}

const RecordLayout& rastrelProgramLayout()
{
    using P = RastrelProgram;
    static const RecordLayout layout = programRecordLayout(
        "RastrelProgram", sizeof(P),
        {
            F::normalised(offsetof(P, masterFrequency), kCombValues + 1).comparedField(), // and Gain
            F::normalised(offsetof(P, superSlider), 2),                                  // and InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, padding), sizeof(P::padding)),
            F::normalised(offsetof(P, mix)).comparedField(),
        },
        { offsetof(P, agitation1Ampl), offsetof(P, masterFrequencyAgit), kSelectors, offsetof(P, superConfig),
          syncTable<P>(), offsetof(P, presets), P::numPresets, &rastrelPresetLayout(), offsetof(P, name),
          P::nameSize, offsetof(P, uiWidth) });
    return layout;
}

const RecordLayout& rastrelOldPresetLayout()
{
    using P = RastrelOldProgram::Preset;
    static const RecordLayout layout = oldPresetRecordLayout(
        "RastrelOldProgram::Preset", sizeof(P),
        {
            F::normalised(offsetof(P, combValues), kCombValues + 3), // and Gain, Mix, InterSpeed
        },
        oldSyncTable<P>());
    return layout;
}

const RecordLayout& rastrelOldProgramLayout()
{
    using P = RastrelOldProgram;
    static const RecordLayout layout = oldProgramRecordLayout(
        "RastrelOldProgram", sizeof(P),
        {
            F::normalised(offsetof(P, combValues), kCombValues + 3), // and Gain, SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, padding), sizeof(P::padding)),
            F::normalised(offsetof(P, mix)),
        },
        { offsetof(P, superConfig), oldSyncTable<P>(), offsetof(P, presets), P::numPresets, &rastrelOldPresetLayout(),
          offsetof(P, unused), sizeof(P::unused) });
    return layout;
}
