#pragma once

#include "engine/ParameterTable.h"

/**
    The factory presets of both Lumeria effects: 16 rows of 9 cells, each cell a value as a user
    would type it (text in an 8-byte field): left High (Hz), Low (Hz), Gain (dB), mode (" pass" or
    " rejt"), the same four for the right channel, and the interpolation time (one thirtieth of the
    InterSpeed value). Row k is factory preset k of every program; row 0 also gives the defaults
    of the programs and of the parameters.
*/
namespace LumeriaFactoryPresets
{
constexpr int numRows = 16;
constexpr int numCells = 9;
constexpr int cellSize = 8;

extern const char PresetString[numRows][numCells][cellSize];

struct Channel
{
    float high, low, gain;
    bool reject;
};

struct Row
{
    Channel left, right;
    float interSpeed;
};

/** Row `row` (limited to 0..15), the frequencies read at the rate of `context`. */
Row readRow(int row, const ValueContext& context);

/** Row `row` as factory preset `row` holds it: its values into `values`, indexed by parameter,
    the frequencies read at 44.1 kHz (the rate the rows are written for). */
void readRowValues(int row, float* values);
} // namespace LumeriaFactoryPresets
