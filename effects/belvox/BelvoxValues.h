#pragma once

#include "engine/ParameterTable.h"
#include "engine/WholePerCentValues.h"

namespace belvox
{
/*
    Value-conversion families of the Belvox effect, in the engine's pattern (MyValueFunctions.h):
      FloatTo<Kind>Str(x, text)      normalised x (clipped to 0..1, NaN as 0) -> display text
      <Kind>StrToFloat(text, x)      number at the start of the text -> normalised value, clamped to
                                     0..1, stored through x (when not null) and returned; a text
                                     with no number reads as the number 0
      Dec<Kind>/Inc<Kind>(text, big) step the number in the text, limited on the side it moves
                                     towards, text rewritten in place
      FloatTo<Kind>(x ...)           normalised x -> the unit the filter bank uses
    Text buffers are caller-owned and must hold kMaxValueText characters. The functions keep no
    state; the two that depend on the rate take it as an argument. Pi is 3.14159265 throughout,
    so stored coefficients and positions match the ones older versions saved and showed.

    In namespace belvox: other effects have families of the same names with other curves. The
    Stereo family, the PitchOffset steps and the Loop step down are the engine's
    (WholePerCentValues.h), under this effect's names.
*/

//==================================================================================================
// Gain: -96..+24 dB; the linear gain is the engine's FloatToGain24.

/** "%4.0f" of 120x - 96 (no unit); "-96" at exactly 0. */
void FloatToGainStr(float x, char* text);
/** (dB + 96) / 120; a text that begins with "-96" gives 0. */
float GainStrToFloat(char* text, float* x);
/** Steps of 1 and 6 dB within -96..24, written "%4.0f dB", or "-96 dB" at the floor. */
void DecGain(char* text, bool big);
void IncGain(char* text, bool big);

//==================================================================================================
// Pointeur: a frequency position, 58.59375 Hz at 0 to 15000 Hz at 1 (eight octaves).

/** "%5.0f Hz" of 15000 * 2^(8(x - 1)). */
void FloatToPointeurStr(float x, char* text);
float PointeurStrToFloat(char* text, float* x);
/** Steps of 10 and 50 Hz within 0..15000, written "%f". */
void DecPointeur(char* text, bool big);
void IncPointeur(char* text, bool big);

/** Frequency in Hz of a position. */
double pointeurFrequency(float x);

/**
    The bank's frequency coefficients 2 sin(pi f / rate) for `count` filters per channel spread
    from `low` to `high` along the curve. A stereo input gets `count` frequencies, each written to
    2i and 2i + 1 (the pair's two filters); a mono input 2 * count distinct ones. Each coefficient
    is limited to 0..1.8. `coefficients` holds 2 * count floats.
*/
void FloatToFreq(float low, float high, float curve, float* coefficients, float count, bool stereoInput,
                 float rate);

/** The position 0..1 of a stored coefficient at `rate`, the inverse of FloatToFreq's mapping. */
float FloatPointeurToPos(float coefficient, float rate);

//==================================================================================================
// Res: the resonance as it stands, "%4.2f".

void FloatToResStr(float x, char* text);
float ResStrToFloat(char* text, float* x);
/** Steps of 0.01 and 0.1 within 0.00001..1, written "%f". */
void DecRes(char* text, bool big);
void IncRes(char* text, bool big);
/** Damping of every filter: 0.1 at 0 down to 0.00001 at 1. */
float FloatToRes(float x);
/** Input level of every filter for `count` filters per channel: 0.9 (2 / count)^0.65 at
    resonance 0 down to 0.0009 at 1, so louder resonances and more filters stay level. */
float FloatToAmp(float resonance, float count);

//==================================================================================================
// Mode: the filter output, "low-pass" below 0.33, "band-pass" below 0.66, else "high-pass".

void FloatToModeStr(float x, char* text);
/** The exact words give 0, 0.5 and 1; any other text 0.5. */
float ModeStrToFloat(const char* text, float* x);
/** One word towards low-pass, resp. high-pass, without wrapping; other texts stay. */
void DecMode(char* text, bool big);
void IncMode(char* text, bool big);
/** The stored form of a Type value: 0, 0.5 or 1. */
float quantisedMode(float x) noexcept;

//==================================================================================================
// PitchOffset: the distribution curve, -100..+100 %.

void FloatToPitchOffsetStr(float x, char* text);
float PitchOffsetStrToFloat(char* text, float* x);
/** Steps of 1 and 10 % within -100..100, written "%f". */
inline constexpr auto& DecPitchOffset = ::DecSignedPerCent;
inline constexpr auto& IncPitchOffset = ::IncSignedPerCent;

//==================================================================================================
// Random: 0..1 on an exponential curve, "%5.3f".

void FloatToRandomStr(float x, char* text);
float RandomStrToFloat(char* text, float* x);
/** Steps of 0.001 and 0.01 within 0..1, written "%f". */
void DecRandom(char* text, bool big);
void IncRandom(char* text, bool big);
/** The detune amount or hold probability of a value. */
float FloatToRandom(float x);

//==================================================================================================
// Loop: the filter count per channel, an even number 2..64.

/** "%3d" of the count rounded to the nearest, then made even. */
void FloatToLoopStr(float x, char* text);
float LoopStrToFloat(char* text, float* x);
/** Steps of 2 and 6 filters, written "%d": down to 2 at the least (a larger count steps down as
    it is), up to 64 at the most. */
inline constexpr auto& DecLoop = ::DecEvenCount;
void IncLoop(char* text, bool big);
/** The count the bank runs: 2 + 62x in single precision, truncated, made even. In single
    precision every count the text shows comes back as that count. */
short FloatToLoop(float x);

//==================================================================================================
// Stereo: 0..100 %, also the Mix display.

inline constexpr auto& FloatToStereoStr = ::FloatToWholePerCentStr;
inline constexpr auto& StereoStrToFloat = ::WholePerCentStrToFloat;
/** Steps of 1 and 10 % within 0..100, written "%f". */
inline constexpr auto& DecStereo = ::DecWholePerCent;
inline constexpr auto& IncStereo = ::IncWholePerCent;
/** (1 - x) / 2. */
inline constexpr auto& FloatToStereo = ::stereoCrossShare;

//==================================================================================================

/** The super-slider text: number / 30, clamped to 0..1. */
float InterStrToFloat(char* text, float* x);
} // namespace belvox

/** The value functions above as the parameter table's families. Mix and Width read a typed number
    unclamped (the text entry clips it); Gain reads "-INF" as the floor; Type reads a word other
    than the three as band-pass. */
namespace belvoxFamilies
{
extern const ValueFamily gain;
extern const ValueFamily mix;
extern const ValueFamily pointeur;
extern const ValueFamily width;
extern const ValueFamily pitchOffset;
extern const ValueFamily random;
extern const ValueFamily loop;
extern const ValueFamily res;
extern const ValueFamily mode;
extern const ValueFamily stereo;
} // namespace belvoxFamilies
