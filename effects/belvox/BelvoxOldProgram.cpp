/*
 * Turns a previous-generation Belvox program into the current record. Runs of floats that keep the
 * same order are copied by offset, and single fields are copied one by one. Tempo-sync records go
 * through the engine's helper, and what the old record lacked (agitation, selectors, reserved
 * space, padding) is zeroed. The same steps repeat for each of the sixteen presets.
 * ConvertAndSwapProgram is the entry for a stored record: it takes the editor's requested size and
 * hands the old layout and convertOldProgram to the engine's converter.
 */
#include "BelvoxOldProgram.h"

#include "BelvoxParameters.h"
#include "BelvoxRecordLayouts.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"
#include "engine/OldGenerationConversion.h"

#include <cstddef>
#include <cstring>

namespace
{
/** Records 0..16 from the old table, 17..35 (parameters the old generation did not have) at
    their defaults; 36..63 zero. */
void takeSyncControls(SyncControl* dest, const SyncControl* old)
{
    takeOldSyncControlsClearingReserved(dest, old, BelvoxOldProgram::numReadSyncControls, BelvoxParam::count,
                                        BelvoxPreset::numSyncControls);
}

/** `count` consecutive floats of one record into another. */
template <class To, class From>
void copyFloats(To& to, size_t toOffset, const From& from, size_t fromOffset, size_t count)
{
    // Offsets are in bytes; the copy relies on the fields being consecutive floats with no padding
    // between them, which the layout static_asserts pin down.
    std::memcpy(reinterpret_cast<char*>(&to) + toOffset, reinterpret_cast<const char*>(&from) + fromOffset,
                count * sizeof(float));
}

template <class Record>
void clearAgitation(Record& r)
{
    clearAgitationValues(r.agitation1Ampl, r.agitation1Speed, r.agitation, r.agitationAmpl, r.agitationSpeed);
    // The reserved blocks and selectors are zeroed as well, so a converted program agitates
    // nothing and its unused bytes compare equal.
    std::memset(r.reserved1, 0, sizeof(r.reserved1));
    std::memset(r.selectors, 0, sizeof(r.selectors));
    std::memset(r.reserved2, 0, sizeof(r.reserved2));
}
} // namespace

void convertOldProgram(BelvoxProgram& program, const BelvoxOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight)
{
    program.state = 1;
    // low .. stereo: twelve floats in the same order in both generations.
    copyFloats(program, offsetof(BelvoxProgram, low), old, offsetof(BelvoxOldProgram, low), 12);
    program.gain = old.gain;
    program.superSlider = old.superSlider;
    program.interSpeed = old.interSpeed;
    program.loadSpeed = old.loadSpeed;
    // The padding after LoadSpeed is zeroed so equal programs still compare equal byte for byte.
    std::memset(program.padding, 0, sizeof(program.padding));
    program.mix = old.mix;
    std::memcpy(program.superConfig, old.superConfig, sizeof(program.superConfig));
    takeSyncControls(program.syncControls, old.syncControls);
    clearAgitation(program);

    for (int k = 0; k < BelvoxProgram::numPresets; ++k)
    {
        auto& preset = program.presets[k];
        const auto& oldPreset = old.presets[k];
        // The preset state word is carried over unchanged, unlike the program's, which is forced
        // to 1.
        preset.state = oldPreset.state;
        // low .. gain: eleven floats in the same order in both generations.
        copyFloats(preset, offsetof(BelvoxPreset, low), oldPreset, offsetof(BelvoxOldProgram::Preset, low), 11);
        preset.mix = oldPreset.mix;
        preset.interSpeed = oldPreset.interSpeed;
        takeSyncControls(preset.syncControls, oldPreset.syncControls);
        clearAgitation(preset);
    }

    program.uiWidth = editorWidth;
    program.uiHeight = editorHeight;
}

void ConvertAndSwapProgram(BelvoxProgram* program, const BelvoxOldProgram* stored, MyEditor* editor)
{
    // The size comes from the open editor's request, or 0 by 0 without one, and is stored in the
    // converted program.
    const auto size = requestedEditorSize(editor);
    convertStoredOldProgram(program, stored, belvoxOldProgramLayout(), &convertOldProgram, size.width, size.height);
}
