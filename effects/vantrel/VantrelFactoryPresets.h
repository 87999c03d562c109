#pragma once

/**
    The factory presets of the Vantrel effect: 16 rows of 9 cells, each cell a number as a user
    would type it (text in an 8-byte field). Row k is factory preset k of every program; row 0 also
    gives the defaults of the programs and of the parameters.
*/
namespace VantrelFactoryPresets
{
constexpr int numRows = 16;
constexpr int numCells = 9;
constexpr int cellSize = 8;

extern const char PresetString[numRows][numCells][cellSize];

/** The values of one row (limited to 0..15). */
struct Row
{
    /** Parameters 5..13: Amplitude Variation, Vantrel Variation, Following Time, Circle Amplitude,
        Circle Frequency, X pos, Y pos, Separation (0.5), Phase (0.5). */
    float sound[9];
    float gain;
    /** Cell 8 / 30. */
    float interSpeed;
};

Row readRow(int row);

/** Row `row` as factory preset `row` holds it: its values into `values`, indexed by parameter. */
void readRowValues(int row, float* values);
} // namespace VantrelFactoryPresets
