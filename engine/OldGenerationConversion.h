#pragma once

#include "ProgramValues.h"
#include "RecordLayout.h"
#include "SyncControl.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

/** Bytes an old record hands to the current one: `bytes` from byte `from` of the old record to
    byte `to` of the current one. */
struct OldFieldCopy
{
    size_t from = 0;
    size_t to = 0;
    size_t bytes = 0;
};

/** `count` floats from `from` to `to`. */
constexpr OldFieldCopy oldFloats(size_t from, size_t to, size_t count = 1) noexcept
{
    return { from, to, count * sizeof(float) };
}

/** One byte (a flag such as LoadSpeed). */
constexpr OldFieldCopy oldByte(size_t from, size_t to) noexcept
{
    return { from, to, 1 };
}

/**
    An effect's program record of the previous generation and what of it a current record takes.
    The old generation had a shorter sync table and no agitation groups 2 to 4; chunks carried its
    records without a header, so a chunk is taken for them by its size alone.
*/
struct OldGenerationFields
{
    /** The old program record as it was written (big-endian, its presets nested in it); null when
        the effect had no previous generation. */
    const RecordLayout* program = nullptr;
    /** What the old program record hands over (values, SuperSlider, InterSpeed, LoadSpeed...). */
    std::vector<OldFieldCopy> programFields;
    /** What each old preset hands over besides its state word. */
    std::vector<OldFieldCopy> presetFields;
    /** Values of the value list the old generation did not have and that start at these
        rather than at 0, in the program and in each preset that holds them: {parameter,
        normalised value} (a gain whose 0 would be silence). */
    std::vector<std::pair<int, float>> lackedValues;
    /** Program floats the old generation lacked and whose current default is not 0 (or that the
        program keeps outside the value list): {offset, value}, set after the copies. */
    std::vector<std::pair<size_t, float>> programFloatsSet;
    /** Program floats the old generation kept on another scale: {offset, factor}, multiplied
        after the copies. */
    std::vector<std::pair<size_t, float>> programFloatsScaled;
    /** The replaced program's state word stays as it was; otherwise it becomes 1. */
    bool keepsStateWord = false;
    /** The replaced records' reserved bytes (the unused sync records among them) stay as they were;
        otherwise they become 0. */
    bool keepsReservedBytes = false;
};

/** Sync records 0..numCarried - 1 from the old table, numCarried..numParameters - 1 (parameters the
    old generation did not have) at their defaults; the reserved records after them are left as
    they are. */
void takeOldSyncControls(SyncControl* dest, const SyncControl* old, int numCarried, int numParameters) noexcept;

/**
    Fills `program`, a host-order copy of the program record (`layout`) it replaces, from `old`, an
    old program record already turned to host order. What every effect's conversion does alike:
    every value of the value list becomes 0 (or its `lackedValues` entry) before the fields' copies
    give theirs (the agitation values and selectors the old generation lacked stay 0), the
    super-slider cells and the presets' state words are taken over, sync records as
    takeOldSyncControls says, the editor size becomes the one given (the open editor's request, 0
    without one), and the program floats `fields` sets take their values. The name keeps what
    `program` held. The result is unchecked: the reader validates it.
*/
void convertOldProgram(const OldGenerationFields& fields, const RecordLayout& layout, const ProgramValues& values,
                       void* program, const void* old, int32_t editorWidth, int32_t editorHeight) noexcept;
