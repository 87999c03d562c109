/*
 * Converts Belvox's normalised 0..1 values to and from display text, and to the numbers the filter
 * bank runs on. Each kind has a text writer, a reader that clips and can store its result, and
 * fine or coarse steppers that rewrite the text in place. The belvoxFamilies bundle these into
 * ValueFamily objects. FloatToFreq and FloatPointeurToPos map between frequency positions and
 * filter coefficients 2·sin(π f / rate).
 */
#include "BelvoxValues.h"

#include "engine/MyNumeric.h"
#include "engine/UnitAndNumber.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace belvox
{
namespace
{
constexpr double pi = 3.14159265;
constexpr double ln2 = 0.6931471805599453;
constexpr double highestFrequency = 15000.0;
constexpr float largestCoefficient = 1.8f;
/** 1 / (e^5 - 1): the Random curve runs from 0 at 0 to 1 at 1. */
constexpr double randomScale = 0.006783654906304231;

// Clips to 0..1, writes through x only when it is given, and returns the same value.
float clampedResult(float v, float* x)
{
    const float r = unitClipped(v);
    if (x != nullptr)
        *x = r;
    return r;
}

bool beginsWithGainFloor(const char* text)
{
    return text != nullptr && std::strncmp(text, "-96", 3) == 0;
}

/** One step of a "%f" family: the number moved by the fine or coarse step and limited. */
void stepNumber(char* text, double step, double floor, double ceiling)
{
    // The stepped number is rewritten with "%f", so any unit text after it is dropped.
    double u = (double) leadingNumberOrZero(text) + step;
    u = std::clamp(u, floor, ceiling);
    mySprintf(text, "%f", (float) u);
}

constexpr const char* modeWords[] = { "low-pass", "band-pass", "high-pass" };

int modeOfText(const char* text)
{
    // Exact, case-sensitive match; null or any other word gives -1.
    for (int k = 0; k < 3; ++k)
        if (text != nullptr && std::strcmp(text, modeWords[k]) == 0)
            return k;
    return -1;
}

int modeOfValue(float x)
{
    const double v = (double) unitClipped(x);
    // Thirds of the clipped range: 0.2 gives low-pass, 0.5 band-pass, 0.7 high-pass.
    return v < 0.33 ? 0 : (v < 0.66 ? 1 : 2);
}

constexpr int fewestFilters = 2;
constexpr int mostFilters = 64;

int filterCountIn(const char* text)
{
    int n = 0;
    if (text == nullptr || std::sscanf(text, "%d", &n) != 1)
        return 0;
    return n;
}

/** A count stepped up, limited to 2..64 (a count below 2 only comes from a text below it). */
void writeFilterCount(char* text, int n)
{
    if (n <= 1)
        n = fewestFilters;
    if (n >= mostFilters + 1)
        n = mostFilters;
    std::snprintf(text, kMaxValueText, "%d", n);
}
} // namespace

//==================================================================================================
// Gain

void FloatToGainStr(float x, char* text)
{
    // Value 0 prints as "-96"; any other value goes through ConvertRange over -96..24 dB and
    // prints without decimals.
    const float v = unitClipped(x);
    if (v == 0.0f)
    {
        std::strcpy(text, "-96");
        return;
    }
    float db = (float) ConvertRange(v, -96.0, 24.0);
    // Just below 0 dB would print "-0", which reads back as 0 dB and then prints "0".
    if (std::fabs(db) < 0.5f)
        db = 0.0f;
    mySprintf(text, "%4.0f", db);
}

float GainStrToFloat(char* text, float* x)
{
    // Matched by prefix, so "-96" and "-96 dB" both give exactly 0.
    if (beginsWithGainFloor(text))
        return clampedResult(0.0f, x);
    return clampedResult(ConvertToFloat(leadingNumberOrZero(text), -96.0, 24.0), x);
}

namespace
{
void stepGain(char* text, float step)
{
    // Reaching the floor writes "-96 dB", which beginsWithGainFloor recognises on the next step or
    // read.
    float u = beginsWithGainFloor(text) ? -96.0f : leadingNumberOrZero(text);
    u = std::clamp(u + step, -96.0f, 24.0f);
    if (u == -96.0f)
        std::strcpy(text, "-96 dB");
    else
        mySprintf(text, "%4.0f dB", u);
}
} // namespace

void DecGain(char* text, bool big)
{
    stepGain(text, big ? -6.0f : -1.0f);
}

void IncGain(char* text, bool big)
{
    stepGain(text, big ? 6.0f : 1.0f);
}

//==================================================================================================
// Pointeur

double pointeurFrequency(float x)
{
    // Eight octaves below 15000 Hz: 0 gives about 58.6 Hz, 0.5 gives 937.5 Hz, 1 gives 15000 Hz.
    return highestFrequency * std::pow(2.0, 8.0 * ((double) unitClipped(x) - 1.0));
}

void FloatToPointeurStr(float x, char* text)
{
    mySprintf(text, "%5.0f Hz", (float) pointeurFrequency(x));
}

float PointeurStrToFloat(char* text, float* x)
{
    const float quotient = leadingNumberOrZero(text) / (float) highestFrequency;
    const float octaves = std::log(quotient);
    // Inverse of pointeurFrequency: log2(f / 15000) / 8 + 1, so 937.5 Hz gives 0.5.
    return clampedResult((float) (1.0 + (double) octaves * 0.125 / ln2), x);
}

void DecPointeur(char* text, bool big)
{
    stepNumber(text, big ? -50.0 : -10.0, 0.0, highestFrequency);
}

void IncPointeur(char* text, bool big)
{
    stepNumber(text, big ? 50.0 : 10.0, 0.0, highestFrequency);
}

void FloatToFreq(float low, float high, float curve, float* coefficients, float count, bool stereoInput, float rate)
{
    // A null buffer, or a count or rate that is not above zero, writes nothing.
    if (coefficients == nullptr || ! (count > 0.0f) || ! (rate > 0.0f))
        return;
    // The bank has 128 slots: never more than 64 filters per channel.
    count = std::min(count, (float) mostFilters);
    // Curve 0 gives k = 4 and curve 1 gives k = -4; curve 0.5 would give k = 0 and a zero divisor
    // in g.
    float k = (float) (8.0 * (0.5 - (double) curve));
    if (k == 0.0f)
        k = 0.01f;
    const float e = std::pow(2.0f, k);
    const float g = (float) (1.0 / ((double) e - 1.0));

    // Stereo input computes count filters and writes each twice; otherwise 2·count distinct
    // filters are computed, so both fill 2·count slots.
    const float n = stereoInput ? count : 2.0f * count;
    for (int i = 0; n > (float) i; ++i)
    {
        // w runs from 1 to 2^k, so (w - 1)·g runs from 0 to 1 and p spreads the positions from low
        // to high along a curve set by k.
        const float w = std::pow(2.0f, (float) i * k / (n - 1.0f));
        const float p = (w * g - g) * (high - low) + low;
        const float f = (float) (highestFrequency * std::pow(2.0, 8.0 * ((double) p - 1.0)));
        // At 44100 Hz, 1000 Hz gives about 0.142; the result is held to 0..1.8.
        float c = (float) (2.0 * std::sin(pi * (double) f / (double) rate));
        c = std::min(std::max(c, 0.0f), largestCoefficient);
        if (stereoInput)
        {
            coefficients[2 * i] = c;
            coefficients[2 * i + 1] = c;
        }
        else
        {
            coefficients[i] = c;
        }
    }
}

float FloatPointeurToPos(float coefficient, float rate)
{
    // Inverts the coefficient formula to a frequency, then the pointeur mapping to a clipped
    // position.
    const float f = (float) (std::asin((double) coefficient / 2.0) * ((double) rate / pi));
    return unitClipped((float) (1.0 + std::log((double) f / highestFrequency) * 0.125 / ln2));
}

//==================================================================================================
// Res

void FloatToResStr(float x, char* text)
{
    mySprintf(text, "%4.2f", unitClipped(x));
}

float ResStrToFloat(char* text, float* x)
{
    return clampedResult(leadingNumberOrZero(text), x);
}

void DecRes(char* text, bool big)
{
    float u = leadingNumberOrZero(text) - (big ? 0.1f : 0.01f);
    // Stepping down stops at 1e-5, not 0.
    if ((double) u < 1e-5)
        u = 1e-5f;
    mySprintf(text, "%f", u);
}

void IncRes(char* text, bool big)
{
    float u = leadingNumberOrZero(text) + (big ? 0.1f : 0.01f);
    if ((double) u > 1.0)
        u = 1.0f;
    mySprintf(text, "%f", u);
}

float FloatToRes(float x)
{
    // Resonance 1 gives 0.000248... - 0.000238... = 0.00001; resonance 0 gives e^6 times the first
    // constant minus the second, about 0.1.
    const float exponent = (float) (6.0 * (1.0 - (double) unitClipped(x)));
    const float e = std::exp(exponent);
    return (float) (0.00024846631656789015 * (double) e - 0.00023846631656789015);
}

float FloatToAmp(float resonance, float count)
{
    // 1.5691681957935015 = 2^0.65, so q = (2 / count)^0.65.
    const float q = (float) (1.5691681957935015 / std::pow((double) count, 0.65));
    // d is scaled by 1/(e - 1), so the sum runs from 0.001 at resonance 1 to q at resonance 0,
    // before the 0.9 factor; with 2 filters, q is 1.
    const float d = (q - 0.001f) / 1.7182817f;
    const float sum = 0.001f - d + d * std::exp(1.0f - unitClipped(resonance));
    return (float) (0.9 * (double) sum);
}

//==================================================================================================
// Mode

void FloatToModeStr(float x, char* text)
{
    std::strcpy(text, modeWords[modeOfValue(x)]);
}

float ModeStrToFloat(const char* text, float* x)
{
    const int k = modeOfText(text);
    // Mode k is stored as 0.5·k, which modeOfValue reads back as k; null or an unknown word gives
    // 0.5.
    const float v = k < 0 ? 0.5f : 0.5f * (float) k;
    if (x != nullptr)
        *x = v;
    return v;
}

void DecMode(char* text, bool)
{
    const int k = modeOfText(text);
    // Stops at either end, leaves an unknown word unchanged and ignores the step size.
    if (k > 0)
        std::strcpy(text, modeWords[k - 1]);
}

void IncMode(char* text, bool)
{
    const int k = modeOfText(text);
    if (k >= 0 && k < 2)
        std::strcpy(text, modeWords[k + 1]);
}

float quantisedMode(float x) noexcept
{
    return 0.5f * (float) modeOfValue(x);
}

//==================================================================================================
// PitchOffset

void FloatToPitchOffsetStr(float x, char* text)
{
    // Maps 0..1 to -100..+100 %; the reader inverts this as n / 200 + 0.5.
    mySprintf(text, "%3.0f %%", (float) (200.0 * ((double) unitClipped(x) - 0.5)));
}

float PitchOffsetStrToFloat(char* text, float* x)
{
    return clampedResult((float) ((double) leadingNumberOrZero(text) / 200.0 + 0.5), x);
}

//==================================================================================================
// Random

float FloatToRandom(float x)
{
    // Exponential: 0 gives 0, 1 gives 1, 0.5 gives (e^2.5 - 1) / (e^5 - 1), about 0.076.
    const float e = std::exp(5.0f * unitClipped(x));
    return (float) (randomScale * ((double) e - 1.0));
}

void FloatToRandomStr(float x, char* text)
{
    mySprintf(text, "%5.3f", FloatToRandom(x));
}

float RandomStrToFloat(char* text, float* x)
{
    // ln((r + s) / s) recovers 5x, which ConvertToFloat then rescales over 0..5.
    const float a = (float) std::log(((double) leadingNumberOrZero(text) + randomScale) / randomScale);
    return clampedResult(ConvertToFloat(a, 0.0, 5.0), x);
}

void DecRandom(char* text, bool big)
{
    stepNumber(text, big ? -0.01 : -0.001, 0.0, 1.0);
}

void IncRandom(char* text, bool big)
{
    stepNumber(text, big ? 0.01 : 0.001, 0.0, 1.0);
}

//==================================================================================================
// Loop

void FloatToLoopStr(float x, char* text)
{
    // Rounds 2 + 62x and clears the low bit, giving an even count: 0.5 gives 33, printed as 32.
    const int n = ((int) (2.0f + 62.0f * unitClipped(x) + 0.5f)) & ~1;
    std::snprintf(text, kMaxValueText, "%3d", n);
}

float LoopStrToFloat(char* text, float* x)
{
    return clampedResult(ConvertToFloat(filterCountIn(text), 2.0, 64.0), x);
}

void IncLoop(char* text, bool big)
{
    // Steps by 2 or 6; an odd typed count stays odd.
    writeFilterCount(text, filterCountIn(text) + (big ? 6 : 2));
}

short FloatToLoop(float x)
{
    // Kept in single precision: in double, 2 + 62 (n - 2) / 62 falls just short of n for most n.
    const float count = 2.0f + 62.0f * unitClipped(x);
    // Truncates, then clears the low bit: 33.7 gives 32.
    return (short) (((int) count) & ~1);
}

//==================================================================================================

float InterStrToFloat(char* text, float* x)
{
    // 15 gives 0.5; 30 and above clip to 1.
    return clampedResult(leadingNumberOrZero(text) / 30.0f, x);
}

namespace
{
//==================================================================================================
// What the families below use beyond the value functions.

/** The Mix per cent and the Width are read as typed, unclamped: the text entry clips them. */
void mixText(float v, char* text, const ValueContext&)
{
    FloatToStereoStr(v, text);
}

std::optional<float> mixValue(const char* text, const ValueContext&)
{
    // Per cent to fraction, "50" giving 0.5; text without a leading number gives no value.
    if (const auto n = leadingNumber(text))
        return *n / 100.0f;
    return std::nullopt;
}

void widthText(float v, char* text, const ValueContext&)
{
    mySprintf(text, "%5.3f", v);
}

std::optional<float> widthValue(const char* text, const ValueContext&)
{
    return leadingNumber(text);
}

void modeText(float v, char* text, const ValueContext&)
{
    FloatToModeStr(v, text);
}

/** A word other than the three reads as band-pass. */
std::optional<float> modeValue(const char* text, const ValueContext&)
{
    return ModeStrToFloat(text, nullptr);
}

/** The floor's own text, "-INF", reads as the floor. */
std::optional<float> gainValue(const char* text, const ValueContext&)
{
    if (text != nullptr && std::strncmp(text, "-INF", 4) == 0)
        return 0.0f;
    return readWithNumber(text, GainStrToFloat);
}

template <void (*Step)(char*, bool)>
void step(char* text, bool coarse, const ValueContext&)
{
    Step(text, coarse);
}
} // namespace
} // namespace belvox

