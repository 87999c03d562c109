#pragma once

#include "TolvaneOldProgram.h"
#include "TolvaneParameters.h"
#include "TolvanePreset.h"
#include "TolvaneProgram.h"

#include "engine/MidiBinding.h"
#include "engine/StateFormat.h"
#include "engine/StateHeader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MyEditor;

/**
    The Tolvane state chunk as data for the engine's read flow (StateReader.h): header {"Zarq",
    code, 103}, one block of program records (the current program, or all five) big-endian, the
    MIDI binding table in host order and, in a whole state, the block naming the current program.
    Tolvane supplies its record layouts, codes, the version-102 upgrade and the conversion of the
    previous generation; reading, checking, replacing and applying are the engine's.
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

    /** What the engine's read flow needs to know of Tolvane's chunk. */
    static const StateFormat& format();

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
        /** The program current when a whole state was written; -1 when the chunk does not say. */
        int currentProgram = -1;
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
};
