#pragma once

#include "engine/Coupling.h"
#include "engine/ParameterTable.h"

#include <cstdint>

/** Indices of the 37 Lumeria parameters, as the host, presets, OSC and MIDI number them. Each
    right-channel parameter is its left partner plus channelStride. */
namespace LumeriaParam
{
enum Index : int
{
    preset = 0,
    superSlider,
    interSpeed,
    mix,
    lGain,
    lHigh,
    lLow,
    lCenter,    ///< (High + Low) / 2 as last set; setting it moves High and Low
    lBandWidth, ///< High - Low as last set; setting it moves High and Low
    lReject,    ///< 0 pass, 1 reject
    rGain,
    rHigh,
    rLow,
    rCenter,
    rBandWidth,
    rReject,
    link,
    copyLeftToRight,
    copyRightToLeft,
    flip,
    loadSpeed,
    agitation1Ampl,
    agitation1Speed,
    agitation,
    leftCenterAgit, ///< first agitation selector
    leftBandAgit,
    rightCenterAgit,
    rightBandAgit,
    mixAgit,
    leftGainAgit,
    rightGainAgit, ///< last agitation selector
    agitation2Ampl,
    agitation3Ampl,
    agitation4Ampl,
    agitation2Speed,
    agitation3Speed,
    agitation4Speed,
    count ///< 37
};

constexpr int channelStride = rGain - lGain; // 6
} // namespace LumeriaParam

/** The 37 rows of the Lumeria parameter table, in index order. */
const ParameterTable& lumeriaParameterTable();

/**
    The parameters one write moves together: both channels' Gain, High, Low, Center, BandWidth and
    Pass/Reject, Link, Copy L->R, Copy R->L and Flip (4..19, member k is parameter 4 + k).

    A write of an edge keeps High at or above Low and recomputes Center and BandWidth; a write of
    Center or BandWidth moves both edges (BandWidth then keeps its value). With Link on, a write of
    a channel parameter is repeated once on the other channel's partner, with the value stored.
    Copy L->R and Copy R->L, switched on, copy one channel's edges, mode and gain to the other;
    Flip, switched from off to on, swaps the channels. Switches store 0 or 1.
*/
namespace lumeriaCoupling
{
constexpr int first = LumeriaParam::lGain;
constexpr int size = LumeriaParam::flip - LumeriaParam::lGain + 1; // 16

/** The coupling's rule (Coupling::Rule): applies a write of `value` (within 0..1) to member
    `written` over `values`, the current values of the members in member order; answers one bit per
    member it set. Plain arithmetic: any thread, no allocation. */
uint32_t write(int written, float value, float* values) noexcept;

/** The members 4..19 and their rule, for the table's rows. */
const Coupling& coupling();

/** While one lives on the calling thread, Link repeats nothing: a program's value list sets both
    channels, each to its own values; Link repeats hand edits only. */
class ValueListScope
{
public:
    ValueListScope() noexcept;
    ~ValueListScope();
    ValueListScope(const ValueListScope&) = delete;
    ValueListScope& operator=(const ValueListScope&) = delete;

private:
    bool outer;
};
} // namespace lumeriaCoupling

/** Value of a MIDI key or controller value `data` (0..127): for the frequency parameters the
    position of that note's frequency (440 Hz at 69) in `context`; for any other index data / 127. */
float lumeriaKeyboardValue(int index, int data, const ValueContext& context);
