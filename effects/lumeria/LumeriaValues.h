#pragma once

#include "engine/ParameterTable.h"

/*
    Value conversions of both Lumeria effects, in the engine's pattern (MyValueFunctions.h):
      FloatTo<Kind>LmrStr(x, text)   normalised x (clipped to 0..1, NaN as 0) -> display text
      <Kind>LmrStrToFloat(text, x)   number at the start of the text -> normalised value, always
                                     finite and clamped to 0..1 (a number below the range gives 0,
                                     one above it 1), stored through x (when not null) and returned;
                                     a text without a finite number reads as the number 0
      Dec/Inc<Kind>Lmr(text, big)    step the number in the text by the fine or coarse step, kept
                                     within the kind's range, text rewritten in place
    Text buffers are caller-owned and hold kMaxValueText characters; texts use a decimal point.

    The frequency kind shows a row ρ of the rate's scale as Hz at the instance's conversion rate
    fs, taken from its ValueContext (44100 for any context rate that is not above 22000 Hz):
        row ρ = 3 + x (K' - 3),  shown as 22.05 × (fs / 44.1)^(ρ / 511) Hz,
        K' = 511 ln 1000 / ln(fs / 44.1)  (511 at 44.1 kHz),
    so the top value always reads 22050 Hz and the bottom one row 3 of the rate's scale. At every
    rate the filter sounds a text where the 44.1 kHz scale's row of that text (freqLmrTableRow)
    sounds at 44.1 kHz.

    The families at the end are what the parameter tables of both effects point to: their parsers
    answer none for a text without a finite number ("abc", "", "inf", "nan"), so the value stays.
*/

// Gain: -96..+12 dB, "%4.0f dB"; exactly 0 reads "-96 dB"; steps 1 / 6 dB (big).
void FloatToGainLmrStr(float x, char* text);
/** (dB + 96) / 108; a text that begins with "-96" gives 0. */
float GainLmrStrToFloat(char* text, float* x);
void DecGainLmr(char* text, bool big);
void IncGainLmr(char* text, bool big);
/** Linear gain 10^(5.4 x - 4.8): -96 dB at 0, unity at 8/9, +12 dB at 1. */
float FloatToLmrGain(float x, float* out);

// Frequency: rows 3..K' shown in Hz, "%4.0f Hz"; steps 2 / 5 rows (big).
/** The conversion rate fs of a context. */
float freqLmrRate(const ValueContext& context);
/** K' of a context: 511 at 44.1 kHz, about 459.28 at 96 kHz. */
float freqLmrRowCeiling(const ValueContext& context);
/** The row of the 44.1 kHz scale (row r reads 22.05 × 1000^(r / 511) Hz) that the text of x names
    at the context: 511 ρ / K', from 3 ln(fs / 44.1) / ln 1000 at x = 0 (3 at 44.1 kHz, 3.34 at
    96 kHz) to 511 at x = 1, linear in x. The filter's rows sound alike at every rate, so an edge
    at this row sounds where its text says. */
float freqLmrTableRow(float x, const ValueContext& context);
void FloatToFreqLmrStr(float x, char* text, const ValueContext& context);
float FreqLmrStrToFloat(char* text, float* x, const ValueContext& context);
/** Down to row 3 at the lowest, written "%4.0f Hz". */
void DecFreqLmr(char* text, bool big, const ValueContext& context);
/** Up to row K' at the highest, written "%4.0f Hz " (with a trailing blank). */
void IncFreqLmr(char* text, bool big, const ValueContext& context);

// Band width: 1.00..31.00, "%4.2f" of e^(3.5 x) × 0.93413 + 0.06587; steps 0.02 / 0.1 (big).
void FloatToBandLmrStr(float x, char* text);
float BandLmrStrToFloat(char* text, float* x);
void DecBandLmr(char* text, bool big);
void IncBandLmr(char* text, bool big);

namespace lumeriaFamilies
{
extern const ValueFamily gain;
extern const ValueFamily frequency;
extern const ValueFamily bandWidth;
// Two-word switches, the second word from 0.5; either word reads back.
/** "pass" / "reject". */
extern const ValueFamily passReject;
/** "unlinked" / "linked". */
extern const ValueFamily link;
/** "no" / "yes". */
extern const ValueFamily copy;
/** "no" / "flipped". */
extern const ValueFamily flip;
} // namespace lumeriaFamilies
