/*
 * Converts a previous-generation program record into a VantrelProgram. ConvertAndSwapProgram gets
 * the editor's requested size and hands the stored record, the old layout and convertOldProgram to
 * the engine's convertStoredOldProgram. convertOldProgram then copies the program fields and each
 * of the 16 presets, and carries over the first 14 sync records.
 */
#include "VantrelOldProgram.h"

#include "VantrelParameters.h"
#include "VantrelRecordLayouts.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"
#include "engine/OldGenerationConversion.h"

#include <cstring>

namespace
{
/** Records 0..13 from the old table, 14..34 with their defaults; 35..63 are left alone. */
void takeSyncControls(SyncControl* dest, const SyncControl* old)
{
    takeOldSyncControls(dest, old, VantrelOldProgram::numReadSyncControls, VantrelParam::count);
}

template <class Record>
void clearAgitation(Record& r)
{
    // Works on both VantrelProgram and VantrelPreset, since both name their agitation fields and
    // selectors alike.
    clearAgitationValues(r.agitation1Ampl, r.agitation1Speed, r.agitation, r.agitationAmpl, r.agitationSpeed);
    for (auto& s : r.selectors)
        s = 0.0f;
}
} // namespace

void convertOldProgram(VantrelProgram& program, const VantrelOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight)
{
    program.state = 1;
    // The copy is sized by program.sound, so only old values[0..8] go there; values[9..11] are
    // placed one by one below.
    std::memcpy(program.sound, old.values, sizeof(program.sound));
    program.gain = old.values[9];
    program.superSlider = old.values[10];
    program.interSpeed = old.values[11];
    program.loadSpeed = old.loadSpeed;
    program.mix = old.mix;
    std::memcpy(program.superStates, old.superStates, sizeof(program.superStates));
    takeSyncControls(program.syncControls, old.syncControls);
    clearAgitation(program);

    for (int k = 0; k < VantrelProgram::numPresets; ++k)
    {
        auto& preset = program.presets[k];
        const auto& oldPreset = old.presets[k];
        preset.state = oldPreset.state;
        std::memcpy(preset.sound, oldPreset.values, sizeof(preset.sound));
        preset.gain = oldPreset.values[9];
        // In an old preset values[10] is Mix, whereas in the old program values[10] is
        // SuperSlider; the two records lay out their tails differently.
        preset.mix = oldPreset.values[10];
        preset.interSpeed = oldPreset.interSpeed;
        takeSyncControls(preset.syncControls, oldPreset.syncControls);
        clearAgitation(preset);
    }

    // Set last, from the size passed in, so nothing copied from the old record overrides it.
    program.editorWidth = editorWidth;
    program.editorHeight = editorHeight;
}

void ConvertAndSwapProgram(VantrelProgram* program, const VantrelOldProgram* stored, MyEditor* editor)
{
    const auto size = requestedEditorSize(editor);
    convertStoredOldProgram(program, stored, vantrelOldProgramLayout(), &convertOldProgram, size.width, size.height);
}
