#pragma once

#include "BelvoxParameters.h"
#include "BelvoxProgram.h"

#include "engine/MidiBinding.h"
#include "engine/StateFormat.h"
#include "engine/StateHeader.h"

#include <cstddef>
#include <cstdint>

/**
    The Belvox state chunk as data for the engine's read flow (StateReader.h): header {"Zarq",
    code, 103}, one block of program records (the current program, or all five) big-endian, the
    MIDI binding table in host order and, in a whole state, the block naming the current program.
    Both builds read each other's chunks and those of the older code "ZQFf". Belvox supplies its
    record layouts, codes, the version-102 upgrade and the conversion of the previous generation;
    reading, checking, replacing and applying are the engine's.
*/
class BelvoxState
{
public:
    static constexpr uint32_t stereoCode = fourCharCode("ZQFs"); ///< Zarq Belvox Stereo; also the program id
    static constexpr uint32_t appCode = fourCharCode("Belv");    ///< BelvoxApp
    static constexpr uint32_t olderCode = fourCharCode("ZQFf");
    static constexpr int numPrograms = 5;
    static constexpr size_t programBytes = sizeof(BelvoxProgram); ///< 17148
    static constexpr size_t bindingBytes = BelvoxParam::count * sizeof(MidiBinding); ///< 720
    static constexpr int largestEditorSide = 9999;

    static const StateFormat& format();

    /** Version 102 records lack agitation groups 2..4: their amplitudes and speeds become 0,
        tempo-sync records 30..32 the defaults, 33..35 the defaults but able, and record 18 able;
        in the program and in each of its presets. */
    static void upgradeFromVersion102(BelvoxProgram& program) noexcept;
};
