#pragma once

#include "OldGenerationConversion.h"
#include "RecordLayout.h"
#include "SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

/**
    The program record of the previous generation that the two-parameter-block effects (Vantrel,
    Kaleida) share, 5840 bytes, big-endian as it was written: twelve values (nine sound values,
    Gain, SuperSlider, InterSpeed), LoadSpeed, Mix, the super-slider cells, a sync table of 24
    records (0..13 carried over), 16 presets and an unused tail. It has no header: a chunk is
    taken for one (or five) of these by its size alone. Only read, never written.
*/
struct OldGenerationProgram
{
    /** The nine sound values, Gain, SuperSlider, InterSpeed. */
    static constexpr int numProgramValues = 12;
    /** The nine sound values, Gain, Mix. */
    static constexpr int numPresetValues = 11;
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 14; ///< records 0..13 are carried over
    static constexpr int numPresets = 16;
    static constexpr int numSuperStates = 8;

    /** One preset of the previous generation, 340 bytes. */
    struct Preset
    {
        int32_t state;
        float values[numPresetValues];
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float values[numProgramValues];
    uint8_t loadSpeed;
    uint8_t unused0[3];
    float mix;
    int32_t superStates[numSuperStates];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char unused1[24];
};

static_assert(sizeof(OldGenerationProgram::Preset) == 340, "old preset record size");
static_assert(sizeof(OldGenerationProgram) == 5840, "old program record size");
static_assert(std::is_trivially_copyable<OldGenerationProgram>::value, "read as bytes");
static_assert(offsetof(OldGenerationProgram::Preset, interSpeed) == 48, "old preset layout");
static_assert(offsetof(OldGenerationProgram::Preset, syncControls) == 52, "old preset layout");
static_assert(offsetof(OldGenerationProgram, loadSpeed) == 48, "old program layout");
static_assert(offsetof(OldGenerationProgram, mix) == 52, "old program layout");
static_assert(offsetof(OldGenerationProgram, superStates) == 56, "old program layout");
static_assert(offsetof(OldGenerationProgram, syncControls) == 88, "old program layout");
static_assert(offsetof(OldGenerationProgram, presets) == 376, "old program layout");
static_assert(offsetof(OldGenerationProgram, unused1) == 5816, "old program layout");

/** The layout of OldGenerationProgram (its presets nested in it). */
const RecordLayout& oldGenerationProgramLayout();

/**
    What a current program takes from an OldGenerationProgram: the twelve values as twelve floats
    from byte `values` of the program (nine sound values, Gain, SuperSlider, InterSpeed), LoadSpeed
    into the flag byte at `loadSpeed`, Mix into `mix`, and each preset's eleven values and
    InterSpeed as twelve floats from byte `presetValues` of the preset. Sync records 0..13 are
    taken, later ones take their defaults (takeOldSyncControls).
*/
OldGenerationFields oldGenerationProgramFields(size_t values, size_t loadSpeed, size_t mix, size_t presetValues);
