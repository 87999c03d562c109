#pragma once

/**
    The factory presets of the Rastrel effect: 16 rows of 20 cells, each cell a number as a user
    would type it (text in an 8-byte field). Row k is factory preset k of every program; row 0 also
    gives the defaults of the programs, of the parameters and of a new processor.
*/
namespace RastrelFactoryPresets
{
constexpr int numRows = 16;
constexpr int numCells = 20;
constexpr int cellSize = 8;
constexpr int numCombs = 5;

/** Cells: 0 Gain (dB), 1 Master Frequency (factor), 2..6 Frequency 1..5 (Hz), 7 Master Resonance
    (factor), 8..12 Resonance 1..5 (%), 13 Master Low-pass (factor), 14..18 Low-pass 1..5 (Hz),
    19 interpolation speed (its number / 30 is the preset's InterSpeed value). */
extern const char PresetString[numRows][numCells][cellSize];

/** One row read through each cell's family: normalised values. */
struct Row
{
    float gain;
    float masterFrequency;
    float frequency[numCombs];
    float masterResonance;
    float resonance[numCombs];
    float masterLowPass;
    float lowPass[numCombs];
    float interSpeed;
};

/** Row `row`, limited to 0..15. */
Row readRow(int row);

/** Row `row` as factory preset `row` holds it: its values into `values`, indexed by parameter. */
void readRowValues(int row, float* values);
} // namespace RastrelFactoryPresets
