#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Lumeria's records as data for the engine's program holder (EffectRecords.h): layouts, value
    list, codes, new records, the previous generation. The value list, in the order a program's
    values are applied: parameters 5, 6, 9, 4, 16, 11, 12, 15, 10, 3, 21, 31, 32, 33, 22, 34, 35,
    36, 23, then the selectors 24..30 (which switch rather than glide). Both channels' High and Low
    are stored before any setter of a list runs, so that neither edge is clamped against a stale
    one. SuperSlider, InterSpeed, LoadSpeed, Center and BandWidth are kept in the program outside
    the list; Center and BandWidth follow from High and Low. Slots 14 and 15 hold random presets
    (slot 15 draws both bands, slot 14 moves each a little). */
const EffectRecords& lumeriaRecords();

/**
    One Lumeria preset: the values a recall glides to. A plain record of 1000 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); the engine fills it from a factory row (LumeriaFactoryPresets).
*/
struct LumeriaPreset
{
    static constexpr int numSelectors = 7;
    static constexpr int numSyncControls = 64;

    int32_t state;
    float lHigh, lLow;
    uint8_t lReject; ///< 0 pass, 1 reject
    uint8_t padding0[3];
    float lGain;
    float rHigh, rLow;
    uint8_t rReject;
    uint8_t padding1[3];
    float rGain;
    uint8_t link; ///< 0 or 1
    uint8_t padding2[3];
    float mix;
    float interSpeed;
    float agitation1Ampl;
    float agitation1Speed;
    float agitation;
    float agitationAmpl[3];  ///< parameters 31 to 33
    float agitationSpeed[3]; ///< parameters 34 to 36
    float reserved1[14];
    /** Agitation selectors 24 to 30. */
    float selectors[numSelectors];
    float reserved2[16];
    /** One per parameter index; 0 to 36 in use, 37 to 63 zero. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(LumeriaPreset) == 1000, "LumeriaPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<LumeriaPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(LumeriaPreset, lHigh) == 4, "saved state layout");
static_assert(offsetof(LumeriaPreset, lReject) == 12, "saved state layout");
static_assert(offsetof(LumeriaPreset, lGain) == 16, "saved state layout");
static_assert(offsetof(LumeriaPreset, rHigh) == 20, "saved state layout");
static_assert(offsetof(LumeriaPreset, rReject) == 28, "saved state layout");
static_assert(offsetof(LumeriaPreset, rGain) == 32, "saved state layout");
static_assert(offsetof(LumeriaPreset, link) == 36, "saved state layout");
static_assert(offsetof(LumeriaPreset, mix) == 40, "saved state layout");
static_assert(offsetof(LumeriaPreset, interSpeed) == 44, "saved state layout");
static_assert(offsetof(LumeriaPreset, agitation1Ampl) == 48, "saved state layout");
static_assert(offsetof(LumeriaPreset, agitation) == 56, "saved state layout");
static_assert(offsetof(LumeriaPreset, agitationAmpl) == 60, "saved state layout");
static_assert(offsetof(LumeriaPreset, agitationSpeed) == 72, "saved state layout");
static_assert(offsetof(LumeriaPreset, reserved1) == 84, "saved state layout");
static_assert(offsetof(LumeriaPreset, selectors) == 140, "saved state layout");
static_assert(offsetof(LumeriaPreset, reserved2) == 168, "saved state layout");
static_assert(offsetof(LumeriaPreset, syncControls) == 232, "saved state layout");

/**
    One Lumeria program: the current parameter values, the super-slider cells, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 17072 bytes whose layout
    is part of the saved state (big-endian in a state chunk).

    Every parameter write updates the current program's field, so saving needs no copy step.
*/
struct LumeriaProgram
{
    static constexpr int numSelectors = LumeriaPreset::numSelectors;
    static constexpr int numSyncControls = LumeriaPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0 (Center and BandWidth from its edges), Link off, Mix 1, InterSpeed
        1/15, cells 0..7, InterSpeed and the four agitation speeds able to follow the tempo, name
        "Init Lumeria Stereo", no editor size (initProgramRecord). The presets are zero-filled;
        the processor fills them from the factory rows. */
    LumeriaProgram() { initProgramRecord(lumeriaRecords(), this); }

