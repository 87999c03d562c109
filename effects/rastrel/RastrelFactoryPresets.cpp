/*
 * Turns the factory preset text table into parameter values. readRow sends each cell through the
 * string-to-value function of its parameter's family, giving a Row of normalised floats.
 * readRowValues then copies that Row into an array indexed by parameter number. Each cell is first
 * copied into a Cell, because the value functions take a modifiable char pointer and need a
 * terminated text.
 */
#include "RastrelFactoryPresets.h"

#include "RastrelParameters.h"
#include "RastrelValues.h"

#include "engine/MyNumeric.h"
#include "engine/UnityGainValues.h"

#include <algorithm>
#include <cstring>

namespace RastrelFactoryPresets
{
// Any cell shorter than eight characters leaves the rest of its field zero-filled, as the language
// does for a char array initialised from a shorter string literal.
const char PresetString[numRows][numCells][cellSize] = {
    { "   0", "0.5", " 1000", " 1000", " 1000", " 1000", " 1000", "  1", " 90", " 90", " 90", " 90", " 90", "  1", "19000", "19000", "19000", "19000", "19000", "  2" }, // 0
    { "   0", "  1", "  100", "  101", "  102", "  104", "  105", " .9", "100", "100", "100", "100", "100", " .4", "20000", "20000", "20000", "20000", "20000", "  2" }, // 1
    { "   0", " .6", "  100", "  101", "  102", "  104", "  105", ".94", "100", "100", "100", "100", "100", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 2
    { "   0", " .5", "   45", "   75", "  127", "   61", "   49", " .8", " 92", " 92", " 94", " 91", " 89", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 3
    { "   0", ".75", "   50", "  100", "  150", "  200", "  250", " .8", "100", "100", "100", "100", "100", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 4
    { " -20", ".75", "   50", "  100", "  150", "  200", "  250", ".99", "100", "100", "100", "100", "100", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 5
    { "   0", ".75", "   50", "  100", "  150", "  200", "  250", ".88", "100", "100", "100", "100", "100", ".39", "20000", "20000", "20000", "20000", "20000", "  2" }, // 6
    { "  -6", "  1", "  200", "  400", "  600", "  800", " 1000", ".95", "100", "100", "100", "100", "100", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 7
    { "   0", ".49", " 4560", " 2530", " 3285", " 7696", " 4117", ".99", "100", "100", "100", "100", "100", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 8
    { "   0", ".19", "  100", "  195", "  480", " 2005", "10300", ".88", "100", "100", "100", "99.7", "99.7", "1.2", "6111", "10350", "14352", "16470", "18117", "  2" }, // 9
    { "   0", ".19", "  100", "  195", "  480", " 2005", "10300", " .8", "100", "100", "100", "99.7", "99.7", "1.2", "6111", "10350", "14352", "16470", "18117", "  2" }, // 10
    { " -12", " .5", "   45", "   93", "  186", "  234", "  328", ".98", " 98", " 99", "100", "100", "100", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 11
    { " -10", " .5", "   45", "   45", "   45", "   45", "   45", ".98", " 98", " 98", " 98", " 98", " 98", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 12
    { "   0", " .5", "  507", "  457", "  409", "  562", "  644", ".96", "100", "100", "100", "100", "100", "1.1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 13
    { "   0", " .5", " 1190", "  867", "  777", " 1312", " 1834", ".98", "100", "100", "100", "100", "100", "1.1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 14
    { "   0", " .6", "  200", "  320", "  440", "  560", "  680", ".92", "100", "100", "100", "100", "100", "  1", "20000", "20000", "20000", "20000", "20000", "  2" }, // 15
};

namespace
{
/** A cell as a modifiable, terminated text for the value functions. */
struct Cell
{
    // All cellSize bytes are copied. text[cellSize] keeps the zero from its initialiser, so the
    // text is terminated even if a cell filled its whole field.
    explicit Cell(const char* cell) { std::memcpy(text, cell, cellSize); }
    char text[cellSize + 1] = {};
};

// The second argument is always passed as null. Only the returned float is kept.
float read(float (*parse)(char*, float*), const char* cell)
{
    Cell c(cell);
    return parse(c.text, nullptr);
}

// For example, the cell "  2" used in every row gives 2 / 30, about 0.0667.
constexpr float interpolationSpeedDivisor = 30.0f;
} // namespace

Row readRow(int row)
{
    // Out-of-range rows are clamped rather than rejected: -1 reads row 0, and 20 reads row 15.
    const auto& r = PresetString[std::clamp(row, 0, numRows - 1)];
    Row out {};
    out.gain = read(UnityGainStrToFloat, r[0]);
    out.masterFrequency = read(MFVrekStrToFloat, r[1]);
    out.masterResonance = read(MRVrekStrToFloat, r[7]);
    out.masterLowPass = read(MCVrekStrToFloat, r[13]);
    for (int k = 0; k < numCombs; ++k)
    {
        // Comb k reads cells 2+k, 8+k and 14+k. For example, comb 4 reads cells 6, 12 and 18,
        // matching the cell order of the table.
        out.frequency[k] = read(HzVrekStrToFloat, r[2 + k]);
        out.resonance[k] = read(ResVrekStrToFloat, r[8 + k]);
        out.lowPass[k] = read(FiltreVrekStrToFloat, r[14 + k]);
    }
    // speed starts at 0, so it still has a defined value if the scan stores nothing.
    float speed = 0.0f;
    Cell c(r[19]);
    // Unlike the other cells, this one is scanned as a plain number and is not read through a
    // family function; the division below then scales it.
    mySscanf(c.text, "%f", &speed);
    out.interSpeed = speed / interpolationSpeedDivisor;
    return out;
}

// Only indices 3, 4, 5..22 and 2 are written, so values needs at least 23 entries. Preset,
// SuperSlider, LoadSpeed and every agitation entry keep what they held.
void readRowValues(int row, float* values)
{
    using namespace RastrelParam;
    const auto r = readRow(row);
    values[gain] = r.gain;
    values[masterFrequency] = r.masterFrequency;
    values[masterResonance] = r.masterResonance;
    values[masterLowPass] = r.masterLowPass;
    for (int k = 0; k < numCombs; ++k)
    {
        values[frequency1 + k] = r.frequency[k];
        values[resonance1 + k] = r.resonance[k];
        values[lowPass1 + k] = r.lowPass[k];
    }
    values[interSpeed] = r.interSpeed;
}
} // namespace RastrelFactoryPresets
