#pragma once

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/**
    One Vantrel preset: the values a recall glides to. A plain record of 1004 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); Vantrel::InitPreset fills it from a factory row.

    State: 2 factory preset, 1 stored by the user, 3 a continuing random preset (slots 14 and 15)
    or recalled with mode 3, 0 after StopInterpolation ended a continuing random preset.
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
