#pragma once

#include "engine/ParameterTable.h"

/** Indices of the 36 Belvox parameters, as the host, presets, OSC and MIDI learn number them. */
namespace BelvoxParam
{
enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    gain,
    mix,
    low,
    high,
    center, ///< (Low + High) / 2, or as last set; setting it moves Low and High
    width,  ///< High - Low, or as last set; setting it moves Low and High
    distribution,
    random,
    sampleHoldRate,
    filterCount,
    resonance,
    type,
    stereo,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    lowAgit, ///< first agitation selector
    highAgit,
    gainAgit,
    mixAgit,
    filtersAgit,
    distributionAgit,
    randomAgit,
    sampleHoldAgit,
    resonanceAgit,
    stereoAgit, ///< last agitation selector
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count ///< 36
};
} // namespace BelvoxParam

/** The 36 rows of the Belvox parameter table, in index order. */
const ParameterTable& belvoxParameterTable();

/**
    Value of a MIDI key or controller value `data` (0..127): for Low, High and Center the
    position of that note's frequency (440 Hz at 69); for any other index data / 127.
*/
float belvoxKeyboardValue(int index, int data);
