#pragma once

#include "engine/ParameterTable.h"

#include <vector>

/** Indices of the 35 Vantrel parameters, as the host, presets, OSC and MIDI learn number them. */
namespace VantrelParam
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
    separation,
    phase,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    gainAgit, ///< first agitation selector (18..28)
    mixAgit,
    yPosAgit,
    xPosAgit,
    amplitudeAgit,
    vantrelAgit,
    timeAgit,
    circleAmpAgit,
    circleFreqAgit,
    separationAgit,
    phaseAgit, ///< last agitation selector
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count ///< 35
};
} // namespace VantrelParam

/** The 35 rows of the Vantrel parameter table, in index order. */
const ParameterTable& vantrelParameterTable();

/** The parameters whose value can follow the host tempo, in the order a program change re-syncs
    them: InterSpeed, the agitation speeds, Circle Frequency, Following Time. */
const std::vector<int>& vantrelTempoParameters();
