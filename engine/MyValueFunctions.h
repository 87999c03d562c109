#pragma once

#include "MyNumeric.h"

/*
    Value-conversion families shared by every effect. For each kind:
      FloatTo<Kind>Str(x, text)   normalised x -> text the user reads
      <Kind>StrToFloat(text, x)   number at the start of text -> normalised value, clamped to 0..1,
                                  stored through x (when not null) and returned
      Inc<Kind>/Dec<Kind>(text, big)  step the number in text by the large or small step, limited to
                                  the kind's range on the side it moves towards, text rewritten
      FloatTo<Kind>(x, out)       normalised x -> the unit the processing uses
    Normalised inputs are clipped to 0..1 first (NaN reads as 0). Text buffers are caller-owned and
    must hold kMaxValueText characters. A text that holds no number reads as 0 (the floor
    for Gain24); NaN, infinite and out-of-range numbers give 0..1 all the same.
*/

/** Per-tick (1/60 s) increment of a ramp lasting the time `convert` gives for x (FloatToInterSpeed,
    FloatToAgitationSpeed): 1.0, one step, for x = 0 or a step that is not a finite positive number. */
float rampIncrement(void (*convert)(float, float*), float x);

// Preset interpolation time: 0..60 s, "%3.1f s"; steps 1 / 0.1 s.
void FloatToInterSpeedStr(float x, char* text);
float InterSpeedStrToFloat(char* text, float* x);
void IncInterSpeed(char* text, bool big);
void DecInterSpeed(char* text, bool big);
/** Per-tick (1/60 s) increment of a ramp lasting the shown time; infinite at x = 0 (callers use 1.0). */
void FloatToInterSpeed(float x, float* out);

// Agitation ramp time: 0..60 s, "%4.2f s"; steps 1 / 0.1 s.
void FloatToAgitationSpeedStr(float x, char* text);
float AgitationSpeedStrToFloat(char* text, float* x);
void IncAgitationSpeed(char* text, bool big);
void DecAgitationSpeed(char* text, bool big);
/** Per-tick (1/60 s) increment; infinite at x = 0 (callers use 1.0). */
void FloatToAgitationSpeed(float x, float* out);

// Agitation amplitude: 0..100 %, "%3.1f %%"; steps 1 / 0.1 %.
void FloatToAgitationAmplStr(float x, char* text);
float AgitationAmplStrToFloat(char* text, float* x);
void IncAgitationAmpl(char* text, bool big);
void DecAgitationAmpl(char* text, bool big);
/** Amplitude as a fraction 0..1 (per cent / 100); stored through out when not null and returned. */
float FloatToAgitationAmpl(float x, float* out);

// Per cent: 0..100 %, "%3.0f %%"; steps 5 / 1 %.
void FloatToPerCentStr(float x, char* text);
float PerCentStrToFloat(char* text, float* x);
void IncPerCent(char* text, bool big);
void DecPerCent(char* text, bool big);

// 24 dB gain of the standalone player: -96..+24 dB, "%4.0f dB", "-96 dB" at exactly 0; no steps.
void FloatToGain24Str(float x, char* text);
float Gain24StrToFloat(char* text, float* x);
/** Linear gain 10^(6x - 4.8): -96 dB at 0, unity at 0.8, +24 dB at 1; stored through out when not null and returned. */
float FloatToGain24(float x, float* out);

/** A level that is never exactly 0: x, with exactly 0 replaced by 1e-15; stored through result
    when not null and returned. */
float FloatToLinear(float x, float* result);

/*
    Agitation selector: a value k/7 packs on/off and the group g (0..3, shown as 1..4):
    k 0..3 = off in group k, k 4..7 = on in group 7 - k.
*/
/** g must be 0..3. */
float AgitationIDValueFromStateAndID(bool on, int g);
bool StateFromAgitationIDValue(float v);
/** Group 0..3 of a selector value (clipped to 0..1 first). */
int AgitationIDFromAgitationIDValue(float v);
/** "2 on" when width is above 3, else "2on"; groups shown 1..4. */
void FloatToAgitationIDStr(float v, char* text, int width);
