#pragma once

#include "VantrelParameters.h"
#include "VantrelProgram.h"

#include "engine/MidiBinding.h"
#include "engine/StateFormat.h"
#include "engine/StateHeader.h"

#include <cstddef>
#include <cstdint>

/**
    The Vantrel state chunk as data for the engine's read flow (StateReader.h): header {"Zarq",
    code, 103}, one block of program records (the current program, or all five) big-endian, the
    MIDI binding table in host order and, in a whole state, the block naming the current program.
    Vantrel supplies its record layouts, codes, the version-102 upgrade and the conversion of the
    previous generation; reading, checking, replacing and applying are the engine's.
*/
class VantrelState
{
public:
    static constexpr uint32_t stereoCode = fourCharCode("ZQVS"); ///< Zarq Vantrel Stereo; also the program id
    static constexpr uint32_t unitCode = fourCharCode("VanS");   ///< Zarq Vantrel
    static constexpr uint32_t olderCode = fourCharCode("Vant");  ///< accepted by both readers
    static constexpr int numPrograms = 5;
    static constexpr size_t programBytes = sizeof(VantrelProgram); ///< 17140
    static constexpr size_t bindingBytes = VantrelParam::count * sizeof(MidiBinding); ///< 700
    static constexpr int oldProgramBytes = 5840;
    static constexpr int oldWholeStateBytes = numPrograms * oldProgramBytes; ///< 29200
    static constexpr int32_t largestEditorSide = 9999;

    static const StateFormat& format();

    /** Version 102 records lack agitation groups 2..4: their amplitudes and speeds become 0, the
        tempo-sync records of 29..31 the defaults, of 32..34 the defaults but able, and that of 16
        able; in the program and in each of its presets. */
    static void upgradeFromVersion102(VantrelProgram& program) noexcept;
};
