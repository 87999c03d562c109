#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Rastrel's records as data for the engine's program holder (EffectRecords.h): layouts, value
    list, codes, new records, the previous generation. The value list, in the order a bulk update
    sets it: 5, 11, 17, 4, then per comb its frequency, resonance and low-pass, then 3, 24, 47..49,
    25, 50..52, 26, the master selectors 27, 33, 39, per comb its three selectors, and 45, 46 (the
    selectors switch rather than glide). SuperSlider, InterSpeed and LoadSpeed are kept in the
    program outside the list. Slots 14 and 15 hold random presets. Every reader takes the codes of
    all three builds. */
const EffectRecords& rastrelRecords();

/**
    One Rastrel preset: the values a recall glides to. A plain record of 1316 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); it has no constructor, the engine fills it from a factory row
    (RastrelFactoryPresets).

    The 18 comb values (masterFrequency .. lowPass) are parameters 5..22 in index order, and the
    20 selectors (masterFrequencyAgit .. gainAgit) parameters 27..46.
*/
struct RastrelPreset
{
    static constexpr int numCombs = 5;
    static constexpr int numSyncControls = 84;

    int32_t state;
    float masterFrequency;          ///< parameter 5
    float frequency[numCombs];      ///< 6..10
    float masterResonance;          ///< 11
    float resonance[numCombs];      ///< 12..16
    float masterLowPass;            ///< 17
    float lowPass[numCombs];        ///< 18..22
    float gain;                     ///< 4
    float mix;                      ///< 3
    float interSpeed;               ///< 2
    float agitation1Ampl;           ///< 24
    float agitation1Speed;          ///< 25
    float agitation;                ///< 26
    float agitationAmpl[3];         ///< 47..49
    float agitationSpeed[3];        ///< 50..52
    float reserved1[10];
    float masterFrequencyAgit;      ///< 27
    float frequencyAgit[numCombs];  ///< 28..32
    float masterResonanceAgit;      ///< 33
    float resonanceAgit[numCombs];  ///< 34..38
    float masterLowPassAgit;        ///< 39
    float lowPassAgit[numCombs];    ///< 40..44
    float mixAgit;                  ///< 45
    float gainAgit;                 ///< 46
    float reserved2[16];
    /** One per parameter index; 0 to 52 in use, 53 to 83 zero. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(RastrelPreset) == 1316, "RastrelPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<RastrelPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(RastrelPreset, masterFrequency) == 4, "saved state layout");
static_assert(offsetof(RastrelPreset, gain) == 76, "saved state layout");
static_assert(offsetof(RastrelPreset, interSpeed) == 84, "saved state layout");
static_assert(offsetof(RastrelPreset, agitationAmpl) == 100, "saved state layout");
static_assert(offsetof(RastrelPreset, agitationSpeed) == 112, "saved state layout");
static_assert(offsetof(RastrelPreset, reserved1) == 124, "saved state layout");
static_assert(offsetof(RastrelPreset, masterFrequencyAgit) == 164, "saved state layout");
static_assert(offsetof(RastrelPreset, reserved2) == 244, "saved state layout");
static_assert(offsetof(RastrelPreset, syncControls) == 308, "saved state layout");

/**
    One Rastrel program: the current parameter values, the super-slider cells, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 22444 bytes whose layout
    is part of the saved state (big-endian in a state chunk, except the `state` word, which stays
    in host order).

    Every parameter write updates the current program's field, so saving needs no copy step.
*/
struct RastrelProgram
{
    static constexpr int numCombs = RastrelPreset::numCombs;
    static constexpr int numSyncControls = RastrelPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperCells = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0 values, Mix 1, InterSpeed 1/15, cells 0..7, the five tempo-sync
        capable parameters able (mode off), name "Init Vrek", no editor size (initProgramRecord).
        The presets are zero-filled; the processor fills them from the factory rows. */
    RastrelProgram() { initProgramRecord(rastrelRecords(), this); }

