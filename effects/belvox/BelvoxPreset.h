#pragma once

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/**
    One Belvox preset: the values a recall glides to. A plain record of 1004 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); Belvox::InitPreset fills it from a factory row.

    State: 2 factory preset, 1 stored by the user, 3 a continuing random preset (slots 14 and 15)
    or recalled with mode 3, 0 after StopInterpolation ended a continuing random preset.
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
