#pragma once

#include "RastrelPreset.h"

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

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
        capable parameters able (mode off), name "Init Vrek", no editor size. The presets are
        zero-filled; the processor fills them from the factory rows. */
    RastrelProgram();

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

/** The tempo-sync table of a new program or preset: entries 0..52 unable, off, count 1, note
    index 4, then InterSpeed and the four agitation speeds made able; entries 53..83 untouched. */
void initRastrelSyncControls(SyncControl* table);
