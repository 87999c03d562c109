#include "BelvoxRecordLayouts.h"

#include "BelvoxOldProgram.h"
#include "BelvoxParameters.h"
#include "BelvoxProgram.h"

#include <cstddef>

namespace
{
using F = RecordField;

constexpr int32_t kLastPresetState = 3;
constexpr int32_t kStoredByUser = 1;
constexpr size_t kUsedSyncControls = BelvoxParam::count; // records 36..63 are reserved: carried, never swapped
constexpr size_t kSyncBytes = sizeof(SyncControl);
constexpr int32_t kLargestEditorSide = 9999;
} // namespace

const RecordLayout& belvoxPresetLayout()
{
    using P = BelvoxPreset;
    static const RecordLayout layout {
        "BelvoxPreset",
        sizeof(P),
        {
            // A pasted preset with another state is taken for one stored by the user.
            F::word(offsetof(P, state), 0, kLastPresetState, kStoredByUser),
            // low .. interSpeed, the reserved float among them, then the agitation values
            F::normalised(offsetof(P, low), 13),
            F::normalised(offsetof(P, agitation1Ampl), 3),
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

const RecordLayout& belvoxProgramLayout()
{
    using P = BelvoxProgram;
    static const RecordLayout layout {
        "BelvoxProgram",
        sizeof(P),
        {
            // The state word stays in host order, as it always was.
            F::hostWord(offsetof(P, state)),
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
            F::normalised(offsetof(P, agitation1Ampl), 3), // amplitude 1, speed 1, Agitation
            F::normalised(offsetof(P, agitationAmpl), 3),
            F::normalised(offsetof(P, agitationSpeed), 3),
            F::reserved(offsetof(P, reserved1), sizeof(P::reserved1)),
            F::normalised(offsetof(P, selectors), P::numSelectors),
            F::reserved(offsetof(P, reserved2), sizeof(P::reserved2)),
            F::superCells(offsetof(P, superConfig)),
            F::syncTable(offsetof(P, syncControls), kUsedSyncControls),
            F::reserved(offsetof(P, syncControls) + kUsedSyncControls * kSyncBytes,
                        (P::numSyncControls - kUsedSyncControls) * kSyncBytes),
            F::records(offsetof(P, presets), P::numPresets, belvoxPresetLayout()),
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

const RecordLayout& belvoxOldPresetLayout()
{
    using P = BelvoxOldProgram::Preset;
    static const RecordLayout layout {
        "BelvoxOldProgram::Preset",
        sizeof(P),
        {
            F::word(offsetof(P, state), 0, kLastPresetState),
            F::normalised(offsetof(P, low), 13), // low .. gain, mix, interSpeed
            F::syncTable(offsetof(P, syncControls), BelvoxOldProgram::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + BelvoxOldProgram::numReadSyncControls * kSyncBytes,
                        (BelvoxOldProgram::numSyncControls - BelvoxOldProgram::numReadSyncControls) * kSyncBytes),
        },
    };
    return layout;
}

const RecordLayout& belvoxOldProgramLayout()
{
    using P = BelvoxOldProgram;
    static const RecordLayout layout {
        "BelvoxOldProgram",
        sizeof(P),
        {
            F::normalised(offsetof(P, low), 15), // low .. stereo, gain, superSlider, interSpeed
            F::flagByte(offsetof(P, loadSpeed)),
            F::reserved(offsetof(P, padding), sizeof(P::padding)),
            F::normalised(offsetof(P, mix)),
            F::superCells(offsetof(P, superConfig)),
            F::syncTable(offsetof(P, syncControls), P::numReadSyncControls),
            F::reserved(offsetof(P, syncControls) + P::numReadSyncControls * kSyncBytes,
                        (P::numSyncControls - P::numReadSyncControls) * kSyncBytes),
            F::records(offsetof(P, presets), P::numPresets, belvoxOldPresetLayout()),
            F::reserved(offsetof(P, unused), sizeof(P::unused)),
        },
    };
    return layout;
}
