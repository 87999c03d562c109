/*
 * Turns the factory preset table, whose cells are numbers written as text, into the values a
 * program or preset record holds. readRow picks a row, parses each cell with the converter of its
 * value family, and reorders the cells into a Row: nine sound values, then gain and interSpeed.
 * readRowValues spreads a Row into an array indexed by parameter. The same text is parsed again in
 * the parameter table's defaults, so the defaults and row 0 agree.
 */
#include "VantrelFactoryPresets.h"

#include "VantrelParameters.h"
#include "VantrelValues.h"

#include "engine/MyNumeric.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace VantrelFactoryPresets
{
// Cells: 0 X pos, 1 Y pos (-1..1), 2 Amplitude Variation, 3 Vantrel Variation (%), 4 Following Time
// (s), 5 Circle Amplitude (%), 6 Circle Frequency (Hz), 7 Gain (dB), 8 interpolation time (/ 30).
const char PresetString[numRows][numCells][cellSize] = {
    { "   0", "   0", "  10", "  50", "   1", "   0", "   1", "   0", "  2" }, // 0
    { "-.61", "   0", "  25", "  50", " 1.5", "   0", "   1", "   0", "  2" }, // 1
    { " .61", "   0", "  25", "  50", " 1.5", "   0", "   1", "   0", "  2" }, // 2
    { "   0", " .70", "  25", "  50", " 1.5", "   0", "   1", "   0", "  2" }, // 3
    { "   0", " .27", "  25", "  50", "   1", "  50", "   1", "   0", "  2" }, // 4
    { "   0", " .27", "  15", "  35", "   1", "  33", " 100", "   0", "  2" }, // 5
    { "   0", "  .2", "  10", "  10", "   1", "  43", "   6", "   0", "  2" }, // 6
    { " .79", "-.29", "   0", " 100", "  10", "1.17", "1.28", "   0", "  2" }, // 7
    { " .06", "-.11", "   0", " 100", "   0", "1.17", "  82", "   0", "  2" }, // 8
    { " .42", " .36", "   0", " 100", " .82", "  17", "-100", "   0", "  2" }, // 9
    { "   0", "   1", "  70", "  80", "  .1", "  98", "-.07", "   0", "  2" }, // 10
    { " .08", "   1", "   0", " 100", "  .1", "  82", "   9", "   0", "  2" }, // 11
    { " .42", " .36", "   7", "1.17", "  .8", "  40", "   6", "   0", "  2" }, // 12
    { " .06", "-.11", "   0", " 100", "   0", "  13", "  50", "   0", "  2" }, // 13
    { " .04", "   0", "   0", " 100", " .57", "  58", "   7", "   0", "  2" }, // 14
    { " .04", "   0", "   0", " 100", " 3.7", "  50", " 1.6", "   0", "  2" }, // 15
};

namespace
{
// The converters take a writable char*, but the table is const, so each cell is parsed from a
// local copy; the second argument is left null.
float readCell(float (*read)(char*, float*), const char* cell)
{
    char copy[cellSize];
    // All cellSize bytes are copied, so the terminator and zero padding of short cells such as "
    // 2" come along.
    std::memcpy(copy, cell, cellSize);
    return read(copy, nullptr);
}
} // namespace

Row readRow(int row)
{
    // Out-of-range rows are clamped rather than rejected: row -3 reads row 0 and row 20 reads row
    // 15.
    const auto& r = PresetString[std::clamp(row, 0, numRows - 1)];
    Row out {};
    // The text puts X and Y pos first (cells 0 and 1), but the Row follows parameter order 5..13,
    // so cells 2..6 fill sound[0..4] and cells 0 and 1 go after them.
    out.sound[0] = readCell(VarVantrelStrToFloat, r[2]);   // Amplitude Variation
    out.sound[1] = readCell(VarVantrelStrToFloat, r[3]);   // Vantrel Variation
    out.sound[2] = readCell(SpeedVantrelStrToFloat, r[4]); // Following Time
    out.sound[3] = readCell(VarVantrelStrToFloat, r[5]);   // Circle Amplitude
    out.sound[4] = readCell(HzVantrelStrToFloat, r[6]);    // Circle Frequency
    out.sound[5] = readCell(PosVantrelStrToFloat, r[0]);   // X pos
    out.sound[6] = readCell(PosVantrelStrToFloat, r[1]);   // Y pos
    // Separation and Phase have no cell and are fixed at the midpoint.
    out.sound[7] = 0.5f;                                   // Separation
    out.sound[8] = 0.5f;                                   // Phase
    out.gain = readCell(GainVantrelStrToFloat, r[7]);

    float cell8 = 0.0f;
    // Cell 8 is read as a plain number, not through a family converter; if the scan fails, cell8
    // stays 0. For "  2", interSpeed is 2 / 30 ≈ 0.0667.
    mySscanf(r[8], "%f", &cell8);
    out.interSpeed = cell8 / 30.0f;
    return out;
}

void readRowValues(int row, float* values)
{
    using namespace VantrelParam;
    const auto r = readRow(row);
    // Because sound follows parameter order, the nine values land in values[5..13]; values must
    // have room for every index up to interSpeed's and gain's.
    std::copy(std::begin(r.sound), std::end(r.sound), values + amplitudeVariation);
    values[gain] = r.gain;
    values[interSpeed] = r.interSpeed;
}
} // namespace VantrelFactoryPresets
