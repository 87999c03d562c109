#pragma once

#include "engine/ParameterTable.h"

/** Indices of the 53 Rastrel parameters, as the host, presets, OSC and MIDI learn number them. */
namespace RastrelParam
{
constexpr int numCombs = 5;

enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    mix,
    gain,
    masterFrequency,
    frequency1, ///< frequencies of combs 1..5: 6..10
    masterResonance = frequency1 + numCombs,
    resonance1, ///< resonances of combs 1..5: 12..16
    masterLowPass = resonance1 + numCombs,
    lowPass1, ///< low-pass values of combs 1..5: 18..22
    loadSpeed = lowPass1 + numCombs,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    masterFrequencyAgit, ///< first agitation selector; 27..44 belong to parameters 5..22
    mixAgit = masterFrequencyAgit + 18,
    gainAgit,            ///< last agitation selector
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count ///< 53
};
static_assert(loadSpeed == 23 && masterFrequencyAgit == 27 && gainAgit == 46 && count == 53, "parameter numbering");
} // namespace RastrelParam

/** The 53 rows of the Rastrel parameter table, in index order. */
const ParameterTable& rastrelParameterTable();

/**
    Value of a MIDI note bound to parameter `index`: Master Frequency follows the note as a
    factor 2^(semitones / 12) around the reference note (clipped to 0..1), Frequency 1 takes the
    note's pitch in Hz, any other index note / 127.
*/
float rastrelKeyboardValue(int index, int note, int reference);
