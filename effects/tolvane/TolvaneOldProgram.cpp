/*
 * Converts a previous-generation Tolvane program record into the current TolvaneProgram.
 * ConvertAndSwapProgram asks the editor for its size. It then passes the stored record, its layout
 * and convertOldProgram to convertStoredOldProgram. convertOldProgram copies the 18 old
 * parameters, the program-level fields, the sync records and each preset. It fills what the old
 * generation lacked with defaults or zero.
 */
#include "TolvaneOldProgram.h"

#include "TolvaneParameters.h"
#include "TolvaneRecordLayouts.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"
#include "engine/OldGenerationConversion.h"

#include <cstring>

namespace
{
// Entry 18 of the current parameter arrays comes right after the 18 values the old record
// supplies.
constexpr int kModulationWaveformEntry = TolvanePreset::numParameters - 1; // parameter 50 follows 3..20
// 18 floats make 72 bytes, which matches superSlider's offset of 72 in the old record.
constexpr int kOldParameterBytes = TolvaneOldProgram::numParameters * (int) sizeof(float);

/** Records 0..20 from the old table, 21..50 (the parameters the old generation did not have)
    with their defaults; the reserved records 51..79 are left alone. */
void takeSyncControls(SyncControl* dest, const SyncControl* old)
{
    takeOldSyncControls(dest, old, TolvaneOldProgram::numReadSyncControls, TolvaneParam::count);
}

template <class Record>
void clearAgitation(Record& r)
{
    clearAgitationValues(r.agitationAmplitude1, r.agitationSpeed1, r.agitation, r.agitationAmplitudes234,
                         r.agitationSpeeds234);
    for (auto& s : r.selectors)
        s = 0.0f;
}
} // namespace

void convertOldProgram(TolvaneProgram& program, const TolvaneOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight)
{
    // Only the first 18 entries are copied; the entry after them has no old counterpart and is
    // zeroed next.
    std::memcpy(program.parameters, old.parameters, (size_t) kOldParameterBytes);
    program.parameters[kModulationWaveformEntry] = 0.0f;
    program.superSlider = old.superSlider;
    program.interSpeed = old.interSpeed;
    program.loadSpeed = old.loadSpeed;
    std::memcpy(program.superStates, old.superStates, sizeof(program.superStates));
    takeSyncControls(program.syncControls, old.syncControls);
    clearAgitation(program);

    // Old presets are indexed with the current preset count, so both counts must be 16.
    for (int k = 0; k < TolvaneProgram::numPresets; ++k)
    {
        auto& preset = program.presets[k];
        const auto& oldPreset = old.presets[k];
        preset.state = oldPreset.state;
        std::memcpy(preset.parameters, oldPreset.parameters, (size_t) kOldParameterBytes);
        preset.parameters[kModulationWaveformEntry] = 0.0f;
        preset.interSpeed = oldPreset.interSpeed;
        takeSyncControls(preset.syncControls, oldPreset.syncControls);
        clearAgitation(preset);
    }

    // The stored size is the one passed in, not anything from the old record, which has no size
    // field.
    program.editorWidth = editorWidth;
    program.editorHeight = editorHeight;
}

void ConvertAndSwapProgram(TolvaneProgram* program, const TolvaneOldProgram* stored, MyEditor* editor)
{
    // The size comes from the open editor, or 0 when there is none, so a converted program reopens
    // at the editor's requested size.
    const auto size = requestedEditorSize(editor);
    convertStoredOldProgram(program, stored, tolvaneOldProgramLayout(), &convertOldProgram, size.width, size.height);
}
