#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Tolvane's records as data for the engine's program holder (EffectRecords.h): layouts, value
    list, codes, new records, the previous generation. The value list: parameters 3..20, 50, 24,
    44, 45, 46, 25, 47, 48, 49, 26, then the selectors 27..43 (which switch rather than
    interpolate). SuperSlider, InterSpeed and LoadSpeed are kept in the program outside the list.
    Slots 14 and 15 hold random presets; Transpose and Transpose Difference are derived from
    Transpose 1 and 2. The whole-state reader takes only the build's own code. */
const EffectRecords& tolvaneRecords();

/**
    One Tolvane preset: the values a recall interpolates to. A plain record of 1248 bytes whose
    layout is part of the saved state (big-endian in a state chunk, host order in the preset text
    of the clipboard); it has no constructor, the engine fills it from a factory row
    (TolvaneFactoryPresets).
*/
struct TolvanePreset
{
    /** Entries of `parameters`: parameters 3 (Transpose 1) to 20 (Pitch Detector), then 50. */
    static constexpr int numParameters = 19;
    static constexpr int numSelectors = 17;
    static constexpr int numSyncControls = 80;

    int32_t state;
    /** Parameters 3 to 20 and Modulation Waveform (50), normalised. */
    float parameters[numParameters];
    float agitationAmplitude1; ///< parameter 24
    float agitationSpeed1;     ///< parameter 25
    float agitation;           ///< parameter 26
    float interSpeed;          ///< parameter 2
    float agitationAmplitudes234[3]; ///< parameters 44 to 46
    float agitationSpeeds234[3];     ///< parameters 47 to 49
    float reserved1[9];
    /** Agitation selectors 27 to 43 (selector i belongs to parameter i - 24). */
    float selectors[numSelectors];
    float reserved2[16];
    /** One per parameter index; 0 to 50 in use, 51 to 79 reserved. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(TolvanePreset) == 1248, "TolvanePreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<TolvanePreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(TolvanePreset, parameters) == 4, "saved state layout");
static_assert(offsetof(TolvanePreset, agitationAmplitude1) == 80, "saved state layout");
static_assert(offsetof(TolvanePreset, interSpeed) == 92, "saved state layout");
static_assert(offsetof(TolvanePreset, agitationAmplitudes234) == 96, "saved state layout");
static_assert(offsetof(TolvanePreset, agitationSpeeds234) == 108, "saved state layout");
static_assert(offsetof(TolvanePreset, reserved1) == 120, "saved state layout");
static_assert(offsetof(TolvanePreset, selectors) == 156, "saved state layout");
static_assert(offsetof(TolvanePreset, reserved2) == 224, "saved state layout");
static_assert(offsetof(TolvanePreset, syncControls) == 288, "saved state layout");

/**
    One Tolvane program: the current parameter values, the super-slider slots, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 21288 bytes whose layout
    is part of the saved state (big-endian in a state chunk).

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
        the nine tempo-sync capable parameters able (mode off), name "Init Tolvane", no editor size
        (initProgramRecord). The presets are zero-filled; the processor fills them from the factory
        rows. */
    TolvaneProgram() { initProgramRecord(tolvaneRecords(), this); }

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

/**
    The Tolvane program record of the previous generation, 6316 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; the engine converts it into a TolvaneProgram from tolvaneRecords().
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
