/*
 * Holds the sixteen factory rows as the text a user would type, and turns a row into parameter
 * values by running each cell through that parameter's text-to-value function. readRow gives a Row
 * of named values; the parameter table and the program constructor take their defaults from
 * readRow(0). readRowValues spreads the same Row into an array indexed by BelvoxParam and writes
 * only the ten sound parameters.
 */
#include "BelvoxFactoryPresets.h"

#include "BelvoxParameters.h"
#include "BelvoxValues.h"

#include <algorithm>
#include <cstring>

namespace BelvoxFactoryPresets
{
// Cells: 0 Low (Hz), 1 High (Hz), 2 Gain (dB), 3 not read, 4 Nr of Filters, 5 Distribution
// Curve (%), 6 Random, 7 S&H Rate, 8 Resonance, 9 Type, 10 Stereo (%).
const char PresetString[numRows][numCells][cellSize] = {
    { "  215", "  5413", "   0", " 100", "  22", " 100", "   0", "    0", "0.32", "band-pass", "100" }, // 0
    { "  140", "   969", "  -3", " 100", "  22", " 100", "   0", "    0", "0.51", "high-pass", "100" }, // 1
    { "   59", "  1692", "   0", " 100", "  22", " 100", "   0", "    0", "0.72", "high-pass", "100" }, // 2
    { "  429", "  1460", "   0", " 100", "  22", " 100", "   0", "    0", "0.51", "high-pass", "100" }, // 3
    { "  615", "  2380", "   0", " 100", "  22", " 100", "   0", "    0", "0.77", "band-pass", "100" }, // 4
    { "  615", "  2380", "   0", " 100", "  22", " -97", "   0", "    0", "0.87", "band-pass", "100" }, // 5
    { " 1757", "  6381", "   0", " 100", "  22", " 100", "0.26", "0.004", "0.57", "low-pass", "100" }, // 6
    { "   59", " 15000", "   0", " 100", "  36", "   0", "   0", "    0", "0.83", "band-pass", "100" }, // 7
    { "   59", " 15000", "   0", " 100", "  36", " 100", "   0", "    0", "0.83", "band-pass", "100" }, // 8
    { "   59", " 15000", "  -4", " 100", "  36", " -80", "   0", "    0", "0.91", "band-pass", "100" }, // 9
    { "  462", "   726", "   0", " 100", "  20", "   0", "   0", "    0", "0.87", "band-pass", "100" }, // 10
    { "  119", "   187", "   0", " 100", "  20", "   0", "   0", "    0", "0.87", "band-pass", "100" }, // 11
    { " 2749", "  4317", "   0", " 100", "  20", "   0", "   0", "    0", "0.87", "band-pass", "100" }, // 12
    { " 2749", "  4317", "   0", " 100", "  20", "   0", "   1", "0.007", "0.87", "band-pass", "100" }, // 13
    { "  165", "  4755", "   0", " 100", "  20", "   0", "   1", "0.002", "0.87", "band-pass", "100" }, // 14
    { "   59", " 15000", "   0", " 100", "  36", "   0", "   0", "    0", "0.83", "band-pass", "100" }, // 15
};

namespace
{
// Read is one of the value functions, which take a writable text buffer and a second pointer that
// is passed as nullptr here.
template <float (*Read)(char*, float*)>
float read(const char* cell)
{
    // A cell may fill all ten bytes and then has no terminator, so it is copied into an
    // eleven-byte buffer whose last byte stays zero.
    char copy[cellSize + 1] = {};
    std::memcpy(copy, cell, cellSize);
    return Read(copy, nullptr);
}
} // namespace

Row readRow(int row)
{
    using namespace belvox;
    // An out-of-range row is clamped rather than rejected: -1 reads row 0 and 20 reads row 15.
    const auto& r = PresetString[std::clamp(row, 0, numRows - 1)];
    Row values;
    // Cells are taken by position; cell 3 is skipped, and S&H Rate is read with the same function
    // as Random.
    values.low = read<PointeurStrToFloat>(r[0]);
    values.high = read<PointeurStrToFloat>(r[1]);
    values.gain = read<GainStrToFloat>(r[2]);
    values.filterCount = read<LoopStrToFloat>(r[4]);
    values.distribution = read<PitchOffsetStrToFloat>(r[5]);
    values.random = read<RandomStrToFloat>(r[6]);
    values.sampleHoldRate = read<RandomStrToFloat>(r[7]);
    values.resonance = read<ResStrToFloat>(r[8]);
    // Type's cell is passed without a copy; its texts in the table are at most nine characters, so
    // the cell keeps its terminator.
    values.type = ModeStrToFloat(r[9], nullptr);
    values.stereo = read<StereoStrToFloat>(r[10]);
    return values;
}

// `values` is indexed by parameter up to stereo (15); preset, SuperSlider, InterSpeed, Mix,
// Center, Width, LoadSpeed and the agitation entries are left as they were.
void readRowValues(int row, float* values)
{
    namespace P = BelvoxParam;
    const auto r = readRow(row);
    values[P::low] = r.low;
    values[P::high] = r.high;
    values[P::gain] = r.gain;
    values[P::filterCount] = r.filterCount;
    values[P::distribution] = r.distribution;
    values[P::random] = r.random;
    values[P::sampleHoldRate] = r.sampleHoldRate;
    values[P::resonance] = r.resonance;
    values[P::type] = r.type;
    values[P::stereo] = r.stereo;
}
} // namespace BelvoxFactoryPresets
