#include "RastrelRecordLayouts.h"

#include "RastrelOldProgram.h"
#include "RastrelParameters.h"
#include "RastrelProgram.h"

#include <cstddef>

namespace
{
using F = RecordField;

constexpr int32_t kLastPresetState = 3;
constexpr int32_t kStoredByUser = 1;
constexpr size_t kUsedSyncControls = RastrelParam::count; // entries 53..83 are reserved: carried, never swapped
constexpr size_t kSyncBytes = sizeof(SyncControl);
constexpr int32_t kLargestEditorSide = 9999;
constexpr size_t kCombValues = 18;
constexpr size_t kSelectors = 20;

template <class Record>
F unusedSyncControls()
{
    return F::reserved(offsetof(Record, syncControls) + kUsedSyncControls * kSyncBytes,
                       (Record::numSyncControls - kUsedSyncControls) * kSyncBytes);
}
} // namespace

const RecordLayout& rastrelPresetLayout()
{
    using P = RastrelPreset;
    static const RecordLayout layout {
        "RastrelPreset",
        sizeof(P),
        {
            // A pasted preset with another state is taken for one stored by the user.
            F::word(offsetof(P, state), 0, kLastPresetState, kStoredByUser),
            // comb values, Gain, Mix, InterSpeed, then the nine agitation values
            F::normalised(offsetof(P, masterFrequency), kCombValues + 3 + 9),
            F::reserved(offsetof(P, reserved1), sizeof(P::reserved1)),
            F::normalised(offsetof(P, masterFrequencyAgit), kSelectors),
            F::reserved(offsetof(P, reserved2), sizeof(P::reserved2)),
            F::syncTable(offsetof(P, syncControls), kUsedSyncControls),
            unusedSyncControls<P>(),
        },
    };
    return layout;
}

const RecordLayout& rastrelProgramLayout()
{
    using P = RastrelProgram;
    static const RecordLayout layout {
        "RastrelProgram",
        sizeof(P),
        {
            // The state word stays in host order, as it always was.
            F::hostWord(offsetof(P, state)),
            F::normalised(offsetof(P, masterFrequency), kCombValues + 1).comparedField(), // and Gain
            F::normalised(offsetof(P, superSlider), 2),                                  // and InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, padding), sizeof(P::padding)),
            F::normalised(offsetof(P, mix)).comparedField(),
            F::normalised(offsetof(P, agitation1Ampl), 9),
            F::reserved(offsetof(P, reserved1), sizeof(P::reserved1)),
            F::normalised(offsetof(P, masterFrequencyAgit), kSelectors),
            F::reserved(offsetof(P, reserved2), sizeof(P::reserved2)),
            F::superCells(offsetof(P, superConfig)),
            F::syncTable(offsetof(P, syncControls), kUsedSyncControls),
            unusedSyncControls<P>(),
            F::records(offsetof(P, presets), P::numPresets, rastrelPresetLayout()),
            F::name(offsetof(P, name), P::nameSize),
            F::word(offsetof(P, uiWidth), 0, kLargestEditorSide),
            F::word(offsetof(P, uiHeight), 0, kLargestEditorSide),
        },
        // A stored editor width of 1..9999 read as it is says the record is in host order already.
        offsetof(P, uiWidth),
        1,
        kLargestEditorSide,
    };
    return layout;
}

const RecordLayout& rastrelOldPresetLayout()
{
    using P = RastrelOldProgram::Preset;
    static const RecordLayout layout {
        "RastrelOldProgram::Preset",
        sizeof(P),
        {
            F::word(offsetof(P, state), 0, kLastPresetState),
            F::normalised(offsetof(P, combValues), kCombValues + 3), // and Gain, Mix, InterSpeed
            F::syncTable(offsetof(P, syncControls), RastrelOldProgram::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + RastrelOldProgram::numReadSyncControls * kSyncBytes,
                        (RastrelOldProgram::numSyncControls - RastrelOldProgram::numReadSyncControls) * kSyncBytes),
        },
    };
    return layout;
}

const RecordLayout& rastrelOldProgramLayout()
{
    using P = RastrelOldProgram;
    static const RecordLayout layout {
        "RastrelOldProgram",
        sizeof(P),
        {
            F::normalised(offsetof(P, combValues), kCombValues + 3), // and Gain, SuperSlider, InterSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, padding), sizeof(P::padding)),
            F::normalised(offsetof(P, mix)),
            F::superCells(offsetof(P, superConfig)),
            F::syncTable(offsetof(P, syncControls), P::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + P::numReadSyncControls * kSyncBytes,
                        (P::numSyncControls - P::numReadSyncControls) * kSyncBytes),
            F::records(offsetof(P, presets), P::numPresets, rastrelOldPresetLayout()),
            F::reserved(offsetof(P, unused), sizeof(P::unused)),
        },
    };
    return layout;
}
