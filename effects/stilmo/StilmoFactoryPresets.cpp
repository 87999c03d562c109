/*
 * Turns the factory preset text table into normalised parameter values. Each cell is parsed by its
 * column's value family under a context that carries a rate and a capture base, so Begin and End
 * read differently for each capture length. The context-free readRow uses 44.1 kHz and the
 * standard capture, and readRowValues writes that row into a parameter-indexed array. The
 * interpolation cell is the one cell no family reads: it is scanned as a plain number and divided
 * by 30.
 */
#include "StilmoFactoryPresets.h"

#include "StilmoParameters.h"
#include "StilmoValues.h"
#include "dsp/StilmoCapture.h"

#include "engine/MyNumeric.h"

#include <algorithm>
#include <cstring>

namespace StilmoFactoryPresets
{
// Cells: Begin (s), End (s), Pitch (semitones), Pitch Offset (%), Random Pitch (%), Random Dur
// (ms), Nr of loops, Stereo (%), Gain (dB), interpolation time (/ 30). Rows 12 and 13 hold a Begin
// later than their End: a recall makes the two equal.
const char PresetString[numRows][numCells][cellSize] = {
    { "05.0", " 7.0", "   0", "   0", "   0", "   8", "   6", " 100", "   0", "  2" }, // 0
    { "0.10", " 7.0", "   0", "   0", "   0", "   8", "  20", " 100", "   0", "  2" }, // 1
    { "0.10", " 7.0", "   0", "   0", "   0", "  60", "  20", " 100", "   0", "  2" }, // 2
    { " 7.0", "12.0", "   0", "   0", "   0", "  60", "  20", " 100", "   0", "  2" }, // 3
    { "0.10", " 7.0", "   0", "  .6", "   0", "   5", "  10", " 100", "   0", "  2" }, // 4
    { " 7.0", "12.0", "   0", "  .6", "   0", "   5", "  10", " 100", "   0", "  2" }, // 5
    { "0.10", " 7.0", "  10", "   0", "   0", " 100", "   6", " 100", "   0", "  2" }, // 6
    { " 7.0", "12.0", "  10", "   0", "   0", " 100", "   6", " 100", "   0", "  2" }, // 7
    { "0.10", " 7.0", " -10", "   0", "   0", " 150", "   6", " 100", "   0", "  2" }, // 8
    { "07.0", "12.0", " -10", "   0", "   0", " 150", "   6", " 100", "   0", "  2" }, // 9
    { "10.0", "11.0", "  15", "   0", "   0", "   8", "  20", " 100", "   0", "  2" }, // 10
    { " 1.5", " 3.0", "  15", "   0", "   0", "   8", "  20", " 100", "   0", "  2" }, // 11
    { "11.5", "11.0", "  15", "  .1", "   0", "   0", "  30", " 100", " -15", "  2" }, // 12
    { "11.0", " 6.0", "  15", "  .1", "   0", "   0", "  30", " 100", " -15", "  2" }, // 13
    { "0.10", "1.00", "   0", "   0", "   0", "   8", "   6", " 100", "   0", "  2" }, // 14
    { "0.10", "1.00", "   0", "   0", "   0", "   8", "   6", " 100", "   0", "  2" }, // 15
};

namespace
{
// A cell that fills all 8 bytes has no terminator, so it is copied into a zeroed 9-byte buffer
// before parsing. A cell its family refuses reads as 0.
float readCell(const ValueFamily& family, const char* cell, const ValueContext& context)
{
    char copy[cellSize + 1] = {};
    std::memcpy(copy, cell, cellSize);
    return family.parse(copy, context).value_or(0.0f);
}
} // namespace

Row readRow(int row, const ValueContext& context)
{
    namespace F = stilmo::families;
    // A row outside the table is clamped rather than rejected: -3 reads row 0 and 20 reads row 15.
    const auto& r = PresetString[std::clamp(row, 0, numRows - 1)];
    Row out {};
    out.begin = readCell(F::pointeur, r[0], context);
    out.end = readCell(F::pointeur, r[1], context);
    out.pitch = readCell(F::pitch, r[2], context);
    out.pitchOffset = readCell(F::pitchOffset, r[3], context);
    out.randomPitch = readCell(F::randomPitch, r[4], context);
    out.randomDur = readCell(F::randomDur, r[5], context);
    out.loops = readCell(F::loop, r[6], context);
    out.stereo = readCell(F::stereo, r[7], context);
    out.gain = readCell(F::gain, r[8], context);

    // For example, cell "  2" gives 2 / 30 ≈ 0.0667.
    float cell9 = 0.0f;
    mySscanf(r[9], "%f", &cell9);
    out.interSpeed = cell9 / 30.0f;
    return out;
}

Row readRow(int row)
{
    // The same reading readRowValues uses, so factory presets hold the times of the standard
    // capture whatever this instance's capture length or rate.
    return readRow(row, ValueContext { 44100.0f, StilmoCapture::standardBase });
}

// Only these ten parameter slots are written; every other entry of `values` is left as it was, and
// `values` must reach the highest of these indices.
void readRowValues(int row, float* values)
{
    using namespace StilmoParam;
    const auto r = readRow(row);
    values[begin] = r.begin;
    values[end] = r.end;
    values[pitch] = r.pitch;
    values[pitchOffset] = r.pitchOffset;
    values[randomPitch] = r.randomPitch;
    values[randomDur] = r.randomDur;
    values[loops] = r.loops;
    values[stereo] = r.stereo;
    values[gain] = r.gain;
    values[interSpeed] = r.interSpeed;
}
} // namespace StilmoFactoryPresets
