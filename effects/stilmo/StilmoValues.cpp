/*
 * Converts Stilmo's normalised parameter values (0..1) to and from display text, steps those texts
 * up and down, and fills per-voice tables of loop start, loop end and playback speed. Time
 * conversions go through contextRate and contextLength, which fall back to 44100 Hz and 2^19
 * samples when the instance's context lacks a usable rate or length. The StrToFloat functions read
 * a text's leading number, or zero, and return a clipped value through stored. The parsers near
 * the end answer none for a text without a number. The families bind parsers, text writers and
 * step functions for the parameter table. Voice-table functions take one draw per entry from the
 * caller's SharedRandom.
 */
#include "StilmoValues.h"

#include "engine/MyNumeric.h"
#include "engine/MyRandom.h"
#include "engine/UnitAndNumber.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace stilmo
{
namespace
{
constexpr float substituteRate = 44100.0f;
constexpr float lowestOwnRate = 22000.0f;
constexpr int64_t substituteLength = int64_t { 1 } << 19;

// Clips the result through unitClipped, writes it through x only when x is not null, and returns
// the same value, so callers can use either.
float stored(float v, float* x)
{
    const float r = unitClipped(v);
    if (x != nullptr)
        *x = r;
    return r;
}

/** One step of a "%f" family: the number moved by the step and kept within floor..ceiling. */
void stepNumber(char* text, double step, double floor, double ceiling)
{
    // Starts from the text's leading number (zero if there is none), adds the step, clamps, and
    // rewrites the whole text as "%f"; for example "1.5" with step 0.1 becomes "1.600000".
    mySprintf(text, "%f", (float) std::clamp((double) leadingNumberOrZero(text) + step, floor, ceiling));
}

//==================================================================================================
// Gain

constexpr double gainFloorDb = -96.0;
constexpr double gainCeilingDb = 6.0;

/** The host shows the floor as "-INF"; it reads as -96 dB. */
bool isMinusInfinity(const char* text)
{
    // A null text is not the floor. Only leading spaces are skipped, and the first four characters
    // are compared without case, so "-Inf" and "-infinity" both match. A shorter text fails at its
    // terminator before reading past it.
    if (text == nullptr)
        return false;
    while (*text == ' ')
        ++text;
    const char* word = "-inf";
    for (int i = 0; i < 4; ++i)
        if (std::tolower((unsigned char) text[i]) != word[i])
            return false;
    return true;
}

// Maps -96..+6 dB linearly to 0..1, so 0 dB gives 96/102, about 0.941.
float gainValueOfDb(double db)
{
    return unitClipped(ConvertToFloat(db, gainFloorDb, gainCeilingDb));
}

/** A gain that shows as -96 shows as the floor's own text. */
void writeGainDb(double db, char* text)
{
    // Anything under -95.5 dB prints exactly as FloatToGainStr prints the floor, so stepping down
    // to the floor and showing the floor give the same text.
    if (db < gainFloorDb + 0.5)
        std::strcpy(text, "-96 dB");
    else
        // Just below 0 dB would print "-0".
        mySprintf(text, "%4.0f dB", std::fabs(db) < 0.5 ? 0.0f : (float) db);
}

void stepGain(char* text, double step)
{
    // "-INF" steps from -96, so "-INF" plus 1 becomes "-95 dB"; "-96 dB" minus 1 stays at the
    // floor because of the clamp.
    const double db = isMinusInfinity(text) ? gainFloorDb : (double) leadingNumberOrZero(text);
    writeGainDb(std::clamp(db + step, gainFloorDb, gainCeilingDb), text);
}

//==================================================================================================
// Pointeur

constexpr double longestStepSeconds = 12.0;

float pointeurValueOfSeconds(double seconds, const ValueContext& c)
{
    // seconds × fs / L: at 44100 Hz and L = 524288, 1 s gives about 0.0841; a time past the
    // capture clips to 1.
    return unitClipped((float) (seconds * contextRate(c) / (double) contextLength(c)));
}

//==================================================================================================
// Pitch

constexpr double lowestSemitone = -48.00000001;
constexpr double highestSemitone = 24.0;

//==================================================================================================
// RandomDur

/** 400 / (e^5 - 1): the curve runs from 0 ms at 0 to 400 ms at 1. */
constexpr double randomDurScale = 2.7134619625216927;
constexpr double randomDurExponent = 5.0;
constexpr double longestRandomDurMs = 400.0;

double randomDurMs(float x)
{
    // Exponential curve K(e^(5x) - 1): x = 0 gives 0 ms, x = 1 gives 400 ms, x = 0.5 gives about
    // 30.3 ms.
    return randomDurScale * (std::exp(randomDurExponent * (double) unitClipped(x)) - 1.0);
}

// Inverse of randomDurMs: x = ln((ms + K) / K) / 5, so 30.3 ms reads back as about 0.5.
float randomDurValueOfMs(double ms)
{
    // At or below -K the logarithm is NaN or -inf; Clip turns both into 0.
    return unitClipped(ConvertToFloat(std::log((ms + randomDurScale) / randomDurScale), 0.0, randomDurExponent));
}

//==================================================================================================
// Loop

constexpr int fewestLoops = 2;
constexpr int mostLoops = 128;

/** The count in a text: the integer part of its number, within a range an int holds. */
int loopCountIn(const char* text)
{
    // Truncates before the clamp so "7.9" counts 7, and the ±1e6 bound keeps the int cast in
    // range.
    return (int) std::clamp(std::trunc((double) leadingNumberOrZero(text)), -1.0e6, 1.0e6);
}

float loopValueOfCount(double n)
{
    // (n - 2) / 126, so 2 gives 0 and 128 gives 1.
    return unitClipped(ConvertToFloat(n, fewestLoops, mostLoops));
}

/** A loop edge moved outward (sign -1 for a begin, +1 for an end) by up to `width`. */
double drawWithin(float from, float width, SharedRandom& random, double sign)
{
    // The draw is not clipped here; samplesOf clamps the resulting fraction.
    return (double) unitClipped(from) + sign * (double) random.next() * (double) unitClipped(width);
}

/** A position in samples from a fraction of the capture; the end of the capture is its last
    sample. */
double samplesOf(double fraction, int64_t length)
{
    // For a positive length, fraction 1 gives p = length, which becomes length - 1. With length
    // 1000, 1.0 gives 999 and 0.5 gives 500.
    const double p = std::clamp(fraction, 0.0, 1.0) * (double) length;
    return p >= (double) length ? (double) (length - 1) : p;
}
} // namespace

float contextRate(const ValueContext& context)
{
    const float rate = context.sampleRate;
    // A non-finite rate, or one of 22000 Hz or less, converts at 44100 Hz; 48000 Hz is kept, and
    // exactly 22000 is replaced.
    return std::isfinite(rate) && rate > lowestOwnRate ? rate : substituteRate;
}

int64_t contextLength(const ValueContext& context)
{
    // Zero or negative lengths use 2^19 samples.
    return context.lineLength > 0 ? context.lineLength : substituteLength;
}

//==================================================================================================
// Gain

void FloatToGainStr(float x, char* text)
{
    // Only an exactly zero value takes the floor text here; other values go through writeGainDb,
    // so x = 0.5 shows " -45 dB".
    const float v = unitClipped(x);
    if (v == 0.0f)
        std::strcpy(text, "-96 dB");
    else
        writeGainDb(ConvertRange(v, gainFloorDb, gainCeilingDb), text);
}

float GainStrToFloat(char* text, float* x)
{
    // "-INF" gives 0 directly; other texts convert their leading number, so "-96 dB" also gives 0.
    return stored(isMinusInfinity(text) ? 0.0f : gainValueOfDb((double) leadingNumberOrZero(text)), x);
}

void DecGain(char* text, bool big)
{
    stepGain(text, big ? -6.0 : -1.0);
}

void IncGain(char* text, bool big)
{
    stepGain(text, big ? 6.0 : 1.0);
}

float FloatToGain(float x)
{
    // A separate curve from the text's: it gives the linear factor the audio uses, about 1.58e-5
    // at 0 and about 2.0 at 1.
    return (float) std::pow(10.0, ConvertRange(unitClipped(x), -4.8, 0.3));
}

//==================================================================================================
// Pointeur

void FloatToPointeurStr(float x, char* text, const ValueContext& context)
{
    // x × L / fs: the whole capture at 44100 Hz and 2^19 samples shows "11.89 s".
    const double seconds = (double) unitClipped(x) * (double) contextLength(context) / (double) contextRate(context);
    mySprintf(text, "%5.2f s", (float) seconds);
}

float PointeurStrToFloat(char* text, float* x, const ValueContext& context)
{
    // A text without a number reads as 0 s here; the pointeur family's parser leaves the value
    // unchanged instead.
    return stored(pointeurValueOfSeconds((double) leadingNumberOrZero(text), context), x);
}

void DecPointeur(char* text, bool big)
{
    // The 12 s ceiling ignores the capture length; a longer time then clips to 1 when read back.
    stepNumber(text, big ? -1.0 : -0.01, 0.0, longestStepSeconds);
}

void IncPointeur(char* text, bool big)
{
    stepNumber(text, big ? 1.0 : 0.01, 0.0, longestStepSeconds);
}

//==================================================================================================
// Pitch

double pitchSemitones(float x)
{
    // Linear over -48.00000001..24, so x = 1 is 24 and x = 2/3 is about 0.
    return ConvertRange(unitClipped(x), lowestSemitone, highestSemitone);
}

void FloatToPitchStr(float x, char* text)
{
    mySprintf(text, "%5.2f", (float) pitchSemitones(x));
}

float PitchStrToFloat(char* text, float* x)
{
    // Inverse of pitchSemitones: 0 semitones reads as about 0.667.
    return stored(ConvertToFloat((double) leadingNumberOrZero(text), lowestSemitone, highestSemitone), x);
}

void DecPitch(char* text, bool big)
{
    // The step floor is -48.0 itself, not lowestSemitone.
    stepNumber(text, big ? -1.0 : -0.1, -48.0, highestSemitone);
}

void IncPitch(char* text, bool big)
{
    stepNumber(text, big ? 1.0 : 0.1, -48.0, highestSemitone);
}

//==================================================================================================
// RandomDur

void FloatToRandomDurStr(float x, char* text)
{
    mySprintf(text, "%5.1f ms", (float) randomDurMs(x));
}

float RandomDurStrToFloat(char* text, float* x)
{
    return stored(randomDurValueOfMs((double) leadingNumberOrZero(text)), x);
}

void DecRandomDur(char* text, bool big)
{
    stepNumber(text, big ? -10.0 : -1.0, 0.0, longestRandomDurMs);
}

void IncRandomDur(char* text, bool big)
{
    stepNumber(text, big ? 10.0 : 1.0, 0.0, longestRandomDurMs);
}

float FloatToRandomDurDSP(float x, const ValueContext& context)
{
    // A 400 ms width at 44100 Hz and 2^19 samples is 17640 / 524288, about 0.0336 of the capture.
    return (float) (randomDurMs(x) * (double) contextRate(context) / ((double) contextLength(context) * 1000.0));
}

//==================================================================================================
// Loop

void FloatToLoopStr(float x, char* text)
{
    // Bounded by kMaxValueText.
    std::snprintf(text, kMaxValueText, "%3d", (int) FloatToLoop(x));
}

float LoopStrToFloat(char* text, float* x)
{
    // An odd count does not survive: "7" gives 5/126, which FloatToLoop turns back into 6.
    return stored(loopValueOfCount(loopCountIn(text)), x);
}

void IncLoop(char* text, bool big)
{
    // The sum is clamped, so "127" plus 2 gives 128 and "1" plus 2 gives 3.
    const int n = std::clamp(loopCountIn(text) + (big ? 6 : 2), fewestLoops, mostLoops);
    std::snprintf(text, kMaxValueText, "%d", n);
}

short FloatToLoop(float x)
{
    const float count = 2.0f + 126.0f * unitClipped(x);
    // Clearing the lowest bit rounds down to even: x = 0.5 gives 65, shown as 64; x = 1 gives 128.
    return (short) (((int) count) & ~1);
}

// n below 1 counts as 1, which avoids division by zero; 8 loops give about 0.406.
float FloatToAmp(int n)
{
    // 2^0.65 / n^0.65.
    return (float) (1.5691681957935015 / std::pow((double) std::max(n, 1), 0.65));
}

//==================================================================================================
// Voice tables

double FloatToPhaseDebutOne(float begin, float width, int64_t length, SharedRandom& random)
{
    return samplesOf(drawWithin(begin, width, random, -1.0), length);
}

double FloatToPhaseFinOne(float end, float width, int64_t length, SharedRandom& random)
{
    return samplesOf(drawWithin(end, width, random, 1.0), length);
}

void FloatToPhaseDebut(float begin, float width, double* table, int start, int count, int64_t length,
                       SharedRandom& random)
{
    // A negative start begins at 0. The table must hold count entries, and each entry takes one
    // draw in index order.
    for (int k = std::max(start, 0); k < count; ++k)
        table[k] = FloatToPhaseDebutOne(begin, width, length, random);
}

void FloatToPhaseFin(float end, float width, double* table, int start, int count, int64_t length,
                     SharedRandom& random)
{
    for (int k = std::max(start, 0); k < count; ++k)
        table[k] = FloatToPhaseFinOne(end, width, length, random);
}

void FloatToPitch(float pitch, float offset, float spread, double* table, int start, int count,
                  SharedRandom& random)
{
    // 12 semitones give speed 2, and -12 give 0.5.
    const double base = std::pow(2.0, pitchSemitones(pitch) / 12.0);
    // A Pitch Offset of 1 adds 0.05 per voice index, so voice 3 runs 0.15 faster than voice 0
    // before its deviation.
    const double perVoice = (double) unitClipped(offset) / 20.0;
    for (int k = std::max(start, 0); k < count; ++k)
    {
        const double deviation = ((double) random.next() - 0.5) * (double) unitClipped(spread);
        // The max keeps a large negative deviation from giving a reverse speed.
        table[k] = std::max(0.0, deviation + perVoice * k + base);
    }
}

//==================================================================================================
// Families

namespace
{
void gainText(float v, char* text, const ValueContext&)
{
    FloatToGainStr(v, text);
}

std::optional<float> gainValue(const char* text, const ValueContext&)
{
    // Unlike GainStrToFloat, a text without a number answers none here rather than 0 dB.
    if (isMinusInfinity(text))
        return 0.0f;
    if (const auto db = leadingNumber(text))
        return gainValueOfDb(*db);
    return std::nullopt;
}

void pointeurText(float v, char* text, const ValueContext& c)
{
    FloatToPointeurStr(v, text, c);
}

std::optional<float> pointeurValue(const char* text, const ValueContext& c)
{
    if (const auto s = leadingNumber(text))
        return pointeurValueOfSeconds(*s, c);
    return std::nullopt;
}

void randomDurText(float v, char* text, const ValueContext&)
{
    FloatToRandomDurStr(v, text);
}

std::optional<float> randomDurValue(const char* text, const ValueContext&)
{
    if (const auto ms = leadingNumber(text))
        return randomDurValueOfMs(*ms);
    return std::nullopt;
}

std::optional<float> loopValue(const char* text, const ValueContext&)
{
    // leadingNumber only checks that a number is present; the count is then re-read with
    // truncation.
    if (leadingNumber(text))
        return loopValueOfCount(loopCountIn(text));
    return std::nullopt;
}

void loopText(float v, char* text, const ValueContext&)
{
    FloatToLoopStr(v, text);
}
} // namespace

namespace families
{
// gain, pointeur, randomDur and loop use this file's optional parsers above; pitch, pitchOffset,
// randomPitch and stereo are built by FreeFunctionFamily from the plain conversion functions.
const ValueFamily gain { gainText, gainValue, StepOf<IncGain>::fn, StepOf<DecGain>::fn };
const ValueFamily pointeur { pointeurText, pointeurValue, StepOf<IncPointeur>::fn, StepOf<DecPointeur>::fn };
const ValueFamily pitch = FreeFunctionFamily<FloatToPitchStr, PitchStrToFloat, IncPitch, DecPitch>::family;
const ValueFamily pitchOffset =
    FreeFunctionFamily<FloatToPitchOffsetStr, PitchOffsetStrToFloat, IncPitchOffset, DecPitchOffset>::family;
const ValueFamily randomPitch =
    FreeFunctionFamily<FloatToRandomPitchStr, RandomPitchStrToFloat, IncRandomPitch, DecRandomPitch>::family;
const ValueFamily randomDur { randomDurText, randomDurValue, StepOf<IncRandomDur>::fn, StepOf<DecRandomDur>::fn };
const ValueFamily loop { loopText, loopValue, StepOf<IncLoop>::fn, StepOf<DecLoop>::fn };
const ValueFamily stereo = FreeFunctionFamily<FloatToStereoStr, StereoStrToFloat, IncStereo, DecStereo>::family;
} // namespace families
} // namespace stilmo
