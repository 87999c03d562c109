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
constexpr size_t kSyncBytes = sizeof(SyncControl);

template <class Record>
SyncTableFields syncTable()
{
    return { offsetof(Record, syncControls), kUsedSyncControls, Record::numSyncControls };
}
} // namespace

const RecordLayout& belvoxPresetLayout()
{
    using P = BelvoxPreset;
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
