#pragma once

#include "StateFormat.h"
#include "myMemoryBlock.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

/**
    The read and write flow of every effect's state chunk, driven by its StateFormat.

    Reading is one pass that touches nothing the effect holds: the chunk is parsed (or, at the size
    of whole old records, taken for the previous generation), its records are copied out, turned
    to host order, upgraded by the named steps and validated. Only a chunk that passes is handed
    back; the caller then replaces its programs and applies the current one.
*/

/** What a reader took from a chunk, checked and in host order. */
struct ParsedState
{
    /** The program records, one after the other. */
    std::vector<uint8_t> records;
    int count = 0;
    /** The binding table inside the chunk, or null when it has none (the bindings stay). */
    const uint8_t* bindings = nullptr;
    /** The program current when a whole state was written; -1 when the chunk does not say. */
    int currentProgram = -1;
    /** A reader placed after the binding table, where an effect's own blocks start (its next
        getNextBlock returns the first of them); valid only while the parsed chunk is, and only
        when `bindings` is set. */
    myMemoryBlock effectBlocks;

    uint8_t* record(int n) noexcept { return records.data() + (size_t) n * (records.size() / (size_t) count); }
    const uint8_t* record(int n) const noexcept
    {
        return records.data() + (size_t) n * (records.size() / (size_t) count);
    }
};

/** Which of the two chunks a reader or writer deals with. */
enum class StateScope
{
    currentProgram, ///< one program record, the codes of every build
    wholeState      ///< every program and the current program's number
};

/**
    Parses `size` bytes at `data`. `held` points to the programs the effect holds (one for the
    current-program scope, all for the whole state): an old record is converted over a copy of
    them, so whatever the conversion does not write keeps its value. False, with `out` untouched,
    for anything no writer produces.
*/
bool parseState(const StateFormat& format, StateScope scope, const void* data, int size, uint32_t ownCode,
                const void* held, int32_t editorWidth, int32_t editorHeight, ParsedState& out);

/** Appends an effect's own blocks to a chunk being written. */
using EffectBlockWriter = std::function<void(myMemoryBlock& writer)>;

/** Appends the chunk of `count` host-order records to `dest`, written with `code`: header,
    records, bindings, then what `effectBlocks` appends (when given), and for a whole state the
    block naming `currentProgram`. A null binding table is written as none. */
void writeState(const StateFormat& format, StateScope scope, juce::MemoryBlock& dest, uint32_t code,
                const void* records, int count, const void* bindings, int currentProgram,
                const EffectBlockWriter& effectBlocks = {});
