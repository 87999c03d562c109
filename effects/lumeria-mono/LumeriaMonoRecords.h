#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Lumeria mono's records as data for the engine's program holder (EffectRecords.h): layouts,
    value list, codes, new records, the previous generation. The value list, in the order a
    program's values are applied: parameters 5, 6, 9, 4, 3, 11, 18, 19, 20, 12, 21, 22, 23, 13,
    then the selectors 14..17, which glide in a recall like the others (a super-slider morph takes
    them, and the reject flag, from the nearer preset). High and Low are stored before any setter
    of a list runs, so that neither edge is clamped against a stale one. SuperSlider, InterSpeed,
    LoadSpeed, Center and BandWidth are kept in the program outside the list; Center and BandWidth
    follow from High and Low. Slots 14 and 15 hold random presets (slot 15 draws the band, slot
    14 moves it a little). */
const EffectRecords& lumeriaMonoRecords();

/**
    One Lumeria mono preset: the values a recall glides to. A plain record of 608 bytes whose
    layout is part of the saved state (big-endian in a state chunk, host order in the preset text
    of the clipboard); the engine fills it from Lumeria's factory rows (their left channel).
*/
struct LumeriaMonoPreset
{
    static constexpr int numSelectors = 4;
    static constexpr int numSyncControls = 40;

    int32_t state;
    float high, low;
    uint8_t reject; ///< 0 pass, 1 reject
    uint8_t padding0[3];
    float gain;
    float mix;
    float interSpeed;
    float agitation1Ampl;
    float agitation1Speed;
    float agitation;
    uint8_t unused0[8];
    float agitationAmpl[3];  ///< parameters 18 to 20
    float agitationSpeed[3]; ///< parameters 21 to 23
    uint8_t unused1[8];
    /** Agitation selectors 14 to 17. */
    float selectors[numSelectors];
    uint8_t unused2[32];
    /** One per parameter index; 0 to 23 in use, 24 to 39 reserved. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(LumeriaMonoPreset) == 608, "LumeriaMonoPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<LumeriaMonoPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(LumeriaMonoPreset, high) == 4, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, low) == 8, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, reject) == 12, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, gain) == 16, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, mix) == 20, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, interSpeed) == 24, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, agitation1Ampl) == 28, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, agitation1Speed) == 32, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, agitation) == 36, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, agitationAmpl) == 48, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, agitationSpeed) == 60, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, selectors) == 80, "saved state layout");
static_assert(offsetof(LumeriaMonoPreset, syncControls) == 128, "saved state layout");

/**
    One Lumeria mono program: the current parameter values, the super-slider cells, one
    SyncControl per parameter, 16 presets, a name and the editor size. A plain record of 10408
    bytes whose layout is part of the saved state (big-endian in a state chunk).

    Every parameter write updates the current program's field, so saving needs no copy step.
*/
struct LumeriaMonoProgram
{
    static constexpr int numSelectors = LumeriaMonoPreset::numSelectors;
    static constexpr int numSyncControls = LumeriaMonoPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0's left channel (Center and BandWidth from its edges), Mix 1,
        InterSpeed 1/15, cells 0..7, InterSpeed and the four agitation speeds able to follow the
        tempo, name "Init Lumeria Mono", no editor size (initProgramRecord). The presets are
        zero-filled; the processor fills them from the factory rows. */
    LumeriaMonoProgram() { initProgramRecord(lumeriaMonoRecords(), this); }

    int32_t state;
    float high, low, center, bandWidth;
    uint8_t reject;
    uint8_t padding0[3];
    float gain;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding1[3];
    float mix;
    float agitation1Ampl;
    float agitation1Speed;
    float agitation;
    float agitationAmpl[3];
    float agitationSpeed[3];
    uint8_t unused0[8];
    float selectors[numSelectors];
    uint8_t unused1[32];
    /** Preset number 0..15 of each super-slider cell, -1 for an empty cell. */
    int32_t superStates[numSuperStates];
    SyncControl syncControls[numSyncControls];
    LumeriaMonoPreset presets[numPresets];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t editorWidth; ///< unscaled editor size, 0 when none is stored
    int32_t editorHeight;
};

static_assert(sizeof(LumeriaMonoProgram) == 10408, "LumeriaMonoProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<LumeriaMonoProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(LumeriaMonoProgram, high) == 4, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, bandWidth) == 16, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, reject) == 20, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, gain) == 24, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, superSlider) == 28, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, interSpeed) == 32, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, loadSpeed) == 36, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, mix) == 40, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, agitation1Ampl) == 44, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, agitation) == 52, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, agitationAmpl) == 56, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, agitationSpeed) == 68, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, selectors) == 88, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, superStates) == 136, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, syncControls) == 168, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, presets) == 648, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, name) == 10376, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, editorWidth) == 10400, "saved state layout");
static_assert(offsetof(LumeriaMonoProgram, editorHeight) == 10404, "saved state layout");

/**
    The Lumeria mono program record of the previous generation, 5440 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; the engine converts it into a LumeriaMonoProgram.
*/
struct LumeriaOldProgram
{
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 10; ///< records 0..9 are carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 316 bytes. */
    struct Preset
    {
        int32_t state;
        float high, low;
        uint8_t reject;
        uint8_t padding0[3];
        float gain;
        float mix;
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float high, low, center, bandWidth;
    uint8_t reject;
    uint8_t padding0[3];
    float gain;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding1[3];
    float mix;
    int32_t superStates[LumeriaMonoProgram::numSuperStates];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char name[LumeriaMonoProgram::nameSize];
};

static_assert(sizeof(LumeriaOldProgram::Preset) == 316, "old preset record size");
static_assert(sizeof(LumeriaOldProgram) == 5440, "old program record size");
static_assert(std::is_trivially_copyable<LumeriaOldProgram>::value, "read as bytes");
static_assert(offsetof(LumeriaOldProgram::Preset, reject) == 12, "old preset layout");
static_assert(offsetof(LumeriaOldProgram::Preset, interSpeed) == 24, "old preset layout");
static_assert(offsetof(LumeriaOldProgram::Preset, syncControls) == 28, "old preset layout");
static_assert(offsetof(LumeriaOldProgram, reject) == 16, "old program layout");
static_assert(offsetof(LumeriaOldProgram, gain) == 20, "old program layout");
static_assert(offsetof(LumeriaOldProgram, loadSpeed) == 32, "old program layout");
static_assert(offsetof(LumeriaOldProgram, mix) == 36, "old program layout");
static_assert(offsetof(LumeriaOldProgram, superStates) == 40, "old program layout");
static_assert(offsetof(LumeriaOldProgram, syncControls) == 72, "old program layout");
static_assert(offsetof(LumeriaOldProgram, presets) == 360, "old program layout");
static_assert(offsetof(LumeriaOldProgram, name) == 5416, "old program layout");
