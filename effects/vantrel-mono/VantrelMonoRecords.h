#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Vantrel mono's records as data for the engine's program holder (EffectRecords.h): layouts,
    value list, codes, new records, the previous generation. The value list, in the order a
    program's values are applied: parameters 5..11, 4, 3, 13, 25..27, 14, 28..30, 15, then the
    selectors 16..24 (which switch rather than glide); SuperSlider, InterSpeed and LoadSpeed are
    kept in the program outside it. Slots 14 and 15 hold random presets. */
const EffectRecords& vantrelMonoRecords();

/**
    One Vantrel mono preset: the values a recall glides to. A plain record of 988 bytes whose
    layout is part of the saved state (big-endian in a state chunk, host order in the preset text
    of the clipboard); the engine fills it from a factory row (Vantrel's rows).
*/
struct VantrelMonoPreset
{
    /** Entries of `sound`: parameters 5 to 11 in index order. */
    static constexpr int numSoundValues = 7;
    static constexpr int numSelectors = 9;
    static constexpr int numSyncControls = 64;

    int32_t state;
    /** Amplitude Variation, Vantrel Variation, Following Time, Circle Amplitude, Circle Frequency,
        X pos, Y pos (parameters 5..11), normalised. */
    float sound[numSoundValues];
    float gain;              ///< parameter 4
    float mix;               ///< parameter 3
    float interSpeed;        ///< parameter 2
    float agitation1Ampl;    ///< parameter 13
    float agitation1Speed;   ///< parameter 14
    float agitation;         ///< parameter 15
    float agitationAmpl[3];  ///< parameters 25 to 27
    float agitationSpeed[3]; ///< parameters 28 to 30
    float reserved1[10];
    /** Agitation selectors 16 to 24. */
    float selectors[numSelectors];
    float reserved2[16];
    /** One per parameter index; 0 to 30 in use, 31 to 63 reserved. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(VantrelMonoPreset) == 988, "VantrelMonoPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<VantrelMonoPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(VantrelMonoPreset, sound) == 4, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, gain) == 32, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, mix) == 36, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, interSpeed) == 40, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, agitation1Ampl) == 44, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, agitation1Speed) == 48, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, agitation) == 52, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, agitationAmpl) == 56, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, agitationSpeed) == 68, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, reserved1) == 80, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, selectors) == 120, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, reserved2) == 156, "saved state layout");
static_assert(offsetof(VantrelMonoPreset, syncControls) == 220, "saved state layout");

/**
    One Vantrel mono program: the current parameter values, the super-slider cells, 16 presets,
    one SyncControl per parameter, a name and the editor size. A plain record of 16868 bytes whose
    layout is part of the saved state (big-endian in a state chunk); unlike its stereo sibling's,
    the presets come before the sync table.

    Every parameter write updates the current program's field, so saving needs no copy step.
*/
struct VantrelMonoProgram
{
    static constexpr int numSoundValues = VantrelMonoPreset::numSoundValues;
    static constexpr int numSelectors = VantrelMonoPreset::numSelectors;
    static constexpr int numSyncControls = VantrelMonoPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0, Mix 1, InterSpeed 1/15, cells 0..7, the seven tempo-sync capable
        parameters able (mode off), name "Init Vantrel", no editor size (initProgramRecord). The
        presets are zero-filled; the processor fills them from the factory rows. */
    VantrelMonoProgram() { initProgramRecord(vantrelMonoRecords(), this); }

    int32_t state;
    /** Parameters 5..11, at the same place as VantrelMonoPreset::sound. */
    float sound[numSoundValues];
    float gain;        ///< parameter 4
    float superSlider; ///< parameter 1
    float interSpeed;  ///< parameter 2
    uint8_t loadSpeed; ///< parameter 12: 0 or 1
    uint8_t reserved0[3];
    float mix;               ///< parameter 3
    float agitation1Ampl;    ///< parameter 13
    float agitation1Speed;   ///< parameter 14
    float agitation;         ///< parameter 15
    float agitationAmpl[3];  ///< parameters 25 to 27
    float agitationSpeed[3]; ///< parameters 28 to 30
    float reserved1[10];
    /** Agitation selectors 16 to 24. */
    float selectors[numSelectors];
    float reserved2[16];
    /** Preset number 0..15 of each super-slider cell, -1 for an empty cell. */
    int32_t superStates[numSuperStates];
    VantrelMonoPreset presets[numPresets];
    SyncControl syncControls[numSyncControls];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t editorWidth; ///< unscaled editor size, 0 when none is stored
    int32_t editorHeight;
};

static_assert(sizeof(VantrelMonoProgram) == 16868, "VantrelMonoProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<VantrelMonoProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(VantrelMonoProgram, sound) == 4, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, gain) == 32, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, superSlider) == 36, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, interSpeed) == 40, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, loadSpeed) == 44, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, mix) == 48, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, agitation1Ampl) == 52, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, agitation1Speed) == 56, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, agitation) == 60, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, agitationAmpl) == 64, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, agitationSpeed) == 76, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, reserved1) == 88, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, selectors) == 128, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, reserved2) == 164, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, superStates) == 228, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, presets) == 260, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, syncControls) == 16068, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, name) == 16836, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, editorWidth) == 16860, "saved state layout");
static_assert(offsetof(VantrelMonoProgram, editorHeight) == 16864, "saved state layout");

/**
    The Vantrel mono program record of the previous generation, 5704 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone. Only
    read, never written; the engine converts it into a VantrelMonoProgram from
    vantrelMonoRecords().
*/
struct VantrelMonoOldProgram
{
    static constexpr int numSoundValues = 7;
    static constexpr int numSyncControls = 12; ///< parameters 0..11, all carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 332 bytes. */
    struct Preset
    {
        int32_t state;
        float sound[numSoundValues];
        float unused0;
        float mix;
        float interSpeed;
        SyncControl syncControls[numSyncControls];
        SyncControl unusedSync[numSyncControls];
    };

    /** Parameters 5..11 in index order. */
    float sound[numSoundValues];
    float unused0;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t unused1[3];
    float mix;
    int32_t superStates[VantrelMonoProgram::numSuperStates];
    Preset presets[numPresets];
    SyncControl syncControls[numSyncControls];
    char unused2[168];
};

static_assert(sizeof(VantrelMonoOldProgram::Preset) == 332, "old preset record size");
static_assert(sizeof(VantrelMonoOldProgram) == 5704, "old program record size");
static_assert(std::is_trivially_copyable<VantrelMonoOldProgram>::value, "read as bytes");
static_assert(offsetof(VantrelMonoOldProgram::Preset, mix) == 36, "old preset layout");
static_assert(offsetof(VantrelMonoOldProgram::Preset, syncControls) == 44, "old preset layout");
static_assert(offsetof(VantrelMonoOldProgram::Preset, unusedSync) == 188, "old preset layout");
static_assert(offsetof(VantrelMonoOldProgram, superSlider) == 32, "old program layout");
static_assert(offsetof(VantrelMonoOldProgram, loadSpeed) == 40, "old program layout");
static_assert(offsetof(VantrelMonoOldProgram, mix) == 44, "old program layout");
static_assert(offsetof(VantrelMonoOldProgram, superStates) == 48, "old program layout");
static_assert(offsetof(VantrelMonoOldProgram, presets) == 80, "old program layout");
static_assert(offsetof(VantrelMonoOldProgram, syncControls) == 5392, "old program layout");
static_assert(offsetof(VantrelMonoOldProgram, unused2) == 5536, "old program layout");
