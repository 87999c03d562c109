/*
 * Turns the factory preset table of text cells into numbers. Each cell is copied into a terminated
 * buffer and read by the effect's own text-to-value functions. readRow gathers a row's two
 * channels and its interpolation time at the caller's rate context. readRowValues reads with a
 * default context and writes the results straight into a parameter-indexed array, placing the
 * right channel channelStride after the left.
 */
#include "LumeriaFactoryPresets.h"

#include "LumeriaParameters.h"
#include "LumeriaValues.h"

#include "engine/MyNumeric.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace LumeriaFactoryPresets
{
const char PresetString[numRows][numCells][cellSize] = {
    { " 4000", " 300", "   0", " pass", " 4000", " 300", "   0", " pass", "  2" },   // 0
    { "  200", "  22", "   0", " pass", "  200", "  22", "   0", " pass", "  2" },   // 1
    { " 1000", "  22", "   0", " pass", "22050", "1000", "   0", " pass", "  2" },   // 2
    { "22050", "1000", "   0", " pass", " 1000", "  22", "   0", " pass", "  2" },   // 3
    { "22050", "5000", "   0", " pass", "22050", "5000", "   0", " pass", "  2" },   // 4
    { " 4000", " 400", "   0", " rejt", " 4000", " 400", "   0", " rejt", "  2" },   // 5
    { "  300", " 300", "   0", " pass", "  300", " 300", "   0", " pass", "  2" },   // 6
    { " 6000", "6000", "   0", " pass", " 6000", "6000", "   0", " pass", "  2" },   // 7
    { "22050", "6102", "  12", " pass", "22050", "6102", "  12", " pass", "  2" },   // 8
    { "  557", " 467", "  12", " pass", "  557", " 467", "  12", " pass", "  2" },   // 9
    { " 5626", "  77", "  12", " rejt", " 5626", "  77", "  12", " rejt", "  2" },   // 10
    { " 9155", "7784", "  12", " rejt", " 9155", "7784", "  12", " rejt", "  2" },   // 11
    { "12327", "4982", "  12", " pass", "12327", "4982", "  12", " pass", "  2" },   // 12
    { "  272", " 254", "  12", " pass", "  272", " 254", "  12", " pass", "  2" },   // 13
    { " 1643", "1536", "  12", " pass", " 1643", "1536", "  12", " pass", "  2" },   // 14
    { "  112", "  22", "  12", " pass", "  112", "  22", "  12", " pass", "  2" },   // 15
};

namespace
{
/** A cell as a terminated string the value functions may write into. */
struct Cell
{
    // Exactly cellSize bytes are copied, and text has one more zero byte, so even a cell filled to
    // all 8 characters ends terminated.
    explicit Cell(const char* cell) { std::memcpy(text, cell, cellSize); }
    char text[cellSize + 1] = {};
};

Channel readChannel(const char (&cells)[numCells][cellSize], int at, const ValueContext& context)
{
    Channel c;
    // The cells run High, Low, Gain, mode from `at`, so the left channel starts at cell 0 and the
    // right at cell 4.
    c.high = FreqLmrStrToFloat(Cell(cells[at]).text, nullptr, context);
    c.low = FreqLmrStrToFloat(Cell(cells[at + 1]).text, nullptr, context);
    c.gain = GainLmrStrToFloat(Cell(cells[at + 2]).text, nullptr);
    // Only the exact text " pass" means pass; any other text, such as " rejt", reads as reject.
    c.reject = std::strcmp(Cell(cells[at + 3]).text, " pass") != 0;
    return c;
}
} // namespace

Row readRow(int row, const ValueContext& context)
{
    // Out-of-range rows are clamped, so -3 reads row 0 and 20 reads row 15.
    const auto& cells = PresetString[std::clamp(row, 0, numRows - 1)];
    Row r;
    r.left = readChannel(cells, 0, context);
    r.right = readChannel(cells, 4, context);
    float time = 0.0f;
    // If the cell fails to parse, time stays 0. The cell "  2" gives 2 / 30, about 0.067, and any
    // time above 30 is clipped to 1.
    mySscanf(Cell(cells[8]).text, "%f", &time);
    r.interSpeed = Clip(0.0f, 1.0f, time / 30.0f);
    return r;
}

void readRowValues(int row, float* values)
{
    namespace P = LumeriaParam;
    const auto r = readRow(row, ValueContext {});
    // The right channel lands channelStride (6) places after the left, so its High goes to lHigh +
    // 6 = rHigh. Only the edges, gains, modes and interSpeed are written; Center, BandWidth, mix
    // and the other entries keep what `values` held.
    for (const auto& [c, at] : { std::pair { r.left, 0 }, std::pair { r.right, P::channelStride } })
    {
        values[P::lHigh + at] = c.high;
        values[P::lLow + at] = c.low;
        values[P::lGain + at] = c.gain;
        values[P::lReject + at] = c.reject ? 1.0f : 0.0f;
    }
    values[P::interSpeed] = r.interSpeed;
}
} // namespace LumeriaFactoryPresets
