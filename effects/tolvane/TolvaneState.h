#pragma once

#include "TolvaneOldProgram.h"
#include "TolvaneParameters.h"
#include "TolvanePreset.h"
#include "TolvaneProgram.h"

#include "engine/MidiBinding.h"
#include "engine/StateHeader.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class MyEditor;
class Tolvane;

/**
    The Tolvane state chunk: header {"Zarq", code, 103}, one block of program records (the current
    program, or all five) big-endian, and the MIDI binding table in host order.

    Readers work in two stages. The parse stage copies the records out of the chunk into scratch
    programs, turns them to host order, upgrades version 102, converts the previous generation's
    raw records and validates everything; it never reads outside the chunk and touches nothing the
    processor holds. Only a chunk that passes replaces the programs, after which the current
    program is applied, so that a restored state is what plays and what the editor and the host
    show. A refused chunk leaves programs, bindings and editor size as they were.
*/
class TolvaneState
{
public:
    static constexpr uint32_t stereoCode = fourCharCode("ZTos"); ///< Zarq Tolvane Stereo; also the program id
    static constexpr uint32_t appCode = fourCharCode("Tolv");    ///< TolvaneApp
    static constexpr uint32_t olderCode = fourCharCode("ZQTV");  ///< accepted by the current-program reader
    static constexpr int numPrograms = 5;
    static constexpr size_t programBytes = sizeof(TolvaneProgram); ///< 21288
    static constexpr size_t presetBytes = sizeof(TolvanePreset);   ///< 1248
    static constexpr size_t bindingBytes = TolvaneParam::count * sizeof(MidiBinding); ///< 1020
    static constexpr int oldProgramBytes = (int) sizeof(TolvaneOldProgram);       ///< 6316
    static constexpr int oldWholeStateBytes = numPrograms * oldProgramBytes;      ///< 31580
    /** Editor sizes a record can hold; also the test that tells a host-order record. */
    static constexpr int32_t largestEditorSide = 9999;

    //==============================================================================================
    // Records

    /** Swaps every swapped field of a preset, unconditionally (see TolvaneProgram::SwapToBig). */
    static void presetToBig(TolvanePreset& preset) noexcept;
    /** The values of a preset back from big-endian; its tempo-sync table only when its content
        shows the other byte order. */
    static void presetToHost(TolvanePreset& preset) noexcept;

    /** Version 102 records lack agitation groups 2..4: their amplitudes and speeds become 0,
        tempo-sync records 44..46 the defaults, 47..49 the defaults but able, and record 25 able;
        in the program and in each of its presets. */
    static void upgradeFromVersion102(TolvaneProgram& program) noexcept;

    /** Makes a host-order record safe to use: finite values outside 0..1 are clamped. False, with
        the record half-checked, when it holds what no writer produces: a non-finite value, a
        LoadSpeed byte, slot, preset state, tempo-sync record (0..50) or editor size out of range,
        or a name without its terminating zero. */
    static bool sanitise(TolvaneProgram& program) noexcept;
    /** True when sanitise would accept `program` unchanged. */
    static bool isValid(const TolvaneProgram& program);

    //==============================================================================================
    // Parsing: no processor involved

    /** What a reader took from a chunk, checked and in host order. */
    struct Parsed
    {
        std::vector<TolvaneProgram> programs;
        /** The binding table inside the chunk, or null when the chunk has none (the bindings
            then stay as they are). */
        const uint8_t* bindings = nullptr;
    };

    /**
        Current-program chunk of `size` bytes: one previous-generation record (6316 bytes,
        converted over a copy of `held`), or a chunk with the code "ZTos", "Tolv" or "ZQTV",
        version 102 or above and a program block of at least one record. False on anything else.
    */
    static bool parseCurrentProgram(const void* data, int size, const TolvaneProgram& held, MyEditor* editor,
                                    Parsed& out);

    /**
        Whole-state chunk: five previous-generation records (31580 bytes, converted over copies of
        `held`, five programs), or a chunk with the code `ownCode`, version 102 or above and a
        program block of at least five records.
    */
    static bool parseWholeState(const void* data, int size, uint32_t ownCode, const TolvaneProgram* held,
                                MyEditor* editor, Parsed& out);

    /** The chunk of `programs` (`count` records, big-endian) written with `code`. */
    static void writeChunk(juce::MemoryBlock& dest, uint32_t code, const TolvaneProgram* programs, int count,
                           const MidiBinding* bindings);

    //==============================================================================================
    // The processor's side (Tolvane's state operations call these)

    static void write(Tolvane& effect, juce::MemoryBlock& dest, bool wholeState);
    static void read(Tolvane& effect, const void* data, int size, bool wholeState);
    static bool compare(Tolvane& effect, const void* data, int size);

private:
    /** Takes over a parsed state: programs, editor size, bindings; then plays the current program. */
    static void apply(Tolvane& effect, const Parsed& parsed, bool wholeState);
};
