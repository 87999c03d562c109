/*
 * Turns the factory preset text table into parameter values. readRow parses the cells of one row,
 * each through the text parser of its parameter's family, into 19 entries ordered as parameters
 * 3..20 and then 50. readRowValues places those entries at their parameter indices. A cell a
 * family parser cannot read falls back to a fixed value per parameter, while the per-cent cells
 * always go through PerCentStrToFloat. Delay cells are converted with fixed construction values,
 * so a preset's delays come out the same whatever rate the host runs at.
 */
#include "TolvaneFactoryPresets.h"

#include "TolvaneParameters.h"
#include "TolvaneValues.h"

#include "engine/MyNumeric.h"
#include "engine/MyValueFunctions.h"

#include <algorithm>
#include <cstring>

namespace TolvaneFactoryPresets
{
// Cells: 0 Transpose 1 (semitones), 1 Transpose 2, 2 Delay 1 (ms), 3 Delay 2, 5 Feedback (%),
// 6 Window (ms), 7 Gain 1 (dB), 8 Gain 2, 9 Direct (dB, "-∞" the floor), 11 Periodic Frequency
// (Hz), 12 Periodic Amplitude (%), 14 Random Amplitude (%), 15 Random Frequency (per cent of its
// normalised range), 16 Random Smooth (%), 17 Xfade (%). Cells 4, 10, 13, 18 and 19 are not read.
const char PresetString[numRows][numCells][cellSize] = {
    { "      0", "      0", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "      0", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 0
    { "   0.23", "   -.23", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "      0", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 1
    { "      4", "     -5", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "      0", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 2
    { "     -6", "     -6", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "   -∞", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 3
    { "      2", "     -2", "      0", "      0", "      0", "     74", "    100", "      0", "      0", "   -∞", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 4
    { "    -12", "    -24", "      0", "      0", "      0", "    100", "     60", "      0", "      0", "   -∞", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 5
    { "      0", "      0", "      0", "      0", "      0", "     50", "     36", "      0", "      0", "   -∞", "      0", "     15", "     15", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 6
    { "      0", "      0", "      0", "      0", "      0", "      0", "     12", "      0", "      0", "   -∞", "      0", "      1", "      0", "      0", "    100", "     25", "    000", "    100", "      0", "      0" }, // 7
    { "     24", "     20", "    270", "    534", "      0", "     66", "    148", "      0", "      0", "   -∞", "      0", "   0.37", "    100", "      0", "     98", "    100", "    000", "      9", "      0", "      0" }, // 8
    { "     24", "     24", "    123", "     83", "      0", "     30", "    560", "      0", "      0", "   -∞", "      0", "   0.11", "    100", "      0", "      0", "      1", "     50", "     10", "      0", "      0" }, // 9
    { "   0.54", "      0", "     54", "     95", "      0", "     20", "      6", "      0", "      0", "   -∞", "      0", "    100", "     18", "      0", "     64", "      7", "    000", "    100", "      0", "      0" }, // 10
    { "    -12", "  -12.1", "     23", "      0", "      0", "      0", "    659", "      0", "      0", "   -∞", "      0", "    100", "     41", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 11
    { "      0", "      0", "      0", "      0", "      0", "      0", "    683", "      0", "      0", "   -∞", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 12
    { "      0", "      0", "    178", "    230", "      0", "      0", "    452", "      0", "      0", "    -24", "      0", "    0.5", "     81", "      0", "     98", "   0.11", "    000", "    100", "      0", "      0" }, // 13
    { "    -12", "    -24", "     23", "      0", "      0", "      0", "    155", "      0", "      0", "   -∞", "      0", "      1", "      0", "      0", "      0", "      1", "     50", "    100", "      0", "      0" }, // 14
    { "      0", "      0", "      0", "      0", "      0", "      0", "      9", "      0", "      0", "   -∞", "      0", "    100", "     80", "      0", "     75", "     56", "     50", "    100", "      0", "      0" }, // 15
};

namespace
{
// The Delay cells are converted with the lines the processor is built with.
constexpr long constructionLineLength = 131072;
// Together with the line length, this fixes how many samples a millisecond cell stands for in
// every row.
constexpr float constructionRate = 44100.0f;

// Hands the parser a local copy of the whole cellSize-byte cell rather than a pointer into the
// const table.
float perCentCell(const char* cell)
{
    char copy[cellSize];
    std::memcpy(copy, cell, cellSize);
    return PerCentStrToFloat(copy, nullptr);
}
} // namespace

void readRow(int row, float* p)
{
    using namespace tolvane;
    // Out-of-range rows are clamped rather than rejected, so -1 reads row 0 and 99 reads row 15.
    const auto& r = PresetString[std::clamp(row, 0, numRows - 1)];

    // Entries are parameter index - 3; the last entry is Modulation Waveform.
    p[0] = transposeFromText(r[0]).value_or(0.5f);                                         // Transpose 1
    // An unreadable Delay cell gives 0.
    p[1] = delaiFromText(r[2], constructionLineLength, constructionRate).value_or(0.0f);  // Delay 1
    // An unreadable Gain cell gives 1.0, while the Direct cell below falls back to 0.0 instead.
    p[2] = gainFromText(r[7]).value_or(1.0f);                                              // Gain 1
    // Entries follow the parameter order (transpose, delay and gain of voice 1, then of voice 2),
    // not the cell order, which keeps both transpositions first. In row 2, cell 0 "4" goes to
    // entry 0 and cell 1 "-5" to entry 3.
    p[3] = transposeFromText(r[1]).value_or(0.5f);                                         // Transpose 2
    p[4] = delaiFromText(r[3], constructionLineLength, constructionRate).value_or(0.0f);  // Delay 2
    p[5] = gainFromText(r[8]).value_or(1.0f);                                              // Gain 2
    // An unreadable frequency cell gives 0.
    p[6] = freqModFromText(r[11]).value_or(0.0f);                                          // Periodic Frequency
    // The per-cent cells have no fallback; whatever PerCentStrToFloat returns is stored.
    p[7] = perCentCell(r[12]);                                                             // Periodic Amplitude
    // The table has no cell for Periodic Phase, so every row gets the same value.
    p[8] = 0.5f;                                                                           // Periodic Phase
    // Cells 15 and 14 are read in this order because Random Frequency precedes Random Amplitude
    // among the parameters.
    p[9] = perCentCell(r[15]);                                                             // Random Frequency
    p[10] = perCentCell(r[14]);                                                            // Random Amplitude
    p[11] = perCentCell(r[16]);                                                            // Random Smooth
    p[12] = perCentCell(r[5]);                                                             // Feedback
    // Stereo has no cell and is 1.0 in every row.
    p[13] = 1.0f;                                                                          // Stereo
    // Most rows hold "-∞" here, the floor of the Direct gain. Row 0 holds 0 and row 13 holds -24.
    p[14] = gainFromText(r[9]).value_or(0.0f);                                             // Direct
    p[15] = perCentCell(r[17]);                                                            // Xfade
    // Window comes from cell 6, which differs from row to row (for example 12 in row 0 and 683 in
    // row 12).
    p[16] = windowFromText(r[6]).value_or(0.0f);                                           // Window
    // Pitch Detector and Modulation Waveform have no cells and are 0 in every row.
    p[17] = 0.0f;                                                                          // Pitch Detector
    p[18] = 0.0f;                                                                          // Modulation Waveform
}

void readRowValues(int row, float* values)
{
    // This scratch array is sized to exactly the 19 entries readRow writes.
    float entries[numParameters];
    readRow(row, entries);
    // The first 18 entries are parameters 3..20 and are contiguous from transpose1, so they are
    // copied as one block. Slots of `values` outside these 19 parameters are left untouched.
    std::copy(entries, entries + numParameters - 1, values + TolvaneParam::transpose1);
    // The last entry goes on its own because Modulation Waveform (parameter 50) is not next to the
    // others. `values` must therefore reach that index.
    values[TolvaneParam::modulationWaveform] = entries[numParameters - 1];
}
} // namespace TolvaneFactoryPresets
