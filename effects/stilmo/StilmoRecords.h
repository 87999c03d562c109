#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Stilmo's records as data for the engine's program holder (EffectRecords.h): layouts, value
    list, codes, new records. The value list: parameters 5, 6, 9..14, 4, 3, the agitation values,
    then the selectors 22..31, 38, 39 (which switch rather than glide). Begin and End are stored
    before any setter of a list runs, so neither clamps the other to a stale value. SuperSlider,
    InterSpeed, Loadspeed, Center and Duration are kept in the program outside the list. Slots 14
    and 15 hold random presets (slot 15 draws the zone and the sound, slot 14 moves them a
    little). Both builds read each other's chunks and those of the older code "Stlm". */
const EffectRecords& stilmoRecords();

/**
    One Stilmo preset: the values a recall glides to. A plain record of 996 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); the engine fills it from a factory row (StilmoFactoryPresets).
*/
struct StilmoPreset
{
    /** Entries of `sound`: Begin, End, Pitch, Pitch Offset, Random Pitch, Random Dur, Nr of loops,
        Stereo. */
    static constexpr int numSoundValues = 8;
    /** 22..31, then 38 and 39. */
    static constexpr int numSelectors = 12;
    static constexpr int numSyncControls = 64;

    int32_t state;
    float sound[numSoundValues]; ///< parameters 5, 6, 9..14, normalised
    float gain;                  ///< parameter 4
    float mix;                   ///< parameter 3
    float interSpeed;            ///< parameter 2
    float agitation1Ampl;        ///< parameter 19
    float agitation1Speed;       ///< parameter 20
    float agitation;             ///< parameter 21
    float agitationAmpl[3];      ///< parameters 32 to 34
    float agitationSpeed[3];     ///< parameters 35 to 37
    float reserved1[10];
    /** Agitation selectors 22 to 31, then 38 and 39. */
    float selectors[numSelectors];
    float reserved2[14];
    /** One per parameter index; 0 to 39 in use, 40 to 63 reserved. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(StilmoPreset) == 996, "StilmoPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<StilmoPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(StilmoPreset, sound) == 4, "saved state layout");
static_assert(offsetof(StilmoPreset, gain) == 36, "saved state layout");
static_assert(offsetof(StilmoPreset, mix) == 40, "saved state layout");
static_assert(offsetof(StilmoPreset, interSpeed) == 44, "saved state layout");
static_assert(offsetof(StilmoPreset, agitation1Ampl) == 48, "saved state layout");
static_assert(offsetof(StilmoPreset, agitation) == 56, "saved state layout");
static_assert(offsetof(StilmoPreset, agitationAmpl) == 60, "saved state layout");
static_assert(offsetof(StilmoPreset, agitationSpeed) == 72, "saved state layout");
static_assert(offsetof(StilmoPreset, reserved1) == 84, "saved state layout");
static_assert(offsetof(StilmoPreset, selectors) == 124, "saved state layout");
static_assert(offsetof(StilmoPreset, reserved2) == 172, "saved state layout");
static_assert(offsetof(StilmoPreset, syncControls) == 228, "saved state layout");

/**
    One Stilmo program: the current parameter values, the super-slider cells, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 17012 bytes whose layout
    is part of the saved state (big-endian in a state chunk).

    Every parameter write updates the current program's field, so saving needs no copy step.
    Center and Duration keep what was last set through them; a program change does not apply them.
*/
struct StilmoProgram
{
    static constexpr int numSelectors = StilmoPreset::numSelectors;
    static constexpr int numSyncControls = StilmoPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0 for the standard capture at 44.1 kHz, Center and Duration from
        Begin and End, Mix 1, InterSpeed 1/15, cells 0..7, Duration, InterSpeed and the agitation
        speeds able to follow the tempo, name "Init StilmoStereo", no editor size
        (initProgramRecord). The presets are zero-filled; the processor fills them. */
    StilmoProgram() { initProgramRecord(stilmoRecords(), this); }

