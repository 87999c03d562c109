#pragma once

/**
    The factory presets of the Belvox effect: 16 rows of 11 cells, each cell a value as a user
    would type it (text in a 10-byte field). Row k is factory preset k of every program; row 0
    also gives the defaults of the programs and of the parameters.
*/
namespace BelvoxFactoryPresets
{
constexpr int numRows = 16;
constexpr int numCells = 11;
constexpr int cellSize = 10;

extern const char PresetString[numRows][numCells][cellSize];

/** The sound values of row `row` (limited to 0..15), each cell read by its value function. */
struct Row
{
    float low, high, gain, filterCount, distribution, random, sampleHoldRate, resonance, type, stereo;
};
Row readRow(int row);

/** Row `row` as factory preset `row` holds it: its values into `values`, indexed by parameter. */
void readRowValues(int row, float* values);
} // namespace BelvoxFactoryPresets
