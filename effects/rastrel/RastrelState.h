#pragma once

#include "RastrelParameters.h"
#include "RastrelProgram.h"

#include "engine/MidiBinding.h"
#include "engine/StateFormat.h"
#include "engine/StateHeader.h"

#include <cstddef>
#include <cstdint>

/**
    The Rastrel state chunk as data for the engine's read flow (StateReader.h): header {"Zarq",
    code, 103}, one block of program records (the current program, or all five) big-endian, the
    MIDI binding table in host order. Every reader takes the codes of all three builds. Rastrel
    supplies its record layouts, codes, the version-102 upgrade and the conversion of the previous
    generation; reading, checking, replacing and applying are the engine's.
*/
class RastrelState
{
public:
    static constexpr uint32_t appCode = fourCharCode("Vrek");    ///< RastrelApp and Zarq Rastrel
    static constexpr uint32_t stereoCode = fourCharCode("ZV5S"); ///< Zarq Vrek Stereo; also the program id
    static constexpr uint32_t monoCode = fourCharCode("ZQV5");   ///< Zarq Vrek
    static constexpr int numPrograms = 5;
    static constexpr size_t programBytes = sizeof(RastrelProgram); ///< 22444
    static constexpr size_t bindingBytes = RastrelParam::count * sizeof(MidiBinding); ///< 1060
    static constexpr int32_t largestEditorSide = 9999;

    /** What the engine's read flow needs to know of Rastrel's chunk. */
    static const StateFormat& format();

    /** Version 102 records lack agitation groups 2..4: their amplitudes and speeds become 0, the
        tempo-sync entry of Agitation 1 Speed able, those of the three amplitudes the defaults and
        those of the three speeds the defaults but able; in the program and in each preset. */
    static void upgradeFromVersion102(RastrelProgram& program) noexcept;
};
