#include "TolvaneRecordLayouts.h"

#include "TolvaneOldProgram.h"
#include "TolvaneParameters.h"
#include "TolvaneProgram.h"

#include <cstddef>

namespace
{
using F = RecordField;

constexpr int32_t kLastPresetState = 3;
constexpr int32_t kStoredByUser = 1;
constexpr size_t kUsedSyncControls = TolvaneParam::count; // records 51..79 are reserved: carried, never swapped
constexpr size_t kSyncBytes = sizeof(SyncControl);
constexpr int32_t kLargestEditorSide = 9999;
} // namespace

const RecordLayout& tolvanePresetLayout()
{
    using P = TolvanePreset;
    static const RecordLayout layout {
        "TolvanePreset",
        sizeof(P),
        {
            // A pasted preset with another state is taken for one stored by the user.
            F::word(offsetof(P, state), 0, kLastPresetState, kStoredByUser),
            F::normalised(offsetof(P, parameters), P::numParameters),
            // amplitude 1, speed 1, Agitation, InterSpeed
            F::normalised(offsetof(P, agitationAmplitude1), 4),
            F::normalised(offsetof(P, agitationAmplitudes234), 3),
            F::normalised(offsetof(P, agitationSpeeds234), 3),
            F::reserved(offsetof(P, reserved1), sizeof(P::reserved1)),
            F::normalised(offsetof(P, selectors), P::numSelectors),
            F::reserved(offsetof(P, reserved2), sizeof(P::reserved2)),
            F::syncTable(offsetof(P, syncControls), kUsedSyncControls),
            F::reserved(offsetof(P, syncControls) + kUsedSyncControls * kSyncBytes,
                        (P::numSyncControls - kUsedSyncControls) * kSyncBytes),
        },
    };
    return layout;
}

const RecordLayout& tolvaneProgramLayout()
{
    using P = TolvaneProgram;
    static const RecordLayout layout {
        "TolvaneProgram",
        sizeof(P),
        {
            // The state word stays in host order, as it always was.
            F::hostWord(offsetof(P, state)),
            F::normalised(offsetof(P, parameters), P::numParameters).comparedField(),
            F::normalised(offsetof(P, superSlider), 2), // SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, reserved0), sizeof(P::reserved0)),
            F::normalised(offsetof(P, agitationAmplitude1), 3), // amplitude 1, speed 1, Agitation
            F::normalised(offsetof(P, agitationAmplitudes234), 3),
            F::normalised(offsetof(P, agitationSpeeds234), 3),
            F::reserved(offsetof(P, reserved1), sizeof(P::reserved1)),
            F::normalised(offsetof(P, selectors), P::numSelectors),
            F::reserved(offsetof(P, reserved2), sizeof(P::reserved2)),
            F::superCells(offsetof(P, superStates)),
            F::syncTable(offsetof(P, syncControls), kUsedSyncControls),
            F::reserved(offsetof(P, syncControls) + kUsedSyncControls * kSyncBytes,
                        (P::numSyncControls - kUsedSyncControls) * kSyncBytes),
            F::records(offsetof(P, presets), P::numPresets, tolvanePresetLayout()),
            F::name(offsetof(P, name), P::nameSize),
            F::word(offsetof(P, editorWidth), 0, kLargestEditorSide),
            F::word(offsetof(P, editorHeight), 0, kLargestEditorSide),
        },
        // A stored editor width of 1..9999 read as it is says the record is in host order already.
        offsetof(P, editorWidth),
        1,
        kLargestEditorSide,
    };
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
