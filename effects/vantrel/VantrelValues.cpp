/*
 * Converts between normalised 0..1 values, display text and signal-path quantities for the six
 * Vantrel kinds of value. Each kind maps the clipped value linearly onto its shown range, except
 * Hz, which uses a signed exponential law around the middle. The readers take the leading number
 * of a text back through ConvertToFloat. The step functions move the shown number and rewrite the
 * text, and the DSP functions give the quantities the signal path uses. Gain alone accepts "-∞"
 * and has a second reader that reports an unreadable text.
 */
#include "VantrelValues.h"

#include "engine/MyNumeric.h"
#include "engine/UnitAndNumber.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
/** 100 / (e^4 - 1): the Hz law's scale, so that the exponential ends at 100 Hz. */
constexpr double hzScale = 1.865736036377405;
constexpr char minusInfinity[] = "-\xE2\x88\x9E"; // "-∞" in UTF-8

// Writes through x only when it is given and returns the value either way, so a caller can pass
// null just to read.
float store(float v, float* x)
{
    if (x != nullptr)
        *x = v;
    return v;
}

// Leading spaces are skipped, and only the bytes of the constant without its terminator are
// compared, so text after the sign, as in "-∞ dB", still matches.
bool startsWithMinusInfinity(const char* text)
{
    if (text == nullptr)
        return false;
    while (*text == ' ')
        ++text;
    return std::strncmp(text, minusInfinity, sizeof(minusInfinity) - 1) == 0;
}

/** Shown number of a text moved by `step`, kept at or beyond `limit` on the side it moves to. */
float stepped(float u, float step, float limit)
{
    // Example: u = 0.99, step 0.02, limit 1 gives w = 1.01, and min returns 1.00; a negative step
    // uses max against the lower limit.
    const float w = u + step;
    return step > 0.0f ? std::min(w, limit) : std::max(w, limit);
}

/** Magnitude of the Hz law for |r|: exponential in single precision, product in double. */
float hzMagnitude(float r)
{
    // exp(|r|) - 1 is 0 at r = 0 and e^4 - 1 at |r| = 4, so the magnitude runs from 0 to 100 Hz;
    // callers restore the sign.
    return (float) (hzScale * (double) (std::exp(std::fabs(r)) - 1.0f));
}

float hzLawExponent(float x)
{
    // Clipped x 0..1 maps onto -4..4; x = 0.5 gives 0, the 0 Hz middle.
    return 8.0f * Clip(0.0f, 1.0f, x) - 4.0f;
}
} // namespace

//==================================================================================================
// Pos

void FloatToPosVantrelStr(float x, char* text)
{
    // x = 0.75 shows 0.50; x is clipped first, so the text stays within -1.00..1.00.
    mySprintf(text, "%5.2f", 2.0f * Clip(0.0f, 1.0f, x) - 1.0f);
}

float PosVantrelStrToFloat(char* text, float* x)
{
    return store(ConvertToFloat(leadingNumberOrZero(text), -1.0, 1.0), x);
}

void DecPosVantrel(char* text, bool flag)
{
    // Stepping down stops at -1: with the flag set, a shown -0.97 becomes -1.00, not -1.02.
    mySprintf(text, "%5.2f", stepped(leadingNumberOrZero(text), flag ? -0.05f : -0.02f, -1.0f));
}

void IncPosVantrel(char* text, bool flag)
{
    mySprintf(text, "%5.2f", stepped(leadingNumberOrZero(text), flag ? 0.05f : 0.02f, 1.0f));
}

//==================================================================================================
// Phase

void FloatToPhaseVantrelStr(float x, char* text)
{
    // x = 0.5 shows 0 d; x = 0 and x = 1 show -180 and 180.
    mySprintf(text, "%3.0f d", 360.0f * Clip(0.0f, 1.0f, x) - 180.0f);
}

float PhaseVantrelStrToFloat(char* text, float* x)
{
    return store(ConvertToFloat(leadingNumberOrZero(text), -180.0, 180.0), x);
}

void DecPhaseVantrel(char* text, bool flag)
{
    // The limit is -180: a shown -175 stepped by 10 gives -180.
    mySprintf(text, "%3.0f", stepped(leadingNumberOrZero(text), flag ? -1.0f : -10.0f, -180.0f));
}

void IncPhaseVantrel(char* text, bool flag)
{
    mySprintf(text, "%3.0f", stepped(leadingNumberOrZero(text), flag ? 1.0f : 10.0f, 180.0f));
}

//==================================================================================================
// Var

