#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Kaleida's records as data for the engine's program holder (EffectRecords.h): layouts, value
    list, codes, new records, the previous generation. The value list, in the order a program's
    values are applied: parameters 5..13, 4, 3, 15, 30..32, 16, 33..35, 17, then the selectors
    18..28 (which switch rather than glide); SuperSlider, InterSpeed, LoadSpeed and Kaleidle Pause
    are kept in the program outside it. Slots 14 and 15 hold random presets. */
const EffectRecords& kaleidaRecords();

/** Stored distances a program record may hold: -1 (none) or a whole number of samples behind
    the write head within the 131072-sample history. */
constexpr int32_t kKaleidaNoDistance = -1;
constexpr int32_t kKaleidaLargestDistance = 131071;

/**
    One Kaleida preset: the values a recall glides to. A plain record of 956 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); the engine fills it from a factory row (KaleidaFactoryPresets).
*/
struct KaleidaPreset
{
    /** Entries of `sound`: parameters 5 to 13 in index order. */
    static constexpr int numSoundValues = 9;
    static constexpr int numSelectors = 11;
    static constexpr int numSyncControls = 64;

    int32_t state;
    /** Fragment, Envelope, Delay, Initial Pitch, Final Pitch, Random Pitch, Feedback, Density,
        Stereo (parameters 5..13), normalised. */
    float sound[numSoundValues];
    float gain;              ///< parameter 4
    float mix;               ///< parameter 3
    float interSpeed;        ///< parameter 2
    float agitation1Ampl;    ///< parameter 15
    float agitation1Speed;   ///< parameter 16
    float agitation;         ///< parameter 17
    float agitationAmpl[3];  ///< parameters 30 to 32
    float agitationSpeed[3]; ///< parameters 33 to 35
    float reserved1[4];
    /** Agitation selectors 18 to 28. */
    float selectors[numSelectors];
    float reserved2[10];
    /** One per parameter index; 0 to 35 in use, 36 to 63 reserved. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(KaleidaPreset) == 956, "KaleidaPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<KaleidaPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(KaleidaPreset, sound) == 4, "saved state layout");
static_assert(offsetof(KaleidaPreset, gain) == 40, "saved state layout");
static_assert(offsetof(KaleidaPreset, mix) == 44, "saved state layout");
static_assert(offsetof(KaleidaPreset, interSpeed) == 48, "saved state layout");
static_assert(offsetof(KaleidaPreset, agitation1Ampl) == 52, "saved state layout");
static_assert(offsetof(KaleidaPreset, agitation) == 60, "saved state layout");
static_assert(offsetof(KaleidaPreset, agitationAmpl) == 64, "saved state layout");
static_assert(offsetof(KaleidaPreset, agitationSpeed) == 76, "saved state layout");
static_assert(offsetof(KaleidaPreset, reserved1) == 88, "saved state layout");
static_assert(offsetof(KaleidaPreset, selectors) == 104, "saved state layout");
static_assert(offsetof(KaleidaPreset, reserved2) == 148, "saved state layout");
static_assert(offsetof(KaleidaPreset, syncControls) == 188, "saved state layout");

/**
    One Kaleida program: the current parameter values, where each voice pair was reading, the
    super-slider cells, one SyncControl per parameter, 16 presets, a name and the editor size. A
    plain record of 16336 bytes whose layout is part of the saved state (big-endian in a state
    chunk).

    Every parameter write updates the current program's field, so saving needs no copy step; the
    stored distances are written from the voices when a state is saved.
*/
struct KaleidaProgram
{
    static constexpr int numSoundValues = KaleidaPreset::numSoundValues;
    static constexpr int numSelectors = KaleidaPreset::numSelectors;
    static constexpr int numSyncControls = KaleidaPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0, Mix 1, InterSpeed 1/15, no stored distances, cells 0..7, the five
        tempo-sync capable parameters able (mode off), name "Init KaleidaStereo", no editor size
        (initProgramRecord). The presets are zero-filled; the processor fills them from the
        factory rows. */
    KaleidaProgram()
    {
        initProgramRecord(kaleidaRecords(), this);
        distances[0] = distances[1] = (float) kKaleidaNoDistance;
    }

    int32_t state;
    /** Parameters 5..13, at the same place as KaleidaPreset::sound. */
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
    float pause;             ///< parameter 29
    float agitationAmpl[3];  ///< parameters 30 to 32
    float agitationSpeed[3]; ///< parameters 33 to 35
    float reserved1[4];
    /** Agitation selectors 18 to 28. */
    float selectors[numSelectors];
    /** Samples behind the write head where pair 1 (A, B) and pair 2 (C, D) were reading when the
        state was saved; -1 for none. Selecting the program restarts the pairs there. */
    float distances[2];
    float reserved2[10];
    /** Preset number 0..15 of each super-slider cell, -1 for an empty cell. */
    int32_t superStates[numSuperStates];
    SyncControl syncControls[numSyncControls];
    KaleidaPreset presets[numPresets];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t editorWidth; ///< unscaled editor size, 0 when none is stored
    int32_t editorHeight;
};

static_assert(sizeof(KaleidaProgram) == 16336, "KaleidaProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<KaleidaProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(KaleidaProgram, sound) == 4, "saved state layout");
static_assert(offsetof(KaleidaProgram, gain) == 40, "saved state layout");
static_assert(offsetof(KaleidaProgram, superSlider) == 44, "saved state layout");
static_assert(offsetof(KaleidaProgram, interSpeed) == 48, "saved state layout");
static_assert(offsetof(KaleidaProgram, loadSpeed) == 52, "saved state layout");
static_assert(offsetof(KaleidaProgram, mix) == 56, "saved state layout");
static_assert(offsetof(KaleidaProgram, agitation1Ampl) == 60, "saved state layout");
static_assert(offsetof(KaleidaProgram, agitation) == 68, "saved state layout");
static_assert(offsetof(KaleidaProgram, pause) == 72, "saved state layout");
static_assert(offsetof(KaleidaProgram, agitationAmpl) == 76, "saved state layout");
static_assert(offsetof(KaleidaProgram, agitationSpeed) == 88, "saved state layout");
static_assert(offsetof(KaleidaProgram, reserved1) == 100, "saved state layout");
static_assert(offsetof(KaleidaProgram, selectors) == 116, "saved state layout");
static_assert(offsetof(KaleidaProgram, distances) == 160, "saved state layout");
static_assert(offsetof(KaleidaProgram, reserved2) == 168, "saved state layout");
static_assert(offsetof(KaleidaProgram, superStates) == 208, "saved state layout");
static_assert(offsetof(KaleidaProgram, syncControls) == 240, "saved state layout");
static_assert(offsetof(KaleidaProgram, presets) == 1008, "saved state layout");
static_assert(offsetof(KaleidaProgram, name) == 16304, "saved state layout");
static_assert(offsetof(KaleidaProgram, editorWidth) == 16328, "saved state layout");
static_assert(offsetof(KaleidaProgram, editorHeight) == 16332, "saved state layout");
