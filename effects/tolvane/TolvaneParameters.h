#pragma once

#include "engine/ParameterTable.h"

/** Indices of the 51 Tolvane parameters, as the host, presets, OSC and MIDI learn number them. */
namespace TolvaneParam
{
enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    transpose1,
    delay1,
    gain1,
    transpose2,
    delay2,
    gain2,
    periodicFrequency,
    periodicAmplitude,
    periodicPhase,
    randomFrequency,
    randomAmplitude,
    randomSmooth,
    feedback,
    stereo,
    direct,
    xfade,
    window,
    pitchDetector,
    transpose,           ///< centre of Transpose 1 and 2; no program field of its own
    transposeDifference, ///< Transpose 1 - Transpose 2; no program field of its own
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    transpose1Agit, ///< first agitation selector; selectors 27..43 belong to parameters 3..19
    delay1Agit,
    gain1Agit,
    transpose2Agit,
    delay2Agit,
    gain2Agit,
    periodFreqAgit,
    periodAmplAgit,
    periodPhaseAgit,
    rndFreqAgit,
    rndAmplAgit,
    rndSmoothAgit,
    feedbackAgit,
    stereoAgit,
    directAgit,
    xfadeAgit,
    windowAgit, ///< last agitation selector
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    modulationWaveform,
    count ///< 51
};
} // namespace TolvaneParam

/** The 51 rows of the Tolvane parameter table, in index order. */
const ParameterTable& tolvaneParameterTable();

/** The row of parameter `index`; outside 0..50 a row with an empty name, default 0, 1024 continuous
    steps and no family. */
const ParameterRow& getTolvaneParameterInfo(int index);

/** The parameter an agitation selector (27..43) belongs to (3..19); -1 for any other index. */
int tolvaneAgitationSelectorTarget(int index);

/**
    Value of a MIDI key: for Transpose 1 and 2, (data - reference) semitones as a Transpose
    value; for any other index data / 127.
*/
float tolvaneKeyboardValue(int index, int data, int reference);
