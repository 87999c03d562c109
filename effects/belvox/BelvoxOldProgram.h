#pragma once

#include "BelvoxProgram.h"

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class MyEditor;

/**
    The Belvox program record of the previous generation, 5916 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; ConvertAndSwapProgram turns it into a BelvoxProgram.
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

/**
    Fills `program` from `old`, already turned to host order: the values, SuperSlider, InterSpeed,
    LoadSpeed, Mix, the cells, tempo-sync records 0..16 and the 16 presets. Records 17..35 take
    their defaults (not able to follow the tempo), every agitation value and selector becomes 0,
    the state word 1, and the editor size the one given (the open editor's request, 0 without an
    editor). The name keeps what `program` held. The result is unchecked: the caller validates it.
*/
void convertOldProgram(BelvoxProgram& program, const BelvoxOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight);

/** convertOldProgram from a record as the previous generation stored it (big-endian), with the
    size `editor` asks for. */
void ConvertAndSwapProgram(BelvoxProgram* program, const BelvoxOldProgram* old, MyEditor* editor);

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
