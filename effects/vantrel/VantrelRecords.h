#pragma once

#include "engine/EffectRecords.h"
#include "engine/OldGenerationProgram.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Vantrel's records as data for the engine's program holder (EffectRecords.h): layouts, value
    list, codes, new records, the previous generation. The value list, in the order a program's
    values are applied: parameters 5..13, 4, 3, 15, 29..31, 16, 32..34, 17, then the selectors
    18..28 (which switch rather than glide); SuperSlider, InterSpeed and LoadSpeed are kept in the
    program outside it. Slots 14 and 15 hold random presets. */
const EffectRecords& vantrelRecords();

/**
    One Vantrel preset: the values a recall glides to. A plain record of 1004 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); the engine fills it from a factory row (VantrelFactoryPresets).
*/
struct VantrelPreset
{
    /** Entries of `sound`: parameters 5 to 13 in index order. */
    static constexpr int numSoundValues = 9;
    static constexpr int numSelectors = 11;
    static constexpr int numSyncControls = 64;

    int32_t state;
    /** Amplitude Variation, Vantrel Variation, Following Time, Circle Amplitude, Circle Frequency,
        X pos, Y pos, Separation, Phase (parameters 5..13), normalised. */
    float sound[numSoundValues];
    float gain;        ///< parameter 4
    float mix;         ///< parameter 3
    float interSpeed;  ///< parameter 2
    float agitation1Ampl;     ///< parameter 15
    float agitation1Speed;    ///< parameter 16
    float agitation;          ///< parameter 17
    float agitationAmpl[3];   ///< parameters 29 to 31
    float agitationSpeed[3];  ///< parameters 32 to 34
    float reserved1[10];
    /** Agitation selectors 18 to 28. */
    float selectors[numSelectors];
    float reserved2[16];
    /** One per parameter index; 0 to 34 in use, 35 to 63 reserved. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(VantrelPreset) == 1004, "VantrelPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<VantrelPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(VantrelPreset, sound) == 4, "saved state layout");
static_assert(offsetof(VantrelPreset, gain) == 40, "saved state layout");
static_assert(offsetof(VantrelPreset, mix) == 44, "saved state layout");
static_assert(offsetof(VantrelPreset, interSpeed) == 48, "saved state layout");
static_assert(offsetof(VantrelPreset, agitation1Ampl) == 52, "saved state layout");
static_assert(offsetof(VantrelPreset, agitationAmpl) == 64, "saved state layout");
static_assert(offsetof(VantrelPreset, agitationSpeed) == 76, "saved state layout");
static_assert(offsetof(VantrelPreset, reserved1) == 88, "saved state layout");
static_assert(offsetof(VantrelPreset, selectors) == 128, "saved state layout");
static_assert(offsetof(VantrelPreset, reserved2) == 172, "saved state layout");
static_assert(offsetof(VantrelPreset, syncControls) == 236, "saved state layout");

/**
    One Vantrel program: the current parameter values, the super-slider cells, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 17140 bytes whose layout
    is part of the saved state (big-endian in a state chunk).

    Every parameter write updates the current program's field, so saving needs no copy step.
*/
struct VantrelProgram
{
    static constexpr int numSoundValues = VantrelPreset::numSoundValues;
    static constexpr int numSelectors = VantrelPreset::numSelectors;
    static constexpr int numSyncControls = VantrelPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0, Separation and Phase 0.5, Mix 1, InterSpeed 1/15, cells 0..7, the
        seven tempo-sync capable parameters able (mode off), name "Init VantrelStereo", no editor
        size (initProgramRecord). The presets are zero-filled; the processor fills them from the
        factory rows. */
    VantrelProgram() { initProgramRecord(vantrelRecords(), this); }

    int32_t state;
    /** Parameters 5..13, at the same place as VantrelPreset::sound. */
    float sound[numSoundValues];
    float gain;        ///< parameter 4
    float superSlider; ///< parameter 1
    float interSpeed;  ///< parameter 2
    uint8_t loadSpeed; ///< parameter 14: 0 or 1
    uint8_t reserved0[3];
    float mix;               ///< parameter 3
    float agitation1Ampl;    ///< parameter 15
    float agitation1Speed;   ///< parameter 16
    float agitation;         ///< parameter 17
    float agitationAmpl[3];  ///< parameters 29 to 31
    float agitationSpeed[3]; ///< parameters 32 to 34
    float reserved1[10];
    /** Agitation selectors 18 to 28. */
    float selectors[numSelectors];
    float reserved2[16];
    /** Preset number 0..15 of each super-slider cell, -1 for an empty cell. */
    int32_t superStates[numSuperStates];
    SyncControl syncControls[numSyncControls];
    VantrelPreset presets[numPresets];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t editorWidth; ///< unscaled editor size, 0 when none is stored
    int32_t editorHeight;
};

static_assert(sizeof(VantrelProgram) == 17140, "VantrelProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<VantrelProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(VantrelProgram, sound) == 4, "saved state layout");
static_assert(offsetof(VantrelProgram, gain) == 40, "saved state layout");
static_assert(offsetof(VantrelProgram, superSlider) == 44, "saved state layout");
static_assert(offsetof(VantrelProgram, loadSpeed) == 52, "saved state layout");
static_assert(offsetof(VantrelProgram, mix) == 56, "saved state layout");
static_assert(offsetof(VantrelProgram, agitationAmpl) == 72, "saved state layout");
static_assert(offsetof(VantrelProgram, reserved1) == 96, "saved state layout");
static_assert(offsetof(VantrelProgram, selectors) == 136, "saved state layout");
static_assert(offsetof(VantrelProgram, reserved2) == 180, "saved state layout");
static_assert(offsetof(VantrelProgram, superStates) == 244, "saved state layout");
static_assert(offsetof(VantrelProgram, syncControls) == 276, "saved state layout");
static_assert(offsetof(VantrelProgram, presets) == 1044, "saved state layout");
static_assert(offsetof(VantrelProgram, name) == 17108, "saved state layout");
static_assert(offsetof(VantrelProgram, editorWidth) == 17132, "saved state layout");
static_assert(offsetof(VantrelProgram, editorHeight) == 17136, "saved state layout");

/** The Vantrel program record of the previous generation (5840 bytes, big-endian); the engine
    converts it into a VantrelProgram from vantrelRecords(). */
using VantrelOldProgram = OldGenerationProgram;
