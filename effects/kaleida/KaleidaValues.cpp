/*
 * Converts Kaleida's normalised parameter values to and from text and to audio quantities, and
 * bundles the text conversions into the value families the parameter table uses. Fragment follows
 * an exponential law from 1 ms up to about one history length. Delay is linear over the history,
 * pitches map -12..+12 semitones to a ratio of 0.5..2, and Envelope and the per-cent parameters
 * run 0..100. Millisecond texts use a 44100 Hz reference over the context's line length, while
 * sample counts use the context's own rate.
 */
#include "KaleidaValues.h"

#include "engine/MyNumeric.h"
#include "engine/UnitAndNumber.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{
constexpr double referenceRate = 44100.0;
constexpr double lawCurve = 147.41316; // e^5 - 1, as the law has always been written
const char* const stepFormat = "%f";

// Writes the result through the optional pointer and also returns it; a null pointer only skips
// the write.
float store(float v, float* x)
{
    if (x != nullptr)
        *x = v;
    return v;
}

/** L 1000 / 44100: the history length in ms of the reference rate. */
double historyMs(const ValueContext& context)
{
    // With a 131072-sample line this is 131072000 / 44100 ≈ 2972.1 ms, whatever rate is running.
    return (double) context.lineLength * 1000.0 / referenceRate;
}

double lawScale(const ValueContext& context)
{
    return historyMs(context) / lawCurve;
}

/** Samples of `ms` at the context's rate. */
double samplesOf(double ms, const ValueContext& context)
{
    return ms * (double) context.sampleRate / 1000.0;
}

/** The number in `text` moved by the fine or coarse step, limited on the side it moves to. */
void stepText(char* text, bool up, bool coarse, float fine, float big, float low, float high)
{
    // Only the side moved toward is limited: stepping 2970 up by 50 with high 2972.1 gives 2972.1,
    // but a value below low is not raised to low when stepped up. Text without a leading number
    // counts as 0.
    const float step = coarse ? big : fine;
    const float u = leadingNumberOrZero(text);
    mySprintf(text, stepFormat, up ? std::min(u + step, high) : std::max(u - step, low));
}

/** The Envelope and per-cent texts: `format` of 100x. */
void hundredText(float x, char* text, const char* format)
{
    mySprintf(text, format, unitClipped(x) * 100.0f);
}

/** Their reading: the number / 100, clipped. */
float hundredth(const char* text)
{
    return unitClipped(leadingNumberOrZero(text) / 100.0f);
}

float fragFromMs(float ms, const ValueContext& context)
{
    // The law's floor is 1 ms; below 1 - a its logarithm has no argument at all.
    if (! (ms > 1.0f))
        return 0.0f;
    const double a = lawScale(context);
    // Inverse of kaleidFragmentMs: with a ≈ 20.16 (2972.1 / 147.41), 100 ms gives ln(119.16 /
    // 20.16) / 5 ≈ 0.355; lengths past the law's top clip to 1.
    return unitClipped((float) (std::log(((double) ms - (1.0 - a)) / a) / 5.0));
}

float ratioOf(float x)
{
    // 0 maps to 0.5, 0.5 to 1 and 1 to 2, one octave down to one octave up.
    return (float) std::exp2(2.0 * (double) unitClipped(x) - 1.0);
}

//==================================================================================================
// Families of the parameter table

std::optional<float> fragValue(const char* text, const ValueContext& c)
{
    // Text with no number yields no value instead of 0, unlike KaleidFragStrToFloat, which reads
    // it as 0, the 1 ms floor.
    if (const auto n = leadingNumber(text))
        return fragFromMs(*n, c);
    return std::nullopt;
}

std::optional<float> delayValue(const char* text, const ValueContext& c)
{
    if (const auto n = leadingNumber(text))
        return unitClipped((float) ((double) *n / historyMs(c)));
    return std::nullopt;
}
} // namespace

double kaleidFragmentMs(float x, const ValueContext& context)
{
    const double a = lawScale(context);
    // x = 0 gives exactly 1 ms and x = 1 gives 1 + historyMs, since a·(e^5 - 1) = historyMs; with
    // a ≈ 20.16, x = 0.5 gives about 226.4 ms.
    return 1.0 - a + a * std::exp(5.0 * (double) unitClipped(x));
}

//==================================================================================================
// Frag

void FloatToKaleidFragStr(float x, char* text, const ValueContext& context)
{
    mySprintf(text, "%4.0f ms", (float) kaleidFragmentMs(x, context));
}

float KaleidFragStrToFloat(char* text, float* x, const ValueContext& context)
{
    return store(fragFromMs(leadingNumberOrZero(text), context), x);
}

void DecKaleidFrag(char* text, bool coarse, const ValueContext& context)
{
    stepText(text, false, coarse, 1.0f, 50.0f, 1.0f, (float) historyMs(context));
}

void IncKaleidFrag(char* text, bool coarse, const ValueContext& context)
{
    stepText(text, true, coarse, 1.0f, 50.0f, 1.0f, (float) historyMs(context));
}

int64_t FloatToKaleidFrag(float x, float envelope, int64_t* out, const ValueContext& context)
{
    // Envelope shortens the fragment by up to half: 100 ms at 48000 Hz is 4800 samples, and
    // Envelope 1 leaves 2400; the cast truncates toward zero.
    const double share = 1.0 - (double) unitClipped(envelope) * 0.5;
    const auto n = (int64_t) (share * samplesOf(kaleidFragmentMs(x, context), context));
    if (out != nullptr)
        *out = n;
    return n;
}

int64_t FloatToKaleidDuree(float x, const ValueContext& context)
{
    return (int64_t) samplesOf(kaleidFragmentMs(x, context), context);
}

//==================================================================================================
// Env

