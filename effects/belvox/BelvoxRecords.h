#pragma once

#include "engine/EffectRecords.h"
#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/** Belvox's records as data for the engine's program holder (EffectRecords.h): layouts, value
    list, codes, new records, the previous generation. The value list: parameters 5, 6, 9, 10, 11,
    13, 14, 12, 15, 3, 4, 17, 30, 31, 32, 18, 33, 34, 35, 19, then the selectors 20..29 (which
    switch rather than glide). Low and High are stored before any setter of a list runs, so neither
    clamps the other to a stale value. SuperSlider, InterSpeed, LoadSpeed, Center and Width are kept
    in the program outside the list; Center and Width are derived from Low and High. Slots 14 and
    15 hold random presets (slot 15 draws the band and the sound, slot 14 moves them a little).
    Both builds read each other's chunks and those of the older code "ZQFf". */
const EffectRecords& belvoxRecords();

/**
    One Belvox preset: the values a recall glides to. A plain record of 1004 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); the engine fills it from a factory row (BelvoxFactoryPresets).
*/
struct BelvoxPreset
{
    static constexpr int numSelectors = 10;
    static constexpr int numSyncControls = 64;

    int32_t state;
    float low;          ///< parameter 5
    float high;         ///< parameter 6
    float distribution; ///< parameter 9
    float reserved0;    ///< always 0
    float random;         ///< parameter 10
    float sampleHoldRate; ///< parameter 11
    float resonance;      ///< parameter 13
    float type;           ///< parameter 14
    float filterCount;    ///< parameter 12
    float stereo;         ///< parameter 15
    float gain;           ///< parameter 3
    float mix;            ///< parameter 4
    float interSpeed;     ///< parameter 2
    float agitation1Ampl;  ///< parameter 17
    float agitation1Speed; ///< parameter 18
    float agitation;       ///< parameter 19
    float agitationAmpl[3];  ///< parameters 30 to 32
    float agitationSpeed[3]; ///< parameters 33 to 35
    float reserved1[10];
    /** Agitation selectors 20 to 29: Low, High, Gain, Mix, Filters, Distribution, Random, S&H,
        Resonance, Stereo. */
    float selectors[numSelectors];
    float reserved2[16];
    /** One per parameter index; 0 to 35 in use, 36 to 63 zero. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(BelvoxPreset) == 1004, "BelvoxPreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<BelvoxPreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(BelvoxPreset, reserved0) == 16, "saved state layout");
static_assert(offsetof(BelvoxPreset, mix) == 48, "saved state layout");
static_assert(offsetof(BelvoxPreset, agitation1Ampl) == 56, "saved state layout");
static_assert(offsetof(BelvoxPreset, agitationAmpl) == 68, "saved state layout");
static_assert(offsetof(BelvoxPreset, agitationSpeed) == 80, "saved state layout");
static_assert(offsetof(BelvoxPreset, reserved1) == 92, "saved state layout");
static_assert(offsetof(BelvoxPreset, selectors) == 132, "saved state layout");
static_assert(offsetof(BelvoxPreset, reserved2) == 172, "saved state layout");
static_assert(offsetof(BelvoxPreset, syncControls) == 236, "saved state layout");

/**
    One Belvox program: the current parameter values, the super-slider cells, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 17148 bytes whose layout
    is part of the saved state (big-endian in a state chunk).

    Every parameter write updates the current program's field, so saving needs no copy step.
    Center and Width keep what was last set through them; a program change does not apply them.
*/
struct BelvoxProgram
{
    static constexpr int numSelectors = BelvoxPreset::numSelectors;
    static constexpr int numSyncControls = BelvoxPreset::numSyncControls;
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;
    static constexpr int nameSize = 24;

    /** Defaults: factory row 0 values but Type 0 (low-pass), Center and Width from Low and High,
        Mix 1, InterSpeed 1/15, cells 0..7, InterSpeed and the four agitation speeds able to follow
        the tempo, name "Init Belvox", no editor size (initProgramRecord). The presets are
        zero-filled; the processor fills them from the factory rows. */
    BelvoxProgram() { initProgramRecord(belvoxRecords(), this); }

