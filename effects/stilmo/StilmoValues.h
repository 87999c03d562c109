#pragma once

#include "engine/ParameterTable.h"
#include "engine/WholePerCentValues.h"

#include <cstdint>

class SharedRandom;

namespace stilmo
{
/*
    Value conversions of the Stilmo effect, in the engine's pattern (MyValueFunctions.h):
      FloatTo<Kind>Str(x, text)      normalised x (clipped to 0..1, NaN as 0) -> display text
      <Kind>StrToFloat(text, x)      number at the start of the text -> normalised value, always
                                     finite and clamped to 0..1, stored through x (when not null)
                                     and returned; a text without a finite number reads as 0
      Dec<Kind>/Inc<Kind>(text, big) step the number in the text (fine or coarse step) within the
                                     kind's limits, text rewritten in place
    Text buffers are caller-owned and hold kMaxValueText characters; texts use a decimal point.

    Times depend on the instance: its capture length L (samples) and conversion rate fs come from
    its ValueContext (lineLength, sampleRate), never from a process-wide value. A context without
    a usable rate (not above 22000 Hz) converts at 44100 Hz, one without a length at 2^19.

    In namespace stilmo: Belvox has families of the same names under other laws. Pitch Offset,
    Random Pitch and Stereo show the engine's whole per cent (WholePerCentValues.h), and the loop
    count steps down as the engine's even count, under this effect's names.

    The families at the end are what the parameter table points to: their parsers answer none for
    a text without a finite number ("abc", "", "inf", "nan"), so the value stays.
*/

/** The rate and capture length a context's times convert with. */
float contextRate(const ValueContext& context);
int64_t contextLength(const ValueContext& context);

//==================================================================================================
// Gain: -96..+6 dB, "%4.0f dB"; the floor reads "-96 dB". Only "-96" and the host's "-INF" mean
// the floor: "-9" is -9 dB and "-90 dB" is -90 dB.

void FloatToGainStr(float x, char* text);
/** (dB + 96) / 102; "-INF" (any case) gives 0. */
float GainStrToFloat(char* text, float* x);
/** Steps of 1 and 6 dB within -96..+6, written "%4.0f dB", or "-96 dB" at the floor. */
void DecGain(char* text, bool big);
void IncGain(char* text, bool big);
/** Linear gain 10^(5.1 x - 4.8): -96 dB at 0, unity at 96/102, +6 dB at 1. */
float FloatToGain(float x);

//==================================================================================================
// Pointeur (Begin, End, Center, Duration): a place in the capture, shown as the time x L / fs.

/** "%5.2f s". */
void FloatToPointeurStr(float x, char* text, const ValueContext& context);
/** seconds x fs / L; a time longer than the capture gives 1. */
float PointeurStrToFloat(char* text, float* x, const ValueContext& context);
/** Steps of 0.01 and 1 s within 0..12 s whatever the capture length, written "%f". */
void DecPointeur(char* text, bool big);
void IncPointeur(char* text, bool big);

//==================================================================================================
// Pitch: -48..+24 semitones, "%5.2f".

void FloatToPitchStr(float x, char* text);
float PitchStrToFloat(char* text, float* x);
/** Steps of 0.1 and 1 semitone within -48..24, written "%f". */
void DecPitch(char* text, bool big);
void IncPitch(char* text, bool big);
/** Semitones of a value: -48.00000001 + 72.00000001 x. */
double pitchSemitones(float x);

//==================================================================================================
// PitchOffset and RandomPitch: 0..100 %, "%3.0f %%", read as number / 100; steps of 1 and 10 %
// written "%f": the engine's whole per cent, under these names. Pitch Offset steps up as a signed
// per cent (at most 100 %).

inline constexpr auto& FloatToPitchOffsetStr = ::FloatToWholePerCentStr;
inline constexpr auto& PitchOffsetStrToFloat = ::WholePerCentStrToFloat;
inline constexpr auto& DecPitchOffset = ::DecWholePerCent;
inline constexpr auto& IncPitchOffset = ::IncSignedPerCent;

inline constexpr auto& FloatToRandomPitchStr = ::FloatToWholePerCentStr;
inline constexpr auto& RandomPitchStrToFloat = ::WholePerCentStrToFloat;
inline constexpr auto& DecRandomPitch = ::DecWholePerCent;
inline constexpr auto& IncRandomPitch = ::IncWholePerCent;

//==================================================================================================
// RandomDur: 0..400 ms on K (e^(5x) - 1), K = 400 / (e^5 - 1), "%5.1f ms".

void FloatToRandomDurStr(float x, char* text);
float RandomDurStrToFloat(char* text, float* x);
/** Steps of 1 and 10 ms within 0..400, written "%f". */
void DecRandomDur(char* text, bool big);
void IncRandomDur(char* text, bool big);
/** The width as a fraction of the capture: ms x fs / (1000 L). */
float FloatToRandomDurDSP(float x, const ValueContext& context);

//==================================================================================================
// Loop (Nr of loops): an even count 2..128.

/** "%3d" of FloatToLoop(x): the even count at or below 2 + 126 x. */
void FloatToLoopStr(float x, char* text);
/** (n - 2) / 126 of the number in the text (its integer part). */
float LoopStrToFloat(char* text, float* x);
/** Steps of 2 and 6 within 2..128, written "%d". Down is the engine's even count (at least 2). */
void IncLoop(char* text, bool big);
inline constexpr auto& DecLoop = ::DecEvenCount;
/** The count the voices run: 2 + 126 x truncated, made even (the text shows the same count).
    Every count a text shows reads back as that count. */
short FloatToLoop(float x);
/** Level of the voice sum for n loops: (2 / n)^0.65, 1 for two loops. */
float FloatToAmp(int n);

//==================================================================================================
// Stereo (also Mix): the engine's whole per cent; FloatToStereo is (1 - x) / 2.

inline constexpr auto& FloatToStereoStr = ::FloatToWholePerCentStr;
inline constexpr auto& StereoStrToFloat = ::WholePerCentStrToFloat;
inline constexpr auto& DecStereo = ::DecWholePerCent;
inline constexpr auto& IncStereo = ::IncWholePerCent;
inline constexpr auto& FloatToStereo = ::stereoCrossShare;

//==================================================================================================
// Voice tables. Positions are in samples on the capture's position scale (0 the newest sample,
// L - 1 the second newest); `begin`, `end` and `width` are fractions of the capture (clipped to
// 0..1). Each fills table[k] for start <= k < count with one draw of `random` per entry, so a
// voice's loop starts up to `width` before Begin and ends up to `width` after End.

/** max(0, begin - u width) L, at most L - 1. */
double FloatToPhaseDebutOne(float begin, float width, int64_t length, SharedRandom& random);
/** min(1, end + u width) L, at most L - 1. */
double FloatToPhaseFinOne(float end, float width, int64_t length, SharedRandom& random);
void FloatToPhaseDebut(float begin, float width, double* table, int start, int count, int64_t length,
                       SharedRandom& random);
void FloatToPhaseFin(float end, float width, double* table, int start, int count, int64_t length,
                     SharedRandom& random);
/** Voice speeds: max(0, 2^(s/12) + k offset / 20 + (u - 0.5) spread), s the Pitch in semitones,
    offset and spread the normalised Pitch Offset and Random Pitch. */
void FloatToPitch(float pitch, float offset, float spread, double* table, int start, int count,
                  SharedRandom& random);

//==================================================================================================

namespace families
{
extern const ValueFamily gain;
extern const ValueFamily pointeur;
extern const ValueFamily pitch;
extern const ValueFamily pitchOffset;
extern const ValueFamily randomPitch;
extern const ValueFamily randomDur;
extern const ValueFamily loop;
/** Stereo and Mix: the engine's whole per cent. */
extern const ValueFamily stereo;
} // namespace families
} // namespace stilmo
