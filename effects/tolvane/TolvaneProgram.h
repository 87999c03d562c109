#pragma once

#include "TolvanePreset.h"

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/**
    One Tolvane program: the current parameter values, the super-slider slots, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 21288 bytes whose layout
    is part of the saved state (big-endian in a state chunk; TolvaneState converts it).

    Every parameter write updates the current program's field, so saving needs no copy step.
*/
struct TolvaneProgram
{
    static constexpr int numParameters = TolvanePreset::numParameters;
    static constexpr int numSelectors = TolvanePreset::numSelectors;
    static constexpr int numSyncControls = TolvanePreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0 values, Periodic Phase 0.5, Stereo 1.0, InterSpeed 1/15, slots 0..7,
        the nine tempo-sync capable parameters able (mode off), name "Init Tolvane", no editor size.
        The presets are zero-filled; the processor fills them from the factory rows. */
    TolvaneProgram();

    /** Byte order of the saved record, in place, from its layout (TolvaneRecordLayouts.h).
        SwapToBig always swaps; SwapToHost swaps only a record whose stored editor width is not
        1..9999. */
    void SwapToHost();
    void SwapToBig();

    int32_t state;
    /** Parameters 3 (Transpose 1) to 20 (Pitch Detector), then Modulation Waveform (50), normalised:
        the same 19 entries, at the same place, as TolvanePreset::parameters. */
    float parameters[numParameters];
    float superSlider; ///< parameter 1
    float interSpeed;  ///< parameter 2
    uint8_t loadSpeed; ///< parameter 23: 0 or 1
    uint8_t reserved0[3];
    float agitationAmplitude1;       ///< parameter 24
    float agitationSpeed1;           ///< parameter 25
    float agitation;                 ///< parameter 26
    float agitationAmplitudes234[3]; ///< parameters 44 to 46
    float agitationSpeeds234[3];     ///< parameters 47 to 49
    float reserved1[9];
    /** Agitation selectors 27 to 43. */
    float selectors[numSelectors];
    float reserved2[16];
    /** Preset number 0..15 of each super-slider slot, -1 for an empty slot. */
    int32_t superStates[numSuperStates];
    /** One per parameter index; 0 to 50 in use, 51 to 79 reserved. */
    SyncControl syncControls[numSyncControls];
    TolvanePreset presets[numPresets];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t editorWidth;  ///< unscaled editor size, 0 when none is stored
    int32_t editorHeight;
};

static_assert(sizeof(TolvaneProgram) == 21288, "TolvaneProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<TolvaneProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(TolvaneProgram, parameters) == 4, "saved state layout");
static_assert(offsetof(TolvaneProgram, parameters) + 18 * sizeof(float) == 76, "Modulation Waveform at 76");
static_assert(offsetof(TolvaneProgram, superSlider) == 80, "saved state layout");
static_assert(offsetof(TolvaneProgram, interSpeed) == 84, "saved state layout");
static_assert(offsetof(TolvaneProgram, loadSpeed) == 88, "saved state layout");
static_assert(offsetof(TolvaneProgram, agitationAmplitude1) == 92, "saved state layout");
static_assert(offsetof(TolvaneProgram, agitationAmplitudes234) == 104, "saved state layout");
static_assert(offsetof(TolvaneProgram, agitationSpeeds234) == 116, "saved state layout");
static_assert(offsetof(TolvaneProgram, reserved1) == 128, "saved state layout");
static_assert(offsetof(TolvaneProgram, selectors) == 164, "saved state layout");
static_assert(offsetof(TolvaneProgram, reserved2) == 232, "saved state layout");
static_assert(offsetof(TolvaneProgram, superStates) == 296, "saved state layout");
static_assert(offsetof(TolvaneProgram, syncControls) == 328, "saved state layout");
static_assert(offsetof(TolvaneProgram, presets) == 1288, "saved state layout");
static_assert(offsetof(TolvaneProgram, name) == 21256, "saved state layout");
static_assert(offsetof(TolvaneProgram, editorWidth) == 21280, "saved state layout");
static_assert(offsetof(TolvaneProgram, editorHeight) == 21284, "saved state layout");
