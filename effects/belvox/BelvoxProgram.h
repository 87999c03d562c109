#pragma once

#include "BelvoxPreset.h"

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/**
    One Belvox program: the current parameter values, the super-slider cells, one SyncControl per
    parameter, 16 presets, a name and the editor size. A plain record of 17148 bytes whose layout
    is part of the saved state (big-endian in a state chunk; BelvoxState converts it).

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
        the tempo, name "Init Belvox", no editor size. The presets are zero-filled; the processor
        fills them from the factory rows. */
    BelvoxProgram();

    /** Byte order of the saved record, in place, from its layout (BelvoxRecordLayouts.h).
        SwapToBig always swaps; SwapToHost swaps only a record whose stored editor width is not
        1..9999. */
    void SwapToHost();
    void SwapToBig();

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

/** Tempo-sync records 0..35 at their defaults, InterSpeed and the four agitation speeds able to
    follow the tempo (mode off); records 36..63 are left alone. */
void initBelvoxSyncControls(SyncControl* table);
