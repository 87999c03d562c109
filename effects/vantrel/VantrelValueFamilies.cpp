/*
 * Binds each Vantrel value kind's display, reader and step functions into a ValueFamily for the
 * parameter tables. Gain goes through the reader that can refuse a text. A default text is read
 * through a parser into its normalised value.
 */
#include "VantrelValueFamilies.h"

#include "VantrelValues.h"

namespace vantrelFamilies
{
const ValueFamily pos = FreeFunctionFamily<FloatToPosVantrelStr, PosVantrelStrToFloat, IncPosVantrel, DecPosVantrel>::family;
const ValueFamily phase =
    FreeFunctionFamily<FloatToPhaseVantrelStr, PhaseVantrelStrToFloat, IncPhaseVantrel, DecPhaseVantrel>::family;
const ValueFamily var = FreeFunctionFamily<FloatToVarVantrelStr, VarVantrelStrToFloat, IncVarVantrel, DecVarVantrel>::family;
const ValueFamily hz = FreeFunctionFamily<FloatToHzVantrelStr, HzVantrelStrToFloat, IncHzVantrel, DecHzVantrel>::family;
const ValueFamily speed =
    FreeFunctionFamily<FloatToSpeedVantrelStr, SpeedVantrelStrToFloat, IncSpeedVantrel, DecSpeedVantrel>::family;
const ValueFamily gain = CheckedReaderFamily<FloatToGainVantrelStr, gainVantrelFromText, IncGainVantrel, DecGainVantrel>::family;

float valueOfText(float (*read)(char*, float*), const char* text)
{
    // The readers take a writable text.
    char copy[16] = {};
    // At most 15 characters are copied into the zeroed buffer, so the reader always gets a
    // terminated text; a 20-character text reads as its first 15.
    for (int k = 0; k < 15 && text[k] != '\0'; ++k)
        copy[k] = text[k];
    return read(copy, nullptr);
}
} // namespace vantrelFamilies
