/*
 * Holds the factory presets as fixed-width text cells and turns one row into normalised parameter
 * values. readRow clamps the row number, parses each cell with its column's value family and reads
 * the last cell as a plain number scaled by 1/30. readRowValues then spreads that Row into an
 * array indexed by parameter, so the cell order, the column list in readRow and KaleidaParam must
 * agree.
 */
#include "KaleidaFactoryPresets.h"

#include "KaleidaParameters.h"
#include "KaleidaValues.h"

#include "engine/MyNumeric.h"
#include "engine/UnityGainValues.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace KaleidaFactoryPresets
{
// Cells: Fragment (ms), Envelope (%), Delay (ms), Initial and Final Pitch (semitones), Random
// Pitch, Feedback, Density, Stereo (%), Gain (dB), interpolation time (/ 30).
const char PresetString[numRows][numCells][cellSize] = {
    { " 100", "  50", "   0", "   0", "   0", "   0", "  0", " 100", " 100", "   0", "  2" }, // 0
    { " 700", " 100", "   1", "   0", "   0", "   0", "  0", " 100", " 100", "   0", "  2" }, // 1
    { " 700", "  37", "  20", "   0", "   0", "   0", "  0", " 100", " 100", "   0", "  2" }, // 2
    { " 680", " 100", "   0", "   0", "   0", "   1", "  0", " 100", " 100", "   0", "  2" }, // 3
    { " 680", " 100", "   0", "   0", "   0", " 0.1", "  0", " 100", " 100", "   0", "  2" }, // 4
    { " 680", " 100", "  12", "   0", "   0", "   2", "  0", " 100", "  40", "   0", "  2" }, // 5
    { " 238", " 100", "   0", "  -5", "  -5", "   0", "  0", " 100", "  40", "   0", "  2" }, // 6
    { " 238", " 100", "   0", " -12", " -12", "   0", "  0", " 100", "  40", "   0", "  2" }, // 7
    { " 147", "  20", " 500", "   0", "   0", "   0", "  0", " 100", "  40", "   0", "  2" }, // 8
    { "  20", "  20", " 660", "   0", "   0", "   0", "  0", "  33", "  40", "   0", "  2" }, // 9
    { " 5.5", " 100", " 0.4", "   0", "   0", "   0", "  0", " 100", "  40", "   0", "  2" }, // 10
    { "  45", "   9", " 630", "   0", "   0", "  25", "  0", " 100", " 100", "   0", "  2" }, // 11
    { " 0.5", " 100", " 680", "   0", "   0", "   0", "  0", " 100", " 100", "   0", "  2" }, // 12
    { " 500", "   7", " 680", " -12", "  12", "   0", "  0", " 100", "  40", "   0", "  2" }, // 13
    { " 680", "  46", "   0", "   8", "  -5", " 100", "  0", "  35", " 100", "   0", "  2" }, // 14
    { " 114", "  60", " 680", "  12", " -12", " 100", "  0", "  73", " 100", "   0", "  2" }, // 15
};

namespace
{
/** A cell read by a family: the ms columns in the 44100 Hz reference of the 131072-sample
    history, as every text of this effect. */
float readCell(const ValueFamily& family, const char* cell)
{
    // Cells are exactly cellSize bytes and need not end in a zero, so each is copied into a buffer
    // one byte longer whose last byte stays zero; text the family cannot read becomes 0.
    char copy[cellSize + 1] = {};
    std::memcpy(copy, cell, cellSize);
    return family.parse(copy, ValueContext {}).value_or(0.0f);
}
} // namespace

Row readRow(int row)
{
    using namespace kaleidaFamilies;
    // Out-of-range rows go to the nearest end: -3 reads row 0 and 20 reads row 15.
    const auto& r = PresetString[std::clamp(row, 0, numRows - 1)];
    // Columns 0..8 follow Row::sound; both pitches share freq, and Random Pitch, Feedback, Density
    // and Stereo share the per-cent family.
    const ValueFamily* columns[9] = { &frag, &env, &delay, &freq, &freq, &feed, &feed, &feed, &feed };
    Row out {};
    for (int k = 0; k < 9; ++k)
        out.sound[k] = readCell(*columns[k], r[k]);
    out.gain = readCell(families::unityGain, r[9]);

    float cell10 = 0.0f;
    // The interpolation cell skips the families: "  2" scans to 2 and gives 2 / 30 ≈ 0.067; if the
    // scan fails, the 0 set above stays.
    mySscanf(r[10], "%f", &cell10);
    out.interSpeed = cell10 / 30.0f;
    return out;
}

void readRowValues(int row, float* values)
{
    using namespace KaleidaParam;
    const auto r = readRow(row);
    // Row::sound lands at indices fragment..stereo (5..13), so the array needs at least 14
    // entries; entries not written here keep what they held.
    std::copy(std::begin(r.sound), std::end(r.sound), values + fragment);
    values[gain] = r.gain;
    values[interSpeed] = r.interSpeed;
}
} // namespace KaleidaFactoryPresets