    int32_t state;
    float low;
    float high;
    float center;
    float width;
    float distribution;
    float reserved0;
    float random;
    float sampleHoldRate;
    float resonance;
    float type;
    float filterCount;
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
    float selectors[numSelectors];
    float reserved2[16];
    /** Preset number 0..15 of each super-slider cell, -1 for an empty cell. */
    int32_t superConfig[numSuperStates];
    SyncControl syncControls[numSyncControls];
    BelvoxPreset presets[numPresets];
    /** UTF-8, zero-terminated. */
    char name[nameSize];
    int32_t uiWidth; ///< unscaled editor size, 0 when none is stored
    int32_t uiHeight;
};

static_assert(sizeof(BelvoxProgram) == 17148, "BelvoxProgram is part of the saved state layout");
static_assert(std::is_trivially_copyable<BelvoxProgram>::value, "records are copied and swapped as bytes");
static_assert(offsetof(BelvoxProgram, reserved0) == 24, "saved state layout");
static_assert(offsetof(BelvoxProgram, superSlider) == 56, "saved state layout");
static_assert(offsetof(BelvoxProgram, loadSpeed) == 64, "saved state layout");
static_assert(offsetof(BelvoxProgram, mix) == 68, "saved state layout");
static_assert(offsetof(BelvoxProgram, agitationAmpl) == 84, "saved state layout");
static_assert(offsetof(BelvoxProgram, reserved1) == 108, "saved state layout");
static_assert(offsetof(BelvoxProgram, selectors) == 148, "saved state layout");
static_assert(offsetof(BelvoxProgram, reserved2) == 188, "saved state layout");
static_assert(offsetof(BelvoxProgram, superConfig) == 252, "saved state layout");
static_assert(offsetof(BelvoxProgram, syncControls) == 284, "saved state layout");
static_assert(offsetof(BelvoxProgram, presets) == 1052, "saved state layout");
static_assert(offsetof(BelvoxProgram, name) == 17116, "saved state layout");
static_assert(offsetof(BelvoxProgram, uiWidth) == 17140, "saved state layout");

/**
    The Belvox program record of the previous generation, 5916 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; the engine converts it into a BelvoxProgram from belvoxRecords().
*/
struct BelvoxOldProgram
{
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 17; ///< records 0..16 are carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 344 bytes. */
    struct Preset
    {
        int32_t state;
        float low, high, distribution, reserved0, random, sampleHoldRate, resonance, type, filterCount, stereo, gain;
        float mix;
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float low, high, center, width, distribution, reserved0, random, sampleHoldRate, resonance, type, filterCount,
        stereo;
    float gain;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding[3];
    float mix;
    int32_t superConfig[BelvoxProgram::numSuperStates];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char unused[24];
};

static_assert(sizeof(BelvoxOldProgram::Preset) == 344, "old preset record size");
static_assert(sizeof(BelvoxOldProgram) == 5916, "old program record size");
static_assert(std::is_trivially_copyable<BelvoxOldProgram>::value, "read as bytes");
static_assert(offsetof(BelvoxOldProgram::Preset, mix) == 48, "old preset layout");
static_assert(offsetof(BelvoxOldProgram::Preset, syncControls) == 56, "old preset layout");
static_assert(offsetof(BelvoxOldProgram, gain) == 48, "old program layout");
static_assert(offsetof(BelvoxOldProgram, loadSpeed) == 60, "old program layout");
static_assert(offsetof(BelvoxOldProgram, mix) == 64, "old program layout");
static_assert(offsetof(BelvoxOldProgram, superConfig) == 68, "old program layout");
static_assert(offsetof(BelvoxOldProgram, syncControls) == 100, "old program layout");
static_assert(offsetof(BelvoxOldProgram, presets) == 388, "old program layout");
static_assert(offsetof(BelvoxOldProgram, unused) == 5892, "old program layout");
