#pragma once

struct ValueContext;

/**
    The factory presets of the Stilmo effect: 16 rows of 10 cells, each cell a number as a user
    would type it (text in an 8-byte field), read by its column's value family. Row k is factory
    preset k of every program; row 0 also gives the defaults of the programs and parameters.
    Begin and End are times, so what they read depends on the capture length and rate.
*/
namespace StilmoFactoryPresets
{
constexpr int numRows = 16;
constexpr int numCells = 10;
constexpr int cellSize = 8;

extern const char PresetString[numRows][numCells][cellSize];

/** The values of one row (limited to 0..15), normalised. */
struct Row
{
    float begin, end, pitch, pitchOffset, randomPitch, randomDur, loops, stereo, gain;
    /** Cell 9 / 30. */
    float interSpeed;
};

/** Row `row` read with the times of `context`. */
Row readRow(int row, const ValueContext& context);
/** Row `row` read with the times of the standard capture at 44.1 kHz. */
Row readRow(int row);

/** Row `row` as factory preset `row` holds it (standard capture at 44.1 kHz): its values into
    `values`, indexed by parameter. */
void readRowValues(int row, float* values);
} // namespace StilmoFactoryPresets
