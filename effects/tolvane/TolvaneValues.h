#pragma once

#include "engine/ParameterTable.h"

#include <cstdint>
#include <optional>

namespace tolvane
{
/*
    Value-conversion families of the Tolvane effect, in the engine's pattern (MyValueFunctions.h):
      FloatTo<Kind>Str(x, text)      normalised x (clipped to 0..1, NaN as 0) -> display text
      <Kind>StrToFloat(text, x)      number at the start of the text -> normalised value, stored
                                     through x (when not null) and returned; a text with no number
                                     reads as the number 0 (Gain: as its floor)
      Inc<Kind>/Dec<Kind>(text, big) step the number in the text, limited on the side it moves
                                     towards, text rewritten in place
      FloatTo<Kind>(x ...)           normalised x -> the unit the signal path uses
    Text buffers are caller-owned and must hold kMaxValueText characters. Texts always use a point
    as decimal separator.

    The rate- and length-dependent families (Window, Delai) read the process-wide fSampleRate and
    BufferSize; the explicit-context helpers next to them (delaiText, delaiFromText, delaiStep,
    windowSamples) take both as arguments, and the processor uses only those: each instance has
    its own rate and line length.

    The <kind>FromText functions return no value when the text holds no finite number, so a caller
    can refuse a bad entry and keep what it holds.

    In namespace tolvane: other effects have families of the same names (Gain, Stereo) with other curves.
*/

//==================================================================================================
// Transpose: -24..+24 semitones on an exponential curve around the centre 0.5 (0 semitones).

/** Semitones of a Transpose value: -24..+24, 0 at 0.5. */
double transposeSemitones(float x);

/** Transpose value of a transposition in semitones; not limited (48 semitones give about 1.156). */
double transposeValueFromSemitones(double semitones);

/** Read-distance change per sample, 1 - 2^(s/12): negative transposes up. 0.0001 instead of 0. */
float FloatToTranspose(float x);

/** "%6.2f" semitones, e.g. "  0.00" at 0.5. */
void FloatToTransposeStr(float x, char* text);
float TransposeStrToFloat(char* text, float* x);
std::optional<float> transposeFromText(const char* text);
/** Steps of 0.1 (small) and 1 (big) semitone, limits -24..+24, rewritten with "%f". */
void IncTranspose(char* text, bool big);
void DecTranspose(char* text, bool big);

/** Difference of the two shown transpositions (each rounded as "%6.2f"), not below 0, "%5.2f". */
void FloatToTransposeDiffStr(float x1, float x2, char* text);

//==================================================================================================
// Gain: -40..0 dB; the floor is shown as "-96 dB".

/** Linear gain 10^(2x - 2): 0.01 at 0, 1.0 at 1. */
float gainFromValue(float x);
void FloatToGain(float x, float* out);

/** "%4.0f dB" of -40 + 40x; "-96 dB" at 0. */
void FloatToGainStr(float x, char* text);
/** (dB + 40) / 40 limited to 0..1; a text starting with "-96", or with no number ("-∞"), gives 0. */
float GainStrToFloat(char* text, float* x);
std::optional<float> gainFromText(const char* text);
/** Steps of 1 (small) and 6 (big) dB, limits -40..0; "-96" counts as -40, -40 is written "-96 dB". */
void IncGain(char* text, bool big);
void DecGain(char* text, bool big);

//==================================================================================================
// Window: 1 to about 1001 ms on an exponential curve.

double windowMilliseconds(float x);
/** Window length in samples at the given rate. */
float windowSamples(float x, float sampleRate);
/** Window length in samples at the process-wide fSampleRate. */
float FloatToWindow(float x);

/** "%4.0f ms". */
void FloatToWindowStr(float x, char* text);
float WindowStrToFloat(char* text, float* x);
std::optional<float> windowFromText(const char* text);
/** Steps of 1 (small) and 50 (big) ms, limits 1 and 999.9, rewritten with "%f". */
void IncWindow(char* text, bool big);
void DecWindow(char* text, bool big);

//==================================================================================================
// FreqMod: 0..20 Hz on an exponential curve (Periodic and Random Frequency).

/** Frequency in Hz. */
float FloatToFreqMod(float x);

/** "%4.2f Hz". */
void FloatToFreqModStr(float x, char* text);
float FreqModStrToFloat(char* text, float* x);
std::optional<float> freqModFromText(const char* text);
/** Steps of 0.1 (small) and 1 (big) Hz, limits 0..20, rewritten with "%f". */
void IncFreqMod(char* text, bool big);
void DecFreqMod(char* text, bool big);

//==================================================================================================
// Delai: a fraction of the delay-line length, shown in ms.

/** Longest delay in ms: bufferSize * 1000 / sampleRate. */
double delaiRangeMilliseconds(std::int64_t bufferSize, float sampleRate);
/** "%4.0f ms" of x * range. */
void delaiText(float x, std::int64_t bufferSize, float sampleRate, char* text);
/** ms / range limited to 0..1; no value when the text holds no finite number. */
std::optional<float> delaiFromText(const char* text, std::int64_t bufferSize, float sampleRate);
/** Steps of 1 (small) and 100 (big) ms, limits 0 and the range, written "%4.0f ms". */
void delaiStep(char* text, bool up, bool big, std::int64_t bufferSize, float sampleRate);

/** Delay in samples, BufferSize * x. */
void FloatToDelai(float x, float* out);
void FloatToDelaiStr(float x, char* text);
float DelaiStrToFloat(char* text, float* x);
std::optional<float> delaiFromText(const char* text);
/** Steps of 1 (small) and 100 (big) ms, limits 0 and the range, written "%4.0f ms". */
void IncDelai(char* text, bool big);
void DecDelai(char* text, bool big);

//==================================================================================================
// Degree: Periodic Phase, 0..360 degrees.

/** "%3.0f d". */
void FloatToDegreeStr(float x, char* text);
float DegreeStrToFloat(char* text, float* x);
std::optional<float> degreeFromText(const char* text);
/** Steps of 1 (small) and 5 (big) degrees, limits 0..360, written "%3.0f °". */
void IncDegree(char* text, bool big);
void DecDegree(char* text, bool big);

//==================================================================================================
// Stereo: the factor of the crossed voice in each output.

/** 1 - x. */
void FloatToStereo(float x, float* out);

//==================================================================================================
// Modulation Waveform: five items.

/** Item 0..4 of a Modulation Waveform value. */
int waveformItem(float x);
/** "sinus", "square", "triangle", "saw down", "saw up" for items 0 to 4; "" otherwise. */
const char* waveformName(int item);
} // namespace tolvane

/** The value functions above as the parameter table's families. Delay times read the instance's
    own rate and line length from the context; the Transpose centre shows and reads as a
    transposition without steps, the Transpose Difference d as the transposition of 0.5 + d/2. */
namespace tolvaneFamilies
{
extern const ValueFamily delay;
extern const ValueFamily transpose;
extern const ValueFamily transposeCentre;
extern const ValueFamily transposeDifference;
extern const ValueFamily gain;
extern const ValueFamily freqMod;
extern const ValueFamily degree;
extern const ValueFamily window;
extern const ValueFamily waveform;
} // namespace tolvaneFamilies
