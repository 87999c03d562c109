/*
 * Builds the four RecordLayout descriptions of Tolvane's saved records: the current preset and
 * program, and the previous generation's preset and program. Each is a function-local static built
 * on first call and returned by reference. Each layout lists its normalised float runs, flag byte
 * and reserved bytes by offsetof, plus a structure part handed to the engine's record-layout
 * builders. Each program layout takes the address of its preset layout, so that preset layout is
 * built during the program layout's own first initialisation.
 */
#include "TolvaneRecordLayouts.h"

#include "TolvaneOldProgram.h"
#include "TolvaneParameters.h"
#include "TolvaneProgram.h"

#include "engine/CommonRecordFields.h"

#include <cstddef>

namespace
{
using F = RecordField;

constexpr size_t kUsedSyncControls = TolvaneParam::count; // records 51..79 are reserved: carried, never swapped

// Serves both TolvanePreset and TolvaneProgram, since both hold a syncControls array of 80 entries
// at their own offset.
template <class Record>
SyncTableFields syncTable()
{
    // The used count comes first, then the full array length, so the entries from the used count
    // up to 79 lie in the array but outside the used part.
    return { offsetof(Record, syncControls), kUsedSyncControls, Record::numSyncControls };
}

/** An old record's sync table: the records the old generation used, then its reserved ones. */
template <class Record>
SyncTableFields oldSyncTable()
{
    return { offsetof(Record, syncControls), TolvaneOldProgram::numReadSyncControls, TolvaneOldProgram::numSyncControls };
}
} // namespace

const RecordLayout& tolvanePresetLayout()
{
    using P = TolvanePreset;
    // The run of 4 from agitationAmplitude1 relies on those four floats being adjacent; the
    // header's asserts pin them to offsets 80 and 92.
    static const RecordLayout layout = presetRecordLayout(
        "TolvanePreset", sizeof(P),
        {
            F::normalised(offsetof(P, parameters), P::numParameters),
            // amplitude 1, speed 1, Agitation, InterSpeed
            F::normalised(offsetof(P, agitationAmplitude1), 4),
            F::normalised(offsetof(P, agitationAmplitudes234), 3),
            F::normalised(offsetof(P, agitationSpeeds234), 3),
        },
        { offsetof(P, selectors), P::numSelectors, syncTable<P>() });
    return layout;
}

const RecordLayout& tolvaneProgramLayout()
{
    using P = TolvaneProgram;
    // Only the parameter run is marked comparedField, so two programs compare on those 19 values
    // alone. The run of 2 from superSlider relies on interSpeed following at 84.
    static const RecordLayout layout = programRecordLayout(
        "TolvaneProgram", sizeof(P),
        {
            F::normalised(offsetof(P, parameters), P::numParameters).comparedField(),
            F::normalised(offsetof(P, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, reserved0), sizeof(P::reserved0)),
        },
        { offsetof(P, agitationAmplitude1), offsetof(P, selectors), P::numSelectors, offsetof(P, superStates),
          syncTable<P>(), offsetof(P, presets), P::numPresets, &tolvanePresetLayout(),
          offsetof(P, name), P::nameSize, offsetof(P, editorWidth) });
    return layout;
}

const RecordLayout& tolvaneOldPresetLayout()
{
    using P = TolvaneOldProgram::Preset;
    // The old preset has one interSpeed float and no agitation, selector or reserved fields to
    // describe.
    static const RecordLayout layout = oldPresetRecordLayout(
        "TolvaneOldProgram::Preset", sizeof(P),
        {
            F::normalised(offsetof(P, parameters), TolvaneOldProgram::numParameters),
            F::normalised(offsetof(P, interSpeed)),
        },
        oldSyncTable<P>());
    return layout;
}

const RecordLayout& tolvaneOldProgramLayout()
{
    using P = TolvaneOldProgram;
    // The old program has no state word, name or editor size; its trailing 24 unused bytes are
    // handed over as a block.
    static const RecordLayout layout = oldProgramRecordLayout(
        "TolvaneOldProgram", sizeof(P),
        {
            F::normalised(offsetof(P, parameters), P::numParameters),
            F::normalised(offsetof(P, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, unused0), sizeof(P::unused0)),
        },
        { offsetof(P, superStates), oldSyncTable<P>(), offsetof(P, presets), P::numPresets, &tolvaneOldPresetLayout(),
          offsetof(P, unused1), sizeof(P::unused1) });
    return layout;
}
