#pragma once

#include "TolvaneProgram.h"

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class MyEditor;

/**
    The Tolvane program record of the previous generation, 6316 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; ConvertAndSwapProgram turns it into a TolvaneProgram.
*/
struct TolvaneOldProgram
{
    static constexpr int numParameters = 18; ///< parameters 3 (Transpose 1) to 20 (Pitch Detector)
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 21; ///< records 0..20 are carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 368 bytes. */
    struct Preset
    {
        int32_t state;
        float parameters[numParameters];
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float parameters[numParameters];
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t unused0[3];
    int32_t superStates[TolvaneProgram::numSuperStates];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char unused1[24];
};

/**
    Fills `program` from `old`, already turned to host order: the parameter values, SuperSlider,
    InterSpeed, LoadSpeed, the slots, the tempo-sync records 0..20 and the 16 presets. Records
    21..50 take their defaults, Modulation Waveform and every agitation value become 0, and the
    editor size becomes the one given (the open editor's request, 0 without an editor). The state
    word, the name and the reserved fields of `program` keep what they held. The result is
    unchecked: the caller validates it before using it.
*/
void convertOldProgram(TolvaneProgram& program, const TolvaneOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight);

/** convertOldProgram from a record as the previous generation stored it (big-endian), with the
    size `editor` asks for. */
void ConvertAndSwapProgram(TolvaneProgram* program, const TolvaneOldProgram* old, MyEditor* editor);

static_assert(sizeof(TolvaneOldProgram::Preset) == 368, "old preset record size");
static_assert(sizeof(TolvaneOldProgram) == 6316, "old program record size");
static_assert(std::is_trivially_copyable<TolvaneOldProgram>::value, "read as bytes");
static_assert(offsetof(TolvaneOldProgram::Preset, interSpeed) == 76, "old preset layout");
static_assert(offsetof(TolvaneOldProgram::Preset, syncControls) == 80, "old preset layout");
static_assert(offsetof(TolvaneOldProgram, superSlider) == 72, "old program layout");
static_assert(offsetof(TolvaneOldProgram, interSpeed) == 76, "old program layout");
static_assert(offsetof(TolvaneOldProgram, loadSpeed) == 80, "old program layout");
static_assert(offsetof(TolvaneOldProgram, superStates) == 84, "old program layout");
static_assert(offsetof(TolvaneOldProgram, syncControls) == 116, "old program layout");
static_assert(offsetof(TolvaneOldProgram, presets) == 404, "old program layout");
static_assert(offsetof(TolvaneOldProgram, unused1) == 6292, "old program layout");
