#pragma once

#include "engine/ParameterTable.h"

#include <vector>

/** Indices of the 40 Stilmo parameters, as the host, presets, OSC and MIDI learn number them. */
namespace StilmoParam
{
enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    mix,
    gain,
    begin,
    end,
    center,   ///< (Begin + End) / 2, or as last set; setting it moves Begin and End
    duration, ///< End - Begin, or as last set; setting it moves Begin and End
    pitch,
    pitchOffset,
    randomPitch,
    randomDur,
    loops,
    stereo,
    hold, ///< the "Stilmo" switch: on holds the capture and plays it
    resetPhases,
    randomPhases,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    beginAgit, ///< first of the ten contiguous selectors (22..31)
    endAgit,
    gainAgit,
    mixAgit,
    pitchAgit,
    offsetAgit,
    randomPitchAgit,
    randomDurAgit,
    loopsAgit,
    stereoAgit, ///< last of the contiguous selectors
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    centerAgit,
    durationAgit,
    count ///< 40
};
} // namespace StilmoParam

/** The 40 rows of the Stilmo parameter table, in index order. Times are shown for the standard
    capture at 44.1 kHz until an instance sets its own context. */
const ParameterTable& stilmoParameterTable();

/** The parameters whose value can follow the host tempo, in the order a program change re-syncs
    them: Duration, InterSpeed, then the four agitation speeds. */
const std::vector<int>& stilmoTempoParameters();

/** A MIDI key's value for parameter `index`: Pitch takes the key's distance from `reference` in
    semitones, any other parameter note / 127. */
float stilmoKeyboardValue(int index, int note, int reference);
