#pragma once

#include "dsp/VantrelSettings.h"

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

/** The values the signal path reads at the top of each block, one slot each (normalised). */
namespace VantrelDsp
{
enum Slot : int
{
    // The settings both moving-source paths share, as VantrelSettings numbers them.
    mix = VantrelSettings::mixSlot,
    gain = VantrelSettings::gainSlot,
    amplitudeVariation = VantrelSettings::amplitudeVariationSlot,
    vantrelVariation = VantrelSettings::vantrelVariationSlot,
    followingTime = VantrelSettings::followingTimeSlot,
    circleAmplitude = VantrelSettings::circleAmplitudeSlot,
    circleFrequency = VantrelSettings::circleFrequencySlot,
    xPos = VantrelSettings::numSharedSlots,
    yPos,
    separation,
    phase,
    count
};
} // namespace VantrelDsp

/** The 35 rows of the Vantrel parameter table, in index order. */
const ParameterTable& vantrelParameterTable();

/** The parameters whose value can follow the host tempo, in the order a program change re-syncs
    them: InterSpeed, the agitation speeds, Circle Frequency, Following Time. */
const std::vector<int>& vantrelTempoParameters();