    int32_t state;
    float begin;
    float end;
    float center;
    float duration;
    float pitch;
    float pitchOffset;
    float randomPitch;
    float randomDur;
    float loops;
    float stereo;
    float gain;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed; ///< 0 or 1
    uint8_t padding[3];
    float mix;
    float agitation1Ampl;
    float agitation1Speed;
    float agitation;
    float agitationAmpl[3];
    float agitationSpeed[3];
    float reserved1[10];
    /** Agitation selectors 22 to 31, then 38 and 39. */
    float selectors[numSelectors];
    float reserved2[14];
    /** Preset number 0..15 of each super-slider cell, -1 for an empty cell. */
    int32_t superStates[numSuperStates];
    SyncControl syncControls[numSyncControls];
    StilmoPreset presets[numPresets];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t editorWidth; ///< unscaled editor size, 0 when none is stored
    int32_t editorHeight;
};

static_assert(sizeof(StilmoProgram) == 17012, "StilmoProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<StilmoProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(StilmoProgram, begin) == 4, "saved state layout");
static_assert(offsetof(StilmoProgram, center) == 12, "saved state layout");
static_assert(offsetof(StilmoProgram, pitch) == 20, "saved state layout");
static_assert(offsetof(StilmoProgram, loops) == 36, "saved state layout");
static_assert(offsetof(StilmoProgram, gain) == 44, "saved state layout");
static_assert(offsetof(StilmoProgram, superSlider) == 48, "saved state layout");
static_assert(offsetof(StilmoProgram, interSpeed) == 52, "saved state layout");
static_assert(offsetof(StilmoProgram, loadSpeed) == 56, "saved state layout");
static_assert(offsetof(StilmoProgram, mix) == 60, "saved state layout");
static_assert(offsetof(StilmoProgram, agitation1Ampl) == 64, "saved state layout");
static_assert(offsetof(StilmoProgram, agitation) == 72, "saved state layout");
static_assert(offsetof(StilmoProgram, agitationAmpl) == 76, "saved state layout");
static_assert(offsetof(StilmoProgram, agitationSpeed) == 88, "saved state layout");
static_assert(offsetof(StilmoProgram, reserved1) == 100, "saved state layout");
static_assert(offsetof(StilmoProgram, selectors) == 140, "saved state layout");
static_assert(offsetof(StilmoProgram, reserved2) == 188, "saved state layout");
static_assert(offsetof(StilmoProgram, superStates) == 244, "saved state layout");
static_assert(offsetof(StilmoProgram, syncControls) == 276, "saved state layout");
static_assert(offsetof(StilmoProgram, presets) == 1044, "saved state layout");
static_assert(offsetof(StilmoProgram, name) == 16980, "saved state layout");
static_assert(offsetof(StilmoProgram, editorWidth) == 17004, "saved state layout");
static_assert(offsetof(StilmoProgram, editorHeight) == 17008, "saved state layout");

/**
    The Stilmo program record of the previous generation, 5780 bytes, big-endian as it was written.
    It has no header: a chunk is taken for five (or one) of these, followed by the captured sound,
    by its size alone. Only read, never written; the engine converts it into a StilmoProgram from
    stilmoRecords(). Its times and loop count were on four times the current scale.
*/
struct StilmoOldProgram
{
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 15; ///< records 0..14 are carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 336 bytes. */
    struct Preset
    {
        int32_t state;
        float begin, end, pitch, pitchOffset, randomPitch, randomDur, loops, stereo, gain;
        float mix;
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float begin, end, center, duration, pitch, pitchOffset, randomPitch, randomDur, loops, stereo, gain;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding[3];
    float mix;
    int32_t superStates[StilmoProgram::numSuperStates];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char unused[24];
};

static_assert(sizeof(StilmoOldProgram::Preset) == 336, "old preset record size");
static_assert(sizeof(StilmoOldProgram) == 5780, "old program record size");
static_assert(std::is_trivially_copyable<StilmoOldProgram>::value, "read as bytes");
static_assert(offsetof(StilmoOldProgram::Preset, mix) == 40, "old preset layout");
static_assert(offsetof(StilmoOldProgram::Preset, syncControls) == 48, "old preset layout");
static_assert(offsetof(StilmoOldProgram, loops) == 32, "old program layout");
static_assert(offsetof(StilmoOldProgram, loadSpeed) == 52, "old program layout");
static_assert(offsetof(StilmoOldProgram, mix) == 56, "old program layout");
static_assert(offsetof(StilmoOldProgram, superStates) == 60, "old program layout");
static_assert(offsetof(StilmoOldProgram, syncControls) == 92, "old program layout");
static_assert(offsetof(StilmoOldProgram, presets) == 380, "old program layout");
static_assert(offsetof(StilmoOldProgram, unused) == 5756, "old program layout");
