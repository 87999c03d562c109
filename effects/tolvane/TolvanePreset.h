#pragma once

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/**
    One Tolvane preset: the values a recall interpolates to. A plain record of 1248 bytes whose
    layout is part of the saved state (big-endian in a state chunk, host order in the preset text
    of the clipboard); it has no constructor, Tolvane::InitPreset fills it from a factory row.

    State: 2 factory preset, 1 stored by the user, 3 a continuing random preset (slots 14 and 15)
    or recalled with mode 3, 0 after StopInterpolation ended a continuing random preset.
*/
struct TolvanePreset
{
    /** Entries of `parameters`: parameters 3 (Transpose 1) to 20 (Pitch Detector), then 50. */
    static constexpr int numParameters = 19;
    static constexpr int numSelectors = 17;
    static constexpr int numSyncControls = 80;

    int32_t state;
    /** Parameters 3 to 20 and Modulation Waveform (50), normalised. */
    float parameters[numParameters];
    float agitationAmplitude1; ///< parameter 24
    float agitationSpeed1;     ///< parameter 25
    float agitation;           ///< parameter 26
    float interSpeed;          ///< parameter 2
    float agitationAmplitudes234[3]; ///< parameters 44 to 46
    float agitationSpeeds234[3];     ///< parameters 47 to 49
    float reserved1[9];
    /** Agitation selectors 27 to 43 (selector i belongs to parameter i - 24). */
    float selectors[numSelectors];
    float reserved2[16];
    /** One per parameter index; 0 to 50 in use, 51 to 79 reserved. */
    SyncControl syncControls[numSyncControls];
};

static_assert(sizeof(TolvanePreset) == 1248, "TolvanePreset is part of the saved state layout");
static_assert(std::is_trivially_copyable<TolvanePreset>::value, "records are copied and swapped as bytes");
static_assert(offsetof(TolvanePreset, parameters) == 4, "saved state layout");
static_assert(offsetof(TolvanePreset, agitationAmplitude1) == 80, "saved state layout");
static_assert(offsetof(TolvanePreset, interSpeed) == 92, "saved state layout");
static_assert(offsetof(TolvanePreset, agitationAmplitudes234) == 96, "saved state layout");
static_assert(offsetof(TolvanePreset, agitationSpeeds234) == 108, "saved state layout");
static_assert(offsetof(TolvanePreset, reserved1) == 120, "saved state layout");
static_assert(offsetof(TolvanePreset, selectors) == 156, "saved state layout");
static_assert(offsetof(TolvanePreset, reserved2) == 224, "saved state layout");
static_assert(offsetof(TolvanePreset, syncControls) == 288, "saved state layout");