void FloatToKaleidEnvStr(float x, char* text) { hundredText(x, text, "%3.0f ms"); }
float KaleidEnvStrToFloat(char* text, float* x) { return store(hundredth(text), x); }

void DecKaleidEnv(char* text, bool coarse) { stepText(text, false, coarse, 1.0f, 5.0f, 0.0f, 100.0f); }
void IncKaleidEnv(char* text, bool coarse) { stepText(text, true, coarse, 1.0f, 5.0f, 0.0f, 100.0f); }

float FloatToKaleidEnv(float fragment, float x, float* out, const ValueContext& context)
{
    // The product equals 400 times the envelope's share of the fragment in samples, so the result
    // is 2.5 / (samples·x); the 1000 floor caps it at 1, which x = 0 also hits. For 4800 samples
    // and x = 0.5 it gives 2.5 / 2400 ≈ 0.00104.
    const double fadeTimesThousand = kaleidFragmentMs(fragment, context) * (double) unitClipped(x)
                                     * (double) context.sampleRate / 2.5;
    return store((float) (1000.0 / std::max(1000.0, fadeTimesThousand)), out);
}

//==================================================================================================
// Delay

void FloatToKaleidDelayStr(float x, char* text, const ValueContext& context)
{
    mySprintf(text, "%4.0f ms", (float) ((double) unitClipped(x) * historyMs(context)));
}

float KaleidDelayStrToFloat(char* text, float* x, const ValueContext& context)
{
    return store(unitClipped((float) ((double) leadingNumberOrZero(text) / historyMs(context))), x);
}

void DecKaleidDelay(char* text, bool coarse, const ValueContext& context)
{
    stepText(text, false, coarse, 1.0f, 10.0f, 0.0f, (float) historyMs(context));
}

void IncKaleidDelay(char* text, bool coarse, const ValueContext& context)
{
    stepText(text, true, coarse, 1.0f, 10.0f, 0.0f, (float) historyMs(context));
}

float FloatToKaleidDelay(float x, float* out, int64_t length)
{
    // Scales the line length by x and subtracts one sample: length 131072 with x = 0.5 gives
    // 65535.
    return store((float) ((double) length * (double) unitClipped(x) - 1.0), out);
}

//==================================================================================================
// Freq

void FloatToKaleidFreqStr(float x, char* text)
{
    mySprintf(text, "%4.1f", -12.0f + 24.0f * unitClipped(x));
}

float KaleidFreqStrToFloat(char* text, float* x)
{
    return store(unitClipped(ConvertToFloat(leadingNumberOrZero(text), -12.0, 12.0)), x);
}

void DecKaleidFreq(char* text, bool coarse) { stepText(text, false, coarse, 0.1f, 1.0f, -12.0f, 12.0f); }
void IncKaleidFreq(char* text, bool coarse) { stepText(text, true, coarse, 0.1f, 1.0f, -12.0f, 12.0f); }

float FloatToKaleidFreq(float x, float* out)
{
    return store(ratioOf(x), out);
}

float FloatToKaleidFreqFin(float initial, float final, float fragment, float* out, const ValueContext& context)
{
    // The ratio change is spread over the fragment's full length in samples, at least 1 so there
    // is never a division by zero: initial 0.5 (ratio 1) to final 1 (ratio 2) over 4800 samples
    // steps by about 0.000208.
    const auto n = std::max<int64_t>(1, FloatToKaleidDuree(fragment, context));
    return store((ratioOf(final) - ratioOf(initial)) / (float) n, out);
}

//==================================================================================================
// Feed

void FloatToKaleidFeedStr(float x, char* text) { hundredText(x, text, "%3.0f %%"); }
float KaleidFeedStrToFloat(char* text, float* x) { return store(hundredth(text), x); }

void DecKaleidFeed(char* text, bool coarse) { stepText(text, false, coarse, 1.0f, 10.0f, 0.0f, 100.0f); }
void IncKaleidFeed(char* text, bool coarse) { stepText(text, true, coarse, 1.0f, 10.0f, 0.0f, 100.0f); }

float FloatToKaleidFeed(float x, float* out)
{
    return store(unitClipped(x), out);
}

//==================================================================================================

namespace
{
const char* const pauseNames[] = { "active", "paused" };

void pauseText(float v, char* text, const ValueContext&)
{
    // The value is clipped first, so anything above 0.5 reads "paused" and anything else "active".
    std::strcpy(text, Clip(0.0f, 1.0f, v) > 0.5f ? pauseNames[1] : pauseNames[0]);
}

std::optional<float> pauseValue(const char* text, const ValueContext&)
{
    return itemValueFromText(text, pauseNames, 2);
}
} // namespace

namespace kaleidaFamilies
{
// Frag and Delay pair their text writers with the optional readers above, so unreadable text gives
// no value; env, freq and feed are built from their free functions.
const ValueFamily frag { FloatToKaleidFragStr, fragValue, IncKaleidFrag, DecKaleidFrag };
const ValueFamily env =
    FreeFunctionFamily<FloatToKaleidEnvStr, KaleidEnvStrToFloat, IncKaleidEnv, DecKaleidEnv>::family;
const ValueFamily delay { FloatToKaleidDelayStr, delayValue, IncKaleidDelay, DecKaleidDelay };
const ValueFamily freq =
    FreeFunctionFamily<FloatToKaleidFreqStr, KaleidFreqStrToFloat, IncKaleidFreq, DecKaleidFreq>::family;
const ValueFamily feed =
    FreeFunctionFamily<FloatToKaleidFeedStr, KaleidFeedStrToFloat, IncKaleidFeed, DecKaleidFeed>::family;
const ValueFamily pause { pauseText, pauseValue };
} // namespace kaleidaFamilies
