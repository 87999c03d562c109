#pragma once

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/**
    One Rastrel preset: the values a recall glides to. A plain record of 1316 bytes whose layout is
    part of the saved state (big-endian in a state chunk, host order in the preset text of the
    clipboard); it has no constructor, Rastrel::InitPreset fills it from a factory row.

    The 18 comb values (masterFrequency .. lowPass) are parameters 5..22 in index order, and the
    20 selectors (masterFrequencyAgit .. gainAgit) parameters 27..46.

    State: 2 factory preset, 1 stored by the user, 3 recalled in repeat mode, 0 repeat mode ended
    (slots 14 and 15 only).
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