//==================================================================================================

namespace belvoxFamilies
{
using namespace belvox;

// Mix prints and steps with the stereo functions but reads its own per cent text.
const ValueFamily mix { mixText, mixValue, step<IncStereo>, step<DecStereo> };
const ValueFamily width { widthText, widthValue };
const ValueFamily mode { modeText, modeValue, step<IncMode>, step<DecMode> };
// Writes through the gain free functions but reads through gainValue, so "-INF" is accepted too.
const ValueFamily gain { FreeFunctionFamily<FloatToGainStr, GainStrToFloat>::text, gainValue, step<IncGain>,
                         step<DecGain> };
const ValueFamily pointeur =
    FreeFunctionFamily<FloatToPointeurStr, PointeurStrToFloat, IncPointeur, DecPointeur>::family;
const ValueFamily pitchOffset =
    FreeFunctionFamily<FloatToPitchOffsetStr, PitchOffsetStrToFloat, IncPitchOffset, DecPitchOffset>::family;
const ValueFamily random = FreeFunctionFamily<FloatToRandomStr, RandomStrToFloat, IncRandom, DecRandom>::family;
const ValueFamily loop = FreeFunctionFamily<FloatToLoopStr, LoopStrToFloat, IncLoop, DecLoop>::family;
const ValueFamily res = FreeFunctionFamily<FloatToResStr, ResStrToFloat, IncRes, DecRes>::family;
const ValueFamily stereo = FreeFunctionFamily<FloatToStereoStr, StereoStrToFloat, IncStereo, DecStereo>::family;
} // namespace belvoxFamilies