void FloatToVarVantrelStr(float x, char* text)
{
    // %% prints a single percent sign; x = 0.25 shows 25 %.
    mySprintf(text, "%5.0f %%", 100.0f * Clip(0.0f, 1.0f, x));
}

float VarVantrelStrToFloat(char* text, float* x)
{
    return store(ConvertToFloat(leadingNumberOrZero(text), 0.0, 100.0), x);
}

void DecVarVantrel(char* text, bool flag)
{
    mySprintf(text, "%5.0f %%", stepped(leadingNumberOrZero(text), flag ? -10.0f : -1.0f, 0.0f));
}

void IncVarVantrel(char* text, bool flag)
{
    mySprintf(text, "%5.0f %%", stepped(leadingNumberOrZero(text), flag ? 10.0f : 1.0f, 100.0f));
}

//==================================================================================================
// Hz

float circleFrequencyHz(float x)
{
    // Example: x = 0.75 gives r = 2 and a magnitude of 1.8657·(e^2 - 1) ≈ 11.92 Hz; x = 0.25 gives
    // -11.92 Hz and x = 1 gives 100 Hz.
    const float r = hzLawExponent(x);
    const float m = hzMagnitude(r);
    return r < 0.0f ? -m : m;
}

void FloatToHzVantrelStr(float x, char* text)
{
    mySprintf(text, "%6.2f Hz", circleFrequencyHz(x));
}

float HzVantrelStrToFloat(char* text, float* x)
{
    const float u = leadingNumberOrZero(text);
    // Inverts the law: |u| = s·(e^a - 1) gives a = ln((|u| + s)/s), with the sign taken back from
    // u; 11.92 Hz gives a ≈ 2, which ConvertToFloat then takes from the -4..4 range.
    float a = (float) std::log((std::fabs((double) u) + hzScale) / hzScale);
    if (u < 0.0f)
        a = -a;
    return store(ConvertToFloat(a, -4.0, 4.0), x);
}

void DecHzVantrel(char* text, bool flag)
{
    // The step moves the shown frequency linearly, passes through 0 without a jump, and stops at
    // -100 Hz.
    mySprintf(text, "%6.2f Hz", stepped(leadingNumberOrZero(text), flag ? -0.01f : -0.1f, -100.0f));
}

void IncHzVantrel(char* text, bool flag)
{
    mySprintf(text, "%6.2f Hz", stepped(leadingNumberOrZero(text), flag ? 0.01f : 0.1f, 100.0f));
}

void FloatToHzVantrelDSP(float x, float* rate, float sampleRate)
{
    const float r = hzLawExponent(x);
    const float m = hzMagnitude(r);
    // The rate is twice the frequency over the sample rate: 11.92 Hz at 44100 Hz gives about
    // 0.00054 a sample, with the sign following r as in circleFrequencyHz.
    const float perSample = (m + m) / sampleRate;
    *rate = r < 0.0f ? -perSample : perSample;
}

//==================================================================================================
// Speed

void FloatToSpeedVantrelStr(float x, char* text)
{
    // x = 0.3 shows 3.0 s.
    mySprintf(text, "%4.1f s", 10.0f * Clip(0.0f, 1.0f, x));
}

float SpeedVantrelStrToFloat(char* text, float* x)
{
    // Unlike the Pos, Phase, Var and Hz readers, this one clips its result, so a typed 15 stores
    // 1.
    return store(Clip(0.0f, 1.0f, ConvertToFloat(leadingNumberOrZero(text), 0.0, 10.0)), x);
}

void DecSpeedVantrel(char* text, bool flag)
{
    mySprintf(text, "%4.1f %%", stepped(leadingNumberOrZero(text), flag ? -1.0f : -0.1f, 0.0f));
}

void IncSpeedVantrel(char* text, bool flag)
{
    mySprintf(text, "%4.1f %%", stepped(leadingNumberOrZero(text), flag ? 1.0f : 0.1f, 10.0f));
}

void FloatToSpeedVantrelDSP(float x, float* coefficient, float sampleRate)
{
    // The glide time runs from 1 ms at x = 0 to 3 s at x = 1; x = 0 at 44100 Hz gives t·rate =
    // 44.1 and a coefficient of about 0.0227, and the min holds the result at or below 1.
    const auto t = (float) (0.001 + 2.999 * (double) Clip(0.0f, 1.0f, x));
    *coefficient = std::min(1.0f, 1.0f / (t * sampleRate));
}

//==================================================================================================
// Gain

