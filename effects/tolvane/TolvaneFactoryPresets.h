#pragma once

/**
    The factory presets of the Tolvane effect: 16 rows of 20 cells, each cell a number as a user
    would type it (right-aligned text in an 8-byte field). Row k is factory preset k of every
    program; row 0 also gives the defaults of the programs and of the parameters.
*/
namespace TolvaneFactoryPresets
{
constexpr int numRows = 16;
constexpr int numCells = 20;
constexpr int cellSize = 8;

extern const char PresetString[numRows][numCells][cellSize];

/**
    Writes row `row` (limited to 0..15) into the 19 preset parameters (3..20, then 50): each read
    cell through its family (Delay cells at 131072 samples and 44100 Hz, the construction values),
    Periodic Phase 0.5, Stereo 1.0, Pitch Detector 0, Modulation Waveform 0.
*/
void readRow(int row, float* parameters);
/** Entries readRow writes. */
constexpr int numParameters = 19;

/** Row `row` as factory preset `row` holds it: its values into `values`, indexed by parameter. */
void readRowValues(int row, float* values);
} // namespace TolvaneFactoryPresets
