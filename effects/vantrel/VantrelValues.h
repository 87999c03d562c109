#pragma once

#include "engine/ParameterTable.h"

#include <optional>

/*
    Value conversions of the Vantrel effect, one family per kind of value, in the engine's pattern
    (MyValueFunctions.h):
      FloatTo<Kind>VantrelStr(x, text)   normalised x -> display text
      <Kind>VantrelStrToFloat(text, x)   number at the start of the text -> normalised value, stored
                                         through x (when not null) and returned
      Dec/Inc<Kind>Vantrel(text, flag)   step the shown number, limited on the side it moves towards,
                                         text rewritten in place
      FloatTo<Kind>VantrelDSP(x, out...) normalised x -> the quantity the signal path uses
    Text buffers are caller-owned and hold kMaxValueText characters. A text without a number reads
    as the number 0 (within every family's range). No function keeps state, so the mono sibling of
    the effect links Pos, Var, Hz, Speed, Gain and the three DSP conversions as they are.

    The Pos, Phase, Var and Hz parsers do not clamp: a typed number beyond the range gives a value
    outside 0..1, which the setters clip. Speed and Gain parsers clamp.
*/

// Pos: -1.00..1.00 plane units, "%5.2f"; steps 0.02 / 0.05 (flag).
void FloatToPosVantrelStr(float x, char* text);
float PosVantrelStrToFloat(char* text, float* x);
void DecPosVantrel(char* text, bool flag);
void IncPosVantrel(char* text, bool flag);

// Phase: -180..180 degrees, "%3.0f d"; steps 10 / 1 (the flag selects the smaller step).
void FloatToPhaseVantrelStr(float x, char* text);
float PhaseVantrelStrToFloat(char* text, float* x);
void DecPhaseVantrel(char* text, bool flag);
void IncPhaseVantrel(char* text, bool flag);

// Var: 0..100 %, "%5.0f %%"; steps 1 / 10 (flag).
void FloatToVarVantrelStr(float x, char* text);
float VarVantrelStrToFloat(char* text, float* x);
void DecVarVantrel(char* text, bool flag);
void IncVarVantrel(char* text, bool flag);

// Hz: -100..+100 Hz on an exponential law around 0 Hz at 0.5, "%6.2f Hz"; steps 0.1 / 0.01 Hz
// (the flag selects the smaller step), moving the shown frequency linearly, across zero too.
/** Signed circle frequency in Hz of a normalised value (not clipped). */
float circleFrequencyHz(float x);
void FloatToHzVantrelStr(float x, char* text);
float HzVantrelStrToFloat(char* text, float* x);
void DecHzVantrel(char* text, bool flag);
void IncHzVantrel(char* text, bool flag);
/** Signed circle rate 2·f/sampleRate for the frequency f of x. */
void FloatToHzVantrelDSP(float x, float* rate, float sampleRate);

// Speed: 0..10 s shown, "%4.1f s"; steps 0.1 / 1 (flag), written back as "%4.1f %%".
void FloatToSpeedVantrelStr(float x, char* text);
float SpeedVantrelStrToFloat(char* text, float* x);
void DecSpeedVantrel(char* text, bool flag);
void IncSpeedVantrel(char* text, bool flag);
/** One-pole coefficient min(1, 1/(t·sampleRate)) of the glide time t = 0.001 + 2.999·x s. */
void FloatToSpeedVantrelDSP(float x, float* coefficient, float sampleRate);

// Gain: -96..+12 dB, "%4.0f dB", "-96 dB" at exactly 0; "-∞" reads and steps as the floor;
// steps 1 / 6 dB (flag).
void FloatToGainVantrelStr(float x, char* text);
float GainVantrelStrToFloat(char* text, float* x);
void DecGainVantrel(char* text, bool flag);
void IncGainVantrel(char* text, bool flag);
/** Linear factor 10^(5.4·x - 4.8): 1 at x = 0.888..., about 3.981 at 1. */
void FloatToGainVantrelDSP(float x, float* gain);

/** The Gain reader for typed entries: none for a text that is neither a finite number nor "-∞". */
std::optional<float> gainVantrelFromText(const char* text);

//==================================================================================================

/** The value functions above as the parameter table's families, shared by both Vantrel
    processors' tables. */
namespace vantrelFamilies
{
extern const ValueFamily pos;
extern const ValueFamily phase;
extern const ValueFamily var;
extern const ValueFamily hz;
extern const ValueFamily speed;
extern const ValueFamily gain;

/** The normalised value a text reads as through `read` (a default written as the user types it). */
float valueOfText(float (*read)(char*, float*), const char* text);
} // namespace vantrelFamilies
