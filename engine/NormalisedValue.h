#pragma once

#include "MyNumeric.h"

/** A normalised value that came from outside (host, OSC, MIDI, typed text, a state chunk), made
    safe to use as a table index or DSP input: finite and within 0..1, NaN taken as 0. */
inline float sanitiseNormalised(float v) noexcept
{
    return Clip(0.0f, 1.0f, v);
}