    int32_t state;                  ///< always 1, host order
    float masterFrequency;          ///< parameter 5
    float frequency[numCombs];      ///< 6..10
    float masterResonance;          ///< 11
    float resonance[numCombs];      ///< 12..16
    float masterLowPass;            ///< 17
    float lowPass[numCombs];        ///< 18..22
    float gain;                     ///< 4
    float superSlider;              ///< 1
    float interSpeed;               ///< 2
    uint8_t loadSpeed;              ///< 23: 0 or 1
    uint8_t padding[3];
    float mix;                      ///< 3
    float agitation1Ampl;           ///< 24
    float agitation1Speed;          ///< 25
    float agitation;                ///< 26
    float agitationAmpl[3];         ///< 47..49
    float agitationSpeed[3];        ///< 50..52
    float reserved1[10];
    float masterFrequencyAgit;      ///< 27
    float frequencyAgit[numCombs];  ///< 28..32
    float masterResonanceAgit;      ///< 33
    float resonanceAgit[numCombs];  ///< 34..38
    float masterLowPassAgit;        ///< 39
    float lowPassAgit[numCombs];    ///< 40..44
    float mixAgit;                  ///< 45
    float gainAgit;                 ///< 46
    float reserved2[16];
    /** Preset number 0..15 of each super-slider cell, -1 for a cell that is off. */
    int32_t superConfig[numSuperCells];
    /** One per parameter index; 0 to 52 in use, 53 to 83 zero. */
    SyncControl syncControls[numSyncControls];
    RastrelPreset presets[numPresets];
    /** UTF-8, NUL-terminated and NUL-padded. */
    char name[nameSize];
    int32_t uiWidth; ///< unscaled editor size, 0 when none is stored
    int32_t uiHeight;
};

static_assert(sizeof(RastrelProgram) == 22444, "RastrelProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<RastrelProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(RastrelProgram, masterFrequency) == 4, "saved state layout");
static_assert(offsetof(RastrelProgram, gain) == 76, "saved state layout");
static_assert(offsetof(RastrelProgram, superSlider) == 80, "saved state layout");
static_assert(offsetof(RastrelProgram, loadSpeed) == 88, "saved state layout");
static_assert(offsetof(RastrelProgram, mix) == 92, "saved state layout");
static_assert(offsetof(RastrelProgram, agitationAmpl) == 108, "saved state layout");
static_assert(offsetof(RastrelProgram, agitationSpeed) == 120, "saved state layout");
static_assert(offsetof(RastrelProgram, reserved1) == 132, "saved state layout");
static_assert(offsetof(RastrelProgram, masterFrequencyAgit) == 172, "saved state layout");
static_assert(offsetof(RastrelProgram, gainAgit) == 248, "saved state layout");
static_assert(offsetof(RastrelProgram, reserved2) == 252, "saved state layout");
static_assert(offsetof(RastrelProgram, superConfig) == 316, "saved state layout");
static_assert(offsetof(RastrelProgram, syncControls) == 348, "saved state layout");
static_assert(offsetof(RastrelProgram, presets) == 1356, "saved state layout");
static_assert(offsetof(RastrelProgram, name) == 22412, "saved state layout");
static_assert(offsetof(RastrelProgram, uiWidth) == 22436, "saved state layout");
static_assert(offsetof(RastrelProgram, uiHeight) == 22440, "saved state layout");

/**
    The Rastrel program record of the previous generation, 6452 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; the engine converts it into a RastrelProgram from rastrelRecords().
*/
struct RastrelOldProgram
{
    static constexpr int numCombValues = 18;      ///< parameters 5..22, in index order
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 23; ///< entries 0..22 are carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 376 bytes. */
    struct Preset
    {
        int32_t state;
        float combValues[numCombValues];
        float gain;
        float mix;
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float combValues[numCombValues];
    float gain;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding[3];
    float mix;
    int32_t superConfig[RastrelProgram::numSuperCells];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char unused[24];
};

static_assert(sizeof(RastrelOldProgram::Preset) == 376, "old preset record size");
static_assert(sizeof(RastrelOldProgram) == 6452, "old program record size");
static_assert(std::is_trivially_copyable<RastrelOldProgram>::value, "read as bytes");
static_assert(offsetof(RastrelOldProgram::Preset, gain) == 76, "old preset layout");
static_assert(offsetof(RastrelOldProgram::Preset, syncControls) == 88, "old preset layout");
static_assert(offsetof(RastrelOldProgram, gain) == 72, "old program layout");
static_assert(offsetof(RastrelOldProgram, loadSpeed) == 84, "old program layout");
static_assert(offsetof(RastrelOldProgram, mix) == 88, "old program layout");
static_assert(offsetof(RastrelOldProgram, superConfig) == 92, "old program layout");
static_assert(offsetof(RastrelOldProgram, syncControls) == 124, "old program layout");
static_assert(offsetof(RastrelOldProgram, presets) == 412, "old program layout");
static_assert(offsetof(RastrelOldProgram, unused) == 6428, "old program layout");
