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
constexpr size_t kSyncBytes = sizeof(SyncControl);

template <class Record>
SyncTableFields syncTable()
{
    return { offsetof(Record, syncControls), kUsedSyncControls, Record::numSyncControls };
}
} // namespace

const RecordLayout& tolvanePresetLayout()
{
    using P = TolvanePreset;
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
    static const RecordLayout layout {
        "TolvaneOldProgram::Preset",
        sizeof(P),
        {
            F::word(offsetof(P, state), 0, kLastPresetState),
            F::normalised(offsetof(P, parameters), TolvaneOldProgram::numParameters),
            F::normalised(offsetof(P, interSpeed)),
            F::syncTable(offsetof(P, syncControls), TolvaneOldProgram::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + TolvaneOldProgram::numReadSyncControls * kSyncBytes,
                        (TolvaneOldProgram::numSyncControls - TolvaneOldProgram::numReadSyncControls) * kSyncBytes),
        },
    };
    return layout;
}

const RecordLayout& tolvaneOldProgramLayout()
{
    using P = TolvaneOldProgram;
    static const RecordLayout layout {
        "TolvaneOldProgram",
        sizeof(P),
        {
            F::normalised(offsetof(P, parameters), P::numParameters),
            F::normalised(offsetof(P, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, unused0), sizeof(P::unused0)),
            F::superCells(offsetof(P, superStates)),
            F::syncTable(offsetof(P, syncControls), P::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + P::numReadSyncControls * kSyncBytes,
                        (P::numSyncControls - P::numReadSyncControls) * kSyncBytes),
            F::records(offsetof(P, presets), P::numPresets, tolvaneOldPresetLayout()),
            F::reserved(offsetof(P, unused1), sizeof(P::unused1)),
        },
    };
    return layout;
}
