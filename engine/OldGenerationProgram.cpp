/*
 * Describes the previous generation's program record for the shared conversion:
 * oldGenerationProgramLayout builds the program layout once with the preset layout nested in it,
 * and oldGenerationProgramFields pairs it with copies into a current record at offsets the caller
 * gives.
 */
#include "OldGenerationProgram.h"

#include "CommonRecordFields.h"

namespace
{
using Old = OldGenerationProgram;
using F = RecordField;

const RecordLayout& oldPresetLayout()
{
    // A function-local static is built on first use, so the program layout can keep this layout's
    // address for the process.
    static const RecordLayout layout = oldPresetRecordLayout(
        "OldGenerationProgram::Preset", sizeof(Old::Preset),
        {
            F::normalised(offsetof(Old::Preset, values), Old::numPresetValues),
            F::normalised(offsetof(Old::Preset, interSpeed)),
        },
        syncTableOf<Old::Preset>(Old::numReadSyncControls, Old::numSyncControls));
    return layout;
}
} // namespace

const RecordLayout& oldGenerationProgramLayout()
{
    // Sync records 14..23 are reserved: carried, never swapped.
    static const RecordLayout layout = oldProgramRecordLayout(
        "OldGenerationProgram", sizeof(Old),
        {
            F::normalised(offsetof(Old, values), Old::numProgramValues),
            F::flagByte(offsetof(Old, loadSpeed)),
            F::reserved(offsetof(Old, unused0), sizeof(Old::unused0)),
            F::normalised(offsetof(Old, mix)),
        },
        { offsetof(Old, superStates), syncTableOf<Old>(Old::numReadSyncControls, Old::numSyncControls),
          offsetof(Old, presets), Old::numPresets, &oldPresetLayout(), offsetof(Old, unused1), sizeof(Old::unused1) });
    return layout;
}

OldGenerationFields oldGenerationProgramFields(size_t values, size_t loadSpeed, size_t mix, size_t presetValues)
{
    OldGenerationFields old;
    old.program = &oldGenerationProgramLayout();
    // LoadSpeed and Mix are separate copies because unused0 lies between them; each preset's
    // values and interSpeed are one copy of 12 floats, since interSpeed at 48 follows the eleven
    // values.
    old.programFields = { oldFloats(offsetof(Old, values), values, Old::numProgramValues),
                          oldByte(offsetof(Old, loadSpeed), loadSpeed), oldFloats(offsetof(Old, mix), mix) };
    // The eleven values and InterSpeed lie one after the other in the old preset.
    old.presetFields = { oldFloats(offsetof(Old::Preset, values), presetValues, Old::numPresetValues + 1) };
    return old;
}
