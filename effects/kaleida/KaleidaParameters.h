#pragma once

#include "engine/ParameterTable.h"

#include <vector>

/** Indices of the 36 Kaleida parameters, as the host, presets, OSC and MIDI learn number them. */
namespace KaleidaParam
{
enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    mix,
    gain,
    fragment,
    envelope,
    delay,
    initialPitch,
    finalPitch,
    randomPitch,
    feedback,
    density,
    stereo,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    gainAgit, ///< first agitation selector (18..28)
    mixAgit,
    fragmentAgit,
    envelopeAgit,
    delayAgit,
    initialAgit,
    finalAgit,
    randomAgit,
    feedbackAgit,
    densityAgit,
    stereoAgit, ///< last agitation selector
    pause,
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count ///< 36
};
} // namespace KaleidaParam

/** The 36 rows of the Kaleida parameter table, in index order. */
const ParameterTable& kaleidaParameterTable();

/** The parameters whose value can follow the host tempo, in the order a program change re-syncs
    them: InterSpeed, then the four agitation speeds. */
const std::vector<int>& kaleidaTempoParameters();

/** A MIDI key's value for parameter `index`: Initial and Final Pitch take the key's distance from
    `reference` in semitones, any other parameter note / 127. */
float kaleidaKeyboardValue(int index, int note, int reference);
