#pragma once

#include "ParameterTable.h"

/*
    Gain up to unity: -96..0 dB, in the value-function pattern (MyValueFunctions.h). Text buffers
    are caller-owned and hold kMaxValueText characters; texts use a point as decimal separator.
    A text without a number reads as the floor, and the steps start from there too, so every
    result stays finite.
*/

/** "%4.0f dB" of 96x - 96; exactly 0 reads "-96 dB" (no leading blank). */
void FloatToUnityGainStr(float x, char* text);
/** (dB + 96) / 96 clamped to 0..1; a text that begins with "-96" gives 0. Stored through x (when
    not null) and returned. */
float UnityGainStrToFloat(char* text, float* x);
/** Steps of 1 and 6 dB within -96..0, written "%4.0f dB", or "-96 dB" at the floor. */
void DecUnityGain(char* text, bool big);
void IncUnityGain(char* text, bool big);

/** Linear factor 10^(4.8x - 4.8): 1 at 1 and about 1.585e-5 at 0; stored through gain (when not
    null) and returned. */
float FloatToUnityGain(float x, float* gain);

namespace families
{
/** The unity gain for parameter tables: its text and steps; "-INF" (a host's text of 0) reads as
    0, a text without a number as none. */
extern const ValueFamily unityGain;
} // namespace families
