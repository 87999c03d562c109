#pragma once

#include "engine/ParameterTable.h"

#include <vector>

/** Indices of the 31 Vantrel mono parameters, as the host, presets, OSC and MIDI number them. */
namespace VantrelMonoParam
{
enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    mix,
    gain,
    amplitudeVariation,
    vantrelVariation,
    followingTime,
    circleAmplitude,
    circleFrequency,
    xPos,
    yPos,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    gainAgit, ///< first agitation selector (16..24)
    mixAgit,
    yPosAgit,
    xPosAgit,
    amplitudeAgit,
    vantrelAgit,
    timeAgit,
    circleAmpAgit,
    circleFreqAgit, ///< last agitation selector
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count ///< 31
};
} // namespace VantrelMonoParam

/** The 31 rows of the Vantrel mono parameter table, in index order. */
const ParameterTable& vantrelMonoParameterTable();

/** The parameters whose value can follow the host tempo, in the order a program change re-syncs
    them: InterSpeed, the agitation speeds, Circle Frequency, Following Time. */
const std::vector<int>& vantrelMonoTempoParameters();
