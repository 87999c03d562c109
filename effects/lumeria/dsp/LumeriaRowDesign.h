#pragma once

#include "LumeriaRows.h"

/*
    How a row of the band filter is designed: the analog 8th-order elliptic low-pass prototype
    (pass-band edge 1 rad/s) and its low-pass-to-high-pass transform, each second-order section
    through the bilinear transform s = (1 - z⁻¹) / ((1 + z⁻¹) t). t = tan(π f / rate) puts the
    pass-band edge at f; CoefsLumeria's rows take t at 44.1 kHz, the other rates' rows a t that
    keeps each row's half-power frequency where it is at 44.1 kHz. Internal to the filter tables.
*/
namespace lumeria::design
{
/** A low-pass row {g, a2, a1, b1 per section}, unrounded: the sections' DC gains are 1/256, 1,
    1, 1. */
void lowPassRow(double t, std::array<double, LumeriaRows::lowPassRowSize>& row) noexcept;

/** A high-pass row {g, then b1, a1, a2 per section}, unrounded: g puts the gain at the Nyquist
    frequency at CoefsLumeria::highPassNyquistDb. */
void highPassRow(double t, std::array<double, LumeriaRows::highPassRowSize>& row) noexcept;

/** The low-pass cascade's gain (1 at DC) at `hz` when designed with `t` for `rate`. */
double lowPassGain(double t, double hz, double rate) noexcept;

/** The prototype low-pass's half-power frequency in rad/s (about 1.068); its high-pass transform
    is at half power at the inverse. */
double halfPowerFrequency() noexcept;
} // namespace lumeria::design
