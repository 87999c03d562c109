#pragma once

#include "VantrelProgram.h"

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class MyEditor;

/**
    The Vantrel program record of the previous generation, 5840 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; ConvertAndSwapProgram turns it into a VantrelProgram.
*/
struct VantrelOldProgram
{
    /** The nine sound values, Gain, SuperSlider, InterSpeed. */
    static constexpr int numProgramValues = 12;
    /** The nine sound values, Gain, Mix. */
    static constexpr int numPresetValues = 11;
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 14; ///< records 0..13 are carried over
    static constexpr int numPresets = 16;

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
    int32_t superStates[VantrelProgram::numSuperStates];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char unused1[24];
};

/**
    Fills `program` from `old`, already in host order: the nine sound values, Gain, SuperSlider,
    InterSpeed, LoadSpeed, Mix, the cells, tempo-sync records 0..13 and the 16 presets. Records
    14..34 take their defaults (not able), every agitation value and selector becomes 0, the state
    word 1 and the editor size the one given. The name and the reserved fields of `program` keep
    what they held. The result is unchecked: the caller validates it before using it.
*/
void convertOldProgram(VantrelProgram& program, const VantrelOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight);

/** convertOldProgram from a record as the previous generation stored it (big-endian), with the
    size `editor` asks for. */
void ConvertAndSwapProgram(VantrelProgram* program, const VantrelOldProgram* old, MyEditor* editor);

static_assert(sizeof(VantrelOldProgram::Preset) == 340, "old preset record size");
static_assert(sizeof(VantrelOldProgram) == 5840, "old program record size");
static_assert(std::is_trivially_copyable<VantrelOldProgram>::value, "read as bytes");
static_assert(offsetof(VantrelOldProgram::Preset, interSpeed) == 48, "old preset layout");
static_assert(offsetof(VantrelOldProgram::Preset, syncControls) == 52, "old preset layout");
static_assert(offsetof(VantrelOldProgram, loadSpeed) == 48, "old program layout");
static_assert(offsetof(VantrelOldProgram, mix) == 52, "old program layout");
static_assert(offsetof(VantrelOldProgram, superStates) == 56, "old program layout");
static_assert(offsetof(VantrelOldProgram, syncControls) == 88, "old program layout");
static_assert(offsetof(VantrelOldProgram, presets) == 376, "old program layout");
static_assert(offsetof(VantrelOldProgram, unused1) == 5816, "old program layout");
