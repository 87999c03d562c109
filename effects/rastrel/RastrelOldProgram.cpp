/*
 * Converts a program record of the previous generation into a RastrelProgram. The flat array of 18
 * comb values is spread over the named fields, and the tempo-sync table is partly carried over.
 * Agitation values, selectors and reserved areas are zeroed. The same is done for each of the 16
 * presets. ConvertAndSwapProgram passes convertOldProgram, the old layout and the requested editor
 * size to convertStoredOldProgram, which does the byte-order handling.
 */
#include "RastrelOldProgram.h"

#include "RastrelParameters.h"
#include "RastrelRecordLayouts.h"

#include "editor/MyEditor.h"
#include "editor/MyRestoredEditorSize.h"
#include "engine/OldGenerationConversion.h"

#include <cstring>

namespace
{
/** The 18 comb values, in the order both generations keep them (parameters 5..22). */
template <class Record>
void takeCombValues(Record& r, const float* v)
{
    // With n = 5, the mapping is: v[0] master frequency, v[1..5] frequencies, v[6] master
    // resonance, v[7..11] resonances, v[12] master low-pass, v[13..17] low-pass values.
    constexpr int n = RastrelProgram::numCombs;
    r.masterFrequency = v[0];
    r.masterResonance = v[1 + n];
    r.masterLowPass = v[2 + 2 * n];
    for (int k = 0; k < n; ++k)
    {
        r.frequency[k] = v[1 + k];
        r.resonance[k] = v[2 + n + k];
        r.lowPass[k] = v[3 + 2 * n + k];
    }
}

/** Entries 0..22 from the old table, 23..52 the defaults, 53..83 zero. */
void takeSyncControls(SyncControl* dest, const SyncControl* old)
{
    takeOldSyncControlsClearingReserved(dest, old, RastrelOldProgram::numReadSyncControls, RastrelParam::count,
                                        RastrelProgram::numSyncControls);
}

/** Agitation values, selectors and reserved areas of a program or preset to 0. */
template <class Record>
void clearAgitation(Record& r)
{
    clearAgitationValues(r.agitation1Ampl, r.agitation1Speed, r.agitation, r.agitationAmpl, r.agitationSpeed);
    r.masterFrequencyAgit = 0.0f;
    r.masterResonanceAgit = 0.0f;
    r.masterLowPassAgit = 0.0f;
    r.mixAgit = 0.0f;
    r.gainAgit = 0.0f;
    for (int k = 0; k < RastrelProgram::numCombs; ++k)
    {
        r.frequencyAgit[k] = 0.0f;
        r.resonanceAgit[k] = 0.0f;
        r.lowPassAgit[k] = 0.0f;
    }
    std::memset(r.reserved1, 0, sizeof(r.reserved1));
    std::memset(r.reserved2, 0, sizeof(r.reserved2));
}
} // namespace

void convertOldProgram(RastrelProgram& program, const RastrelOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight)
{
    program.state = 1;
    takeCombValues(program, old.combValues);
    program.gain = old.gain;
    program.superSlider = old.superSlider;
    program.interSpeed = old.interSpeed;
    program.loadSpeed = old.loadSpeed;
    // The old padding is not copied, so the new record's padding bytes are set explicitly.
    std::memset(program.padding, 0, sizeof(program.padding));
    program.mix = old.mix;
    std::memcpy(program.superConfig, old.superConfig, sizeof(program.superConfig));
    takeSyncControls(program.syncControls, old.syncControls);
    clearAgitation(program);

    // Presets take their state word unchanged from the old preset, unlike the program, whose state
    // is forced to 1. SuperSlider, LoadSpeed and the super cells are program-only, so they are not
    // touched here.
    for (int k = 0; k < RastrelProgram::numPresets; ++k)
    {
        auto& preset = program.presets[k];
        const auto& oldPreset = old.presets[k];
        preset.state = oldPreset.state;
        takeCombValues(preset, oldPreset.combValues);
        preset.gain = oldPreset.gain;
        preset.mix = oldPreset.mix;
        preset.interSpeed = oldPreset.interSpeed;
        takeSyncControls(preset.syncControls, oldPreset.syncControls);
        clearAgitation(preset);
    }

    // The stored editor size always comes from the caller, never from the old record.
    program.uiWidth = editorWidth;
    program.uiHeight = editorHeight;
}

void ConvertAndSwapProgram(RastrelProgram* program, const RastrelOldProgram* stored, MyEditor* editor)
{
    const auto size = requestedEditorSize(editor);
    convertStoredOldProgram(program, stored, rastrelOldProgramLayout(), &convertOldProgram, size.width, size.height);
}
