#include "VantrelOldProgram.h"

#include "VantrelParameters.h"
#include "VantrelRecordLayouts.h"

#include "editor/MyEditor.h"

#include <cstring>

namespace
{
/** Records 0..13 from the old table, 14..34 with their defaults; 35..63 are left alone. */
void takeSyncControls(SyncControl* dest, const SyncControl* old)
{
    std::memcpy(dest, old, VantrelOldProgram::numReadSyncControls * sizeof(SyncControl));
    for (int i = VantrelOldProgram::numReadSyncControls; i < VantrelParam::count; ++i)
        initSyncControl(dest[i]);
}

template <class Record>
void clearAgitation(Record& r)
{
    r.agitation1Ampl = 0.0f;
    r.agitation1Speed = 0.0f;
    r.agitation = 0.0f;
    for (int g = 0; g < 3; ++g)
    {
        r.agitationAmpl[g] = 0.0f;
        r.agitationSpeed[g] = 0.0f;
    }
    for (auto& s : r.selectors)
        s = 0.0f;
}
} // namespace

void convertOldProgram(VantrelProgram& program, const VantrelOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight)
{
    program.state = 1;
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
        preset.mix = oldPreset.values[10];
        preset.interSpeed = oldPreset.interSpeed;
        takeSyncControls(preset.syncControls, oldPreset.syncControls);
        clearAgitation(preset);
    }

    program.editorWidth = editorWidth;
    program.editorHeight = editorHeight;
}

void ConvertAndSwapProgram(VantrelProgram* program, const VantrelOldProgram* stored, MyEditor* editor)
{
    if (program == nullptr || stored == nullptr)
        return;

    // Turned to host order before anything is taken over, so the defaults of records 14..34 are
    // never swapped with the old records around them.
    VantrelOldProgram old = *stored;
    swapRecordToHost(vantrelOldProgramLayout(), &old);
    convertOldProgram(*program, old, editor != nullptr ? (int32_t) editor->getUIWidth() : 0,
                      editor != nullptr ? (int32_t) editor->getUIHeight() : 0);
}