    int32_t state;
    float lHigh, lLow, lCenter, lBandWidth;
    uint8_t lReject;
    uint8_t padding0[3];
    float lGain;
    float rHigh, rLow, rCenter, rBandWidth;
    uint8_t rReject;
    uint8_t padding1[3];
    float rGain;
    uint8_t link;
    uint8_t padding2[3];
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding3[3];
    float mix;
    float agitation1Ampl;
    float agitation1Speed;
    float agitation;
    float agitationAmpl[3];
    float agitationSpeed[3];
    float reserved1[10];
    float selectors[numSelectors];
    float reserved2[16];
    /** Preset number 0..15 of each super-slider cell, -1 for an empty cell. */
    int32_t superStates[numSuperStates];
    SyncControl syncControls[numSyncControls];
    LumeriaPreset presets[numPresets];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t editorWidth; ///< unscaled editor size, 0 when none is stored
    int32_t editorHeight;
};

static_assert(sizeof(LumeriaProgram) == 17072, "LumeriaProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<LumeriaProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(LumeriaProgram, lHigh) == 4, "saved state layout");
static_assert(offsetof(LumeriaProgram, lReject) == 20, "saved state layout");
static_assert(offsetof(LumeriaProgram, lGain) == 24, "saved state layout");
static_assert(offsetof(LumeriaProgram, rHigh) == 28, "saved state layout");
static_assert(offsetof(LumeriaProgram, rReject) == 44, "saved state layout");
static_assert(offsetof(LumeriaProgram, rGain) == 48, "saved state layout");
static_assert(offsetof(LumeriaProgram, link) == 52, "saved state layout");
static_assert(offsetof(LumeriaProgram, superSlider) == 56, "saved state layout");
static_assert(offsetof(LumeriaProgram, interSpeed) == 60, "saved state layout");
static_assert(offsetof(LumeriaProgram, loadSpeed) == 64, "saved state layout");
static_assert(offsetof(LumeriaProgram, mix) == 68, "saved state layout");
static_assert(offsetof(LumeriaProgram, agitation1Ampl) == 72, "saved state layout");
static_assert(offsetof(LumeriaProgram, agitationAmpl) == 84, "saved state layout");
static_assert(offsetof(LumeriaProgram, agitationSpeed) == 96, "saved state layout");
static_assert(offsetof(LumeriaProgram, reserved1) == 108, "saved state layout");
static_assert(offsetof(LumeriaProgram, selectors) == 148, "saved state layout");
static_assert(offsetof(LumeriaProgram, reserved2) == 176, "saved state layout");
static_assert(offsetof(LumeriaProgram, superStates) == 240, "saved state layout");
static_assert(offsetof(LumeriaProgram, syncControls) == 272, "saved state layout");
static_assert(offsetof(LumeriaProgram, presets) == 1040, "saved state layout");
static_assert(offsetof(LumeriaProgram, name) == 17040, "saved state layout");
static_assert(offsetof(LumeriaProgram, editorWidth) == 17064, "saved state layout");
static_assert(offsetof(LumeriaProgram, editorHeight) == 17068, "saved state layout");

/**
    The Lumeria program record of the previous generation, 5788 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; the engine converts it into a LumeriaProgram from lumeriaRecords().
*/
struct LumeriaStereoOldProgram
{
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 17; ///< records 0..16 are carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 336 bytes. */
    struct Preset
    {
        int32_t state;
        float lHigh, lLow;
        uint8_t lReject;
        uint8_t padding0[3];
        float lGain;
        float rHigh, rLow;
        uint8_t rReject;
        uint8_t padding1[3];
        float rGain;
        uint8_t link;
        uint8_t padding2[3];
        float mix;
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float lHigh, lLow, lCenter, lBandWidth;
    uint8_t lReject;
    uint8_t padding0[3];
    float lGain;
    float rHigh, rLow, rCenter, rBandWidth;
    uint8_t rReject;
    uint8_t padding1[3];
    float rGain;
    uint8_t link;
    uint8_t padding2[3];
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding3[3];
    float mix;
    int32_t superStates[LumeriaProgram::numSuperStates];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char name[LumeriaProgram::nameSize];
};

static_assert(sizeof(LumeriaStereoOldProgram::Preset) == 336, "old preset record size");
static_assert(sizeof(LumeriaStereoOldProgram) == 5788, "old program record size");
static_assert(std::is_trivially_copyable<LumeriaStereoOldProgram>::value, "read as bytes");
static_assert(offsetof(LumeriaStereoOldProgram::Preset, link) == 36, "old preset layout");
static_assert(offsetof(LumeriaStereoOldProgram::Preset, syncControls) == 48, "old preset layout");
static_assert(offsetof(LumeriaStereoOldProgram, lReject) == 16, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, rReject) == 40, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, link) == 48, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, loadSpeed) == 60, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, mix) == 64, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, superStates) == 68, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, syncControls) == 100, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, presets) == 388, "old program layout");
static_assert(offsetof(LumeriaStereoOldProgram, name) == 5764, "old program layout");
