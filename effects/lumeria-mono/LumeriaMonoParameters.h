#pragma once

#include "engine/Coupling.h"
#include "engine/ParameterTable.h"

#include <vector>

/** Indices of the 24 Lumeria mono parameters, as the host, presets, OSC and MIDI number them.
    Gain, High, Low, Center, BandWidth and Pass/Reject sit where Lumeria's left channel has them. */
namespace LumeriaMonoParam
{
enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    mix,
    gain,
    high,
    low,
    center,    ///< (High + Low) / 2 as last set; setting it moves High and Low
    bandWidth, ///< High - Low as last set; setting it moves High and Low
    reject,    ///< 0 pass, 1 reject
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    centerAgit, ///< first agitation selector
    bandAgit,
    mixAgit,
    gainAgit, ///< last agitation selector
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count ///< 24
};
} // namespace LumeriaMonoParam

/** The 24 rows of the Lumeria mono parameter table, in index order. */
const ParameterTable& lumeriaMonoParameterTable();

/** High, Low, Center and BandWidth (5..8), moved together by Lumeria's rule for one channel
    without a link: an edge keeps High at or above Low and recomputes Center and BandWidth; Center
    or BandWidth moves both edges. */
const Coupling& lumeriaMonoCoupling();

/** The parameters whose value can follow the host tempo, in the order a program change re-syncs
    them: InterSpeed and the four agitation speeds. */
const std::vector<int>& lumeriaMonoTempoParameters();