namespace
{
// The floor and the ceiling are 108 dB apart, the span FloatToGainVantrelStr spreads over 0..1.
constexpr float gainFloorDb = -96.0f;
constexpr float gainCeilingDb = 12.0f;

void writeGainDb(float db, char* text)
{
    // The floor gets a fixed text, so stepping down to it shows the same -96 dB as the value 0
    // does.
    if (db == gainFloorDb)
        std::strcpy(text, "-96 dB");
    else
        mySprintf(text, "%4.0f dB", db);
}

/** The clamped value of a read number; an infinity is the bound it points to, so "-INF" reads
    as the floor. */
float gainValueOfDb(float db)
{
    return Clip(0.0f, 1.0f, ConvertToFloat(db, gainFloorDb, gainCeilingDb));
}

float shownGainDb(const char* text)
{
    // Lets a step start from "-∞" as if the floor were shown.
    return startsWithMinusInfinity(text) ? gainFloorDb : leadingNumberOrZero(text);
}
} // namespace

void FloatToGainVantrelStr(float x, char* text)
{
    const float v = Clip(0.0f, 1.0f, x);
    // Exactly 0 gets the fixed floor text; any other value maps 0..1 onto -96..+12 dB, so 0.5
    // shows -42 dB.
    if (v == 0.0f)
        std::strcpy(text, "-96 dB");
    else
        mySprintf(text, "%4.0f dB", 108.0f * v - 96.0f);
}

float GainVantrelStrToFloat(char* text, float* x)
{
    if (startsWithMinusInfinity(text))
        return store(0.0f, x);
    float u = 0.0f;
    // An unreadable or NaN number reads as 0 dB, which gainValueOfDb turns into 96/108 ≈ 0.889,
    // not into the floor.
    if (text == nullptr || mySscanf(text, "%f", &u) != 1 || std::isnan(u))
        u = 0.0f;
    return store(gainValueOfDb(u), x);
}

void DecGainVantrel(char* text, bool flag)
{
    // The limit is -96: a shown -93 stepped down by 6 gives -96 and the fixed floor text.
    writeGainDb(stepped(shownGainDb(text), flag ? -6.0f : -1.0f, gainFloorDb), text);
}

void IncGainVantrel(char* text, bool flag)
{
    writeGainDb(stepped(shownGainDb(text), flag ? 6.0f : 1.0f, gainCeilingDb), text);
}

// The exponent 5.4·x - 4.8 runs from -4.8 to 0.6 decades of amplitude, 20 dB each, so 0..1 spans
// -96..+12 dB like the text: about 1.6e-5 at 0, 1 at 8/9 and 3.981 at 1.
void FloatToGainVantrelDSP(float x, float* gain)
{
    *gain = (float) std::pow(10.0, 5.4 * (double) Clip(0.0f, 1.0f, x) - 4.8);
}

std::optional<float> gainVantrelFromText(const char* text)
{
    if (startsWithMinusInfinity(text))
        return 0.0f;
    float u = 0.0f;
    // Where GainVantrelStrToFloat falls back to 0 dB, this returns no value, so a typed entry that
    // is not a number can be told apart from a real 0 dB.
    if (text == nullptr || mySscanf(text, "%f", &u) != 1 || std::isnan(u))
        return std::nullopt;
    return gainValueOfDb(u);
}

//==================================================================================================

namespace vantrelFamilies
{
const ValueFamily pos = FreeFunctionFamily<FloatToPosVantrelStr, PosVantrelStrToFloat, IncPosVantrel, DecPosVantrel>::family;
const ValueFamily phase =
    FreeFunctionFamily<FloatToPhaseVantrelStr, PhaseVantrelStrToFloat, IncPhaseVantrel, DecPhaseVantrel>::family;
const ValueFamily var = FreeFunctionFamily<FloatToVarVantrelStr, VarVantrelStrToFloat, IncVarVantrel, DecVarVantrel>::family;
const ValueFamily hz = FreeFunctionFamily<FloatToHzVantrelStr, HzVantrelStrToFloat, IncHzVantrel, DecHzVantrel>::family;
const ValueFamily speed =
    FreeFunctionFamily<FloatToSpeedVantrelStr, SpeedVantrelStrToFloat, IncSpeedVantrel, DecSpeedVantrel>::family;
const ValueFamily gain = CheckedReaderFamily<FloatToGainVantrelStr, gainVantrelFromText, IncGainVantrel, DecGainVantrel>::family;

float valueOfText(float (*read)(char*, float*), const char* text)
{
    // The readers take a writable text.
    char copy[16] = {};
    // Copies at most 15 characters into the zeroed buffer, so the reader always gets a terminated
    // text.
    for (int k = 0; k < 15 && text[k] != '\0'; ++k)
        copy[k] = text[k];
    return read(copy, nullptr);
}
} // namespace vantrelFamilies
