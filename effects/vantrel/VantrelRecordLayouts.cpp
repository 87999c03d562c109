#include "VantrelRecordLayouts.h"

#include "VantrelOldProgram.h"
#include "VantrelParameters.h"
#include "VantrelProgram.h"

#include <cstddef>

namespace
{
using F = RecordField;

constexpr int32_t kLastPresetState = 3;
constexpr int32_t kStoredByUser = 1;
constexpr size_t kUsedSyncControls = VantrelParam::count; // records 35..63 are reserved: carried, never swapped
constexpr size_t kSyncBytes = sizeof(SyncControl);
constexpr int32_t kLargestEditorSide = 9999;
} // namespace

const RecordLayout& vantrelPresetLayout()
{
    using P = VantrelPreset;
    static const RecordLayout layout {
        "VantrelPreset",
        sizeof(P),
        {
            // A pasted preset with another state is taken for one stored by the user.
            F::word(offsetof(P, state), 0, kLastPresetState, kStoredByUser),
            // the nine sound values, Gain, Mix, InterSpeed, amplitude 1, speed 1, Agitation
            F::normalised(offsetof(P, sound), P::numSoundValues + 6),
            F::normalised(offsetof(P, agitationAmpl), 3),
            F::normalised(offsetof(P, agitationSpeed), 3),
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

const RecordLayout& vantrelProgramLayout()
{
    using P = VantrelProgram;
    static const RecordLayout layout {
        "VantrelProgram",
        sizeof(P),
        {
            // The state word stays in host order, as it always was.
            F::hostWord(offsetof(P, state)),
            // Mix is not part of the comparison.
            F::normalised(offsetof(P, sound), P::numSoundValues + 1).comparedField(), // + Gain
            F::normalised(offsetof(P, superSlider), 2),                                // SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, reserved0), sizeof(P::reserved0)),
            F::normalised(offsetof(P, mix), 4), // Mix, amplitude 1, speed 1, Agitation
            F::normalised(offsetof(P, agitationAmpl), 3),
            F::normalised(offsetof(P, agitationSpeed), 3),
            F::reserved(offsetof(P, reserved1), sizeof(P::reserved1)),
            F::normalised(offsetof(P, selectors), P::numSelectors),
            F::reserved(offsetof(P, reserved2), sizeof(P::reserved2)),
            F::superCells(offsetof(P, superStates)),
            F::syncTable(offsetof(P, syncControls), kUsedSyncControls),
            F::reserved(offsetof(P, syncControls) + kUsedSyncControls * kSyncBytes,
                        (P::numSyncControls - kUsedSyncControls) * kSyncBytes),
            F::records(offsetof(P, presets), P::numPresets, vantrelPresetLayout()),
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

const RecordLayout& vantrelOldPresetLayout()
{
    using P = VantrelOldProgram::Preset;
    static const RecordLayout layout {
        "VantrelOldProgram::Preset",
        sizeof(P),
        {
            F::word(offsetof(P, state), 0, kLastPresetState),
            F::normalised(offsetof(P, values), VantrelOldProgram::numPresetValues),
            F::normalised(offsetof(P, interSpeed)),
            F::syncTable(offsetof(P, syncControls), VantrelOldProgram::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + VantrelOldProgram::numReadSyncControls * kSyncBytes,
                        (VantrelOldProgram::numSyncControls - VantrelOldProgram::numReadSyncControls) * kSyncBytes),
        },
    };
    return layout;
}

const RecordLayout& vantrelOldProgramLayout()
{
    using P = VantrelOldProgram;
    static const RecordLayout layout {
        "VantrelOldProgram",
        sizeof(P),
        {
            F::normalised(offsetof(P, values), P::numProgramValues),
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, unused0), sizeof(P::unused0)),
            F::normalised(offsetof(P, mix)),
            F::superCells(offsetof(P, superStates)),
            F::syncTable(offsetof(P, syncControls), P::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + P::numReadSyncControls * kSyncBytes,
                        (P::numSyncControls - P::numReadSyncControls) * kSyncBytes),
            F::records(offsetof(P, presets), P::numPresets, vantrelOldPresetLayout()),
            F::reserved(offsetof(P, unused1), sizeof(P::unused1)),
        },
    };
    return layout;
}
