#pragma once

#include <cstdint>

/** The MIDI message bound to one parameter. The binding block of a state chunk is a table of these
    in parameter order, in host byte order. */
struct MidiBinding
{
    enum Type : int32_t
    {
        typeNone = 0,
        typeController = 1,
        typeNote = 2,
        typePitchWheel = 3,
        typeProgramChange = 4
    };

    int32_t type;
    int32_t channel;     ///< 1..16
    int32_t controller;  ///< controller number for type controller
    int32_t note;        ///< lowest note for type note; 60 otherwise when learned
    int32_t spare;       ///< saved unchanged, never read
};
static_assert(sizeof(MidiBinding) == 20, "MidiBinding is part of the saved state layout");
