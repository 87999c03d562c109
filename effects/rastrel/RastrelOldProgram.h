#pragma once

#include "RastrelProgram.h"

#include "engine/SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

class MyEditor;

/**
    The Rastrel program record of the previous generation, 6452 bytes, big-endian as it was
    written. It has no header: a chunk is taken for one (or five) of these by its size alone.
    Only read, never written; ConvertAndSwapProgram turns it into a RastrelProgram.
*/
struct RastrelOldProgram
{
    static constexpr int numCombValues = 18;      ///< parameters 5..22, in index order
    static constexpr int numSyncControls = 24;
    static constexpr int numReadSyncControls = 23; ///< entries 0..22 are carried over
    static constexpr int numPresets = 16;

    /** One preset of the previous generation, 376 bytes. */
    struct Preset
    {
        int32_t state;
        float combValues[numCombValues];
        float gain;
        float mix;
        float interSpeed;
        SyncControl syncControls[numSyncControls];
    };

    float combValues[numCombValues];
    float gain;
    float superSlider;
    float interSpeed;
    uint8_t loadSpeed;
    uint8_t padding[3];
    float mix;
    int32_t superConfig[RastrelProgram::numSuperCells];
    SyncControl syncControls[numSyncControls];
    Preset presets[numPresets];
    char unused[24];
};

/**
    Fills `program` from `old`, already turned to host order: the 18 comb values, Gain, SuperSlider,
    InterSpeed, LoadSpeed, Mix, the super-slider cells, tempo-sync entries 0..22 and the 16 presets
    (state, comb values, Gain, Mix, InterSpeed, entries 0..22). Entries 23..52 take the defaults
    (unable, off, count 1, note index 4), entries 53..83, the reserved areas, every agitation value
    and selector become 0, the state word 1, and the editor size the one given. The name keeps what
    `program` held. The result is unchecked: the caller validates it before using it.
*/
void convertOldProgram(RastrelProgram& program, const RastrelOldProgram& old, int32_t editorWidth,
                       int32_t editorHeight);

/** convertOldProgram from a record as the previous generation stored it (big-endian), with the
    size `editor` asks for (0 without one). */
void ConvertAndSwapProgram(RastrelProgram* program, const RastrelOldProgram* old, MyEditor* editor);

static_assert(sizeof(RastrelOldProgram::Preset) == 376, "old preset record size");
static_assert(sizeof(RastrelOldProgram) == 6452, "old program record size");
static_assert(std::is_trivially_copyable<RastrelOldProgram>::value, "read as bytes");
static_assert(offsetof(RastrelOldProgram::Preset, gain) == 76, "old preset layout");
static_assert(offsetof(RastrelOldProgram::Preset, syncControls) == 88, "old preset layout");
static_assert(offsetof(RastrelOldProgram, gain) == 72, "old program layout");
static_assert(offsetof(RastrelOldProgram, loadSpeed) == 84, "old program layout");
static_assert(offsetof(RastrelOldProgram, mix) == 88, "old program layout");
static_assert(offsetof(RastrelOldProgram, superConfig) == 92, "old program layout");
static_assert(offsetof(RastrelOldProgram, syncControls) == 124, "old program layout");
static_assert(offsetof(RastrelOldProgram, presets) == 412, "old program layout");
static_assert(offsetof(RastrelOldProgram, unused) == 6428, "old program layout");
