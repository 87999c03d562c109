#pragma once

#include "engine/ParameterTable.h"

/*
    Value conversions of the five-comb filter bank, in the engine's pattern (MyValueFunctions.h):
      FloatTo<Kind>Str(x, text)      normalised x -> display text
      <Kind>StrToFloat(text, x)      number at the start of the text -> normalised value, stored
                                     through x (when not null) and returned
      Dec<Kind>/Inc<Kind>(text, big) step the number in the text by the fine or coarse step,
                                     limited on the side it moves towards, text rewritten
      FloatToVrek<Quantity>(...)     normalised values -> what the comb filters use
    Text buffers are caller-owned and hold at least 18 characters (kMaxValueText is enough).
    Texts always use a point as decimal separator.

    The Hz, Res, Filtre and Gain parsers clamp to 0..1; the master families (MF, MR, MC) do not,
    so a typed factor beyond the range reads beyond it (callers clip). A text without a number
    reads as the family's lowest number; the steps start from there too, so every result stays
    finite. The unit keeps no state and depends on nothing but the engine's numeric helpers. Input
    gain and mix use the engine's unity gain (UnityGainValues.h) and FloatToLinear.
*/

// Frequency of one comb filter: 45..20000 Hz on an exponential curve, "%5.0f Hz".
void FloatToHzVrekStr(float x, char* text);
float HzVrekStrToFloat(char* text, float* x);
void DecHzVrek(char* text, bool big);
void IncHzVrek(char* text, bool big);
/** The Hz of a frequency value, rounded to float. */
float hzVrekValue(float x);

// Resonance of one comb filter: 0..100 % on a logarithmic curve, "%5.1f %%".
void FloatToResVrekStr(float x, char* text);
float ResVrekStrToFloat(char* text, float* x);
void DecResVrek(char* text, bool big);
void IncResVrek(char* text, bool big);

// Low-pass of one comb filter: 0..20000 Hz, linear, "%5.0f Hz".
void FloatToFiltreVrekStr(float x, char* text);
float FiltreVrekStrToFloat(char* text, float* x);
void DecFiltreVrek(char* text, bool big);
void IncFiltreVrek(char* text, bool big);

// Master Frequency: a factor 0.00..2.00, "%4.2f"; parse not clamped.
void FloatToMFVrekStr(float x, char* text);
float MFVrekStrToFloat(char* text, float* x);
void DecMFVrek(char* text, bool big);
void IncMFVrek(char* text, bool big);

// Master Resonance: a factor 0.80..1.20, "%4.2f"; parse not clamped.
void FloatToMRVrekStr(float x, char* text);
float MRVrekStrToFloat(char* text, float* x);
void DecMRVrek(char* text, bool big);
void IncMRVrek(char* text, bool big);

// Master Low-pass: a factor 0.00..1.20, "%4.2f"; parse not clamped.
void FloatToMCVrekStr(float x, char* text);
float MCVrekStrToFloat(char* text, float* x);
void DecMCVrek(char* text, bool big);
void IncMCVrek(char* text, bool big);

//==================================================================================================
// What the comb filters use. Each stores its result through the pointer (when not null) and
// returns it.

/** Delay in samples at `sampleRate` of frequency value x under master-frequency value m (0.5 is
    the factor 1): rate / (Hz(x) * 2m), at least 1; +infinity for m = 0 (the caller limits it to
    its line length). The rate is the instance's own. */
float FloatToVrekDelay(float x, float* delay, float m, float sampleRate);

/** Feedback factor 0..1 of resonance value x under master-resonance value m (0.5 is the factor 1). */
float FloatToVrekFeedback(float x, float* feedback, float m);

/** Loop low-pass coefficient 0..0.999 of low-pass value x under master-low-pass value m. */
float FloatToVrekFiltre(float x, float* coefficient, float m);

//==================================================================================================

/** The text families above as the parameter table's families. */
namespace rastrelFamilies
{
extern const ValueFamily hz;
extern const ValueFamily res;
extern const ValueFamily filtre;
extern const ValueFamily mf;
extern const ValueFamily mr;
extern const ValueFamily mc;
} // namespace rastrelFamilies
