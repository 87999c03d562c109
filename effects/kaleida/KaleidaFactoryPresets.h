#pragma once

/**
    The factory presets of the Kaleida effect: 16 rows of 11 cells, each cell a number as a user
    would type it (text in an 8-byte field), read by its column's value family. Row k is factory
    preset k of every program; row 0 also gives the defaults of the programs and parameters.
*/
namespace KaleidaFactoryPresets
{
constexpr int numRows = 16;
constexpr int numCells = 11;
constexpr int cellSize = 8;

extern const char PresetString[numRows][numCells][cellSize];

/** The values of one row (limited to 0..15), normalised. */
struct Row
{
    /** Parameters 5..13: Fragment, Envelope, Delay, Initial Pitch, Final Pitch, Random Pitch,
        Feedback, Density, Stereo. */
    float sound[9];
    float gain;
    /** Cell 10 / 30. */
    float interSpeed;
};

Row readRow(int row);

/** Row `row` as factory preset `row` holds it: its values into `values`, indexed by parameter. */
void readRowValues(int row, float* values);
} // namespace KaleidaFactoryPresets
