/*
 * Converts Tolvane's normalised 0..1 parameter values into what the sound processing uses and into
 * display text, and reads typed text back, one unit family at a time: transposition, gain, window,
 * modulation frequency, delay, degrees, stereo and waveform. Most families have a value function,
 * a text writer, a C-style reader that stores through an optional pointer and always returns a
 * number, an std::optional reader that rejects text with no finite number, and up/down steppers
 * that rewrite the text in place. The curves are exponential in the value, and their readers
 * invert them with logarithms. The process-wide BufferSize and fSampleRate feed the delay and
 * window functions, while the delay family at the end takes its rate and line length from a
 * ValueContext.
 */
#include "TolvaneValues.h"

#include "engine/MyNumeric.h"
#include "engine/UnitAndNumber.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvane
{
namespace
{
// Curve constants: each family spans its display range exactly over 0..1.
constexpr double transposeK = 3.7564234259919753; // 24 / (e^2 - 1)
// At value 0 the window curve gives 6.783 - 5.783 = 1 ms; at value 1 it gives 6.783 times e^5
// minus 5.783, about 1000.9 ms.
constexpr double windowScale = 6.782976540813601;
constexpr double windowOffset = 5.782976540813601; // windowScale - 1: 1 ms at 0
// FloatToFreqMod gives 0 Hz at value 0 and K times (e^3 - 1) = 20 Hz at value 1.
constexpr double freqModK = 1.047913929825119;     // 20 / (e^3 - 1)

constexpr float transposeLimit = 24.0f;
constexpr float gainFloorDb = -40.0f;
constexpr const char* gainFormat = "%4.0f dB";
// Shown for value 0 instead of -40 dB; the readers take any text starting with "-96" back to the
// -40 dB floor.
constexpr const char* gainFloorText = "-96 dB";
constexpr float windowMinMs = 1.0f;
constexpr float windowMaxMs = 999.9f;
constexpr float freqModMaxHz = 20.0f;
constexpr const char* delaiFormat = "%4.0f ms";

// Lets the C-style readers both return the value and store it when the caller passes a pointer; a
// null pointer skips the store.
float storeAndReturn(float value, float* x) noexcept
{
    if (x != nullptr)
        *x = value;
    return value;
}

/** The finite number at the start of the text; none for no number, NaN or an infinity. */
std::optional<float> finiteNumber(const char* text)
{
    float v = 0.0f;
    // A text that scans as NaN or an infinity is rejected, the same as a text with no number.
    if (mySscanf(text, "%f", &v) != 1 || !std::isfinite(v))
        return std::nullopt;
    return v;
}

/**
    The number at the start of the text for the C-style readers: no number and NaN read as 0,
    infinities as the nearer end of lo..hi, so the result is always finite.
*/
float numberOrZero(const char* text, float lo, float hi)
{
    float v = 0.0f;
    if (mySscanf(text, "%f", &v) != 1 || std::isnan(v))
        return 0.0f;
    // Example with the Transpose limits: "inf" gives 24 and "-inf" gives -24. Finite numbers pass
    // through unchanged.
    return std::isfinite(v) ? v : Clip(lo, hi, v);
}

/** Steps the number in the text, limited only on the side it moves towards. */
float steppedNumber(const char* text, bool up, float step, float lo, float hi)
{
    const float v = numberOrZero(text, lo, hi);
    // Example with limits -24..24: 23.95 stepped up by 1 gives 24, while 30 stepped down by 1
    // gives 29, because the upper limit is not applied when moving down.
    return up ? std::min(hi, v + step) : std::max(lo, v - step);
}

float transposeValue(float semitones)
{
    return static_cast<float>(transposeValueFromSemitones(semitones));
}

float clampedLog(double ratio, double rate)
{
    // A ratio at or below 0 (a number at or below the curve's offset) gives NaN or -inf: read as 0.
    return Clip(0.0f, 1.0f, static_cast<float>(std::log(ratio) / rate));
}

float windowFromMs(float ms)
{
    // Inverse of windowMilliseconds: 1 ms gives log(6.783 / 6.783) / 5 = 0.
    return clampedLog((ms + windowOffset) / windowScale, 5.0);
}

float freqModFromHz(float hz)
{
    // Inverse of FloatToFreqMod: 20 Hz gives log(e^3) / 3 = 1.
    return clampedLog((hz + freqModK) / freqModK, 3.0);
}

float gainFromDb(float db)
{
    // -40 dB maps to 0, -20 dB to 0.5 and 0 dB to 1; anything louder than 0 dB clips to 1.
    return Clip(0.0f, 1.0f, (db - gainFloorDb) / -gainFloorDb);
}

bool startsWithGainFloor(const char* text)
{
    // A null text never counts as the floor.
    return text != nullptr && std::strncmp(text, "-96", 3) == 0;
}

/** dB of a Gain text; the floor text and a text with no number count as -40. */
float gainTextDb(const char* text)
{
    const auto v = finiteNumber(text);
    // The floor check must come first because the floor text scans as -96. Without it, IncGain
    // would step "-96 dB" to -95, still at or below -40, and the text would never leave the floor.
    if (startsWithGainFloor(text) || !v)
        return gainFloorDb;
    return *v;
}

void writeGainDb(float db, char* text)
{
    // Any value at or below -40 dB, not only exactly -40, is written as the floor text.
    if (db <= gainFloorDb)
        std::strcpy(text, gainFloorText);
    else
        mySprintf(text, gainFormat, db);
}

float degreeFromNumber(float degrees)
{
    // 90 degrees gives 0.25; 400 clips to 1, and negative angles clip to 0.
    return Clip(0.0f, 1.0f, degrees / 360.0f);
}

float processDelaiRange()
{
    return static_cast<float>(delaiRangeMilliseconds(BufferSize.load(), fSampleRate.load()));
}
} // namespace

//==================================================================================================
double transposeSemitones(float x)
{
    // Value 1 gives 3.756 times (e^2 - 1) = 24 semitones, 0.5 gives 0 and 0 gives -24; the two
    // branches mirror each other around the centre.
    const double v = unitClipped(x);
    if (v >= 0.5)
        return transposeK * (std::exp(2.0 * (2.0 * v - 1.0)) - 1.0);
    return -transposeK * (std::exp(2.0 * (1.0 - 2.0 * v)) - 1.0);
}

double transposeValueFromSemitones(double s)
{
    // Inverse of transposeSemitones: +24 gives 0.5 + ln(e^2) / 4 = 1, and -24 gives 0.
    if (s >= 0.0)
        return 0.5 + std::log((s + transposeK) / transposeK) / 4.0;
    return 0.5 - std::log((transposeK - s) / transposeK) / 4.0;
}

float FloatToTranspose(float x)
{
    // 1 - 2^(s/12): +12 semitones gives -1, -12 gives 0.5, and 0 semitones gives exactly 0.
    const auto rate = static_cast<float>(1.0 - std::pow(2.0, transposeSemitones(x) / 12.0));
    // A rate of exactly 0 would never move the read head; keep it creeping so the voice splices.
    return rate == 0.0f ? 0.0001f : rate;
}

void FloatToTransposeStr(float x, char* text)
{
    // Width 6 with two decimals: value 1 shows " 24.00".
    mySprintf(text, "%6.2f", static_cast<float>(transposeSemitones(x)));
}

float TransposeStrToFloat(char* text, float* x)
{
    // Infinities become -24 or +24 before conversion, and a text with no number reads as 0
    // semitones, which is value 0.5.
    return storeAndReturn(transposeValue(numberOrZero(text, -transposeLimit, transposeLimit)), x);
}

std::optional<float> transposeFromText(const char* text)
{
    if (const auto v = finiteNumber(text))
        return transposeValue(*v);
    return std::nullopt;
}

void IncTranspose(char* text, bool big)
{
    // Rewrites the text as a bare %f number with no unit: 1.0 stepped up by 0.1 gives "1.100000".
    mySprintf(text, "%f", steppedNumber(text, true, big ? 1.0f : 0.1f, -transposeLimit, transposeLimit));
}

void DecTranspose(char* text, bool big)
{
    mySprintf(text, "%f", steppedNumber(text, false, big ? 1.0f : 0.1f, -transposeLimit, transposeLimit));
}

void FloatToTransposeDiffStr(float x1, float x2, char* text)
{
    // The difference of the two texts as shown, so the three numbers on the panel agree.
    char t1[kMaxValueText];
    char t2[kMaxValueText];
    FloatToTransposeStr(x1, t1);
    FloatToTransposeStr(x2, t2);
    float d1 = 0.0f;
    float d2 = 0.0f;
    mySscanf(t1, "%f", &d1);
    mySscanf(t2, "%f", &d2);
    // Example: 12.00 and 5.00 give 7.00. When the second shown number is the larger, the result is
    // 0.00, never negative.
    mySprintf(text, "%5.2f", std::max(0.0f, d1 - d2));
}

//==================================================================================================
float gainFromValue(float x)
{
    // 10^(2x - 2): value 1 gives 1.0, 0.5 gives 0.1 and 0 gives 0.01. So 20 times log10 of the
    // gain equals the -40 + 40x dB that FloatToGainStr shows.
    return static_cast<float>(std::pow(10.0, 2.0 * unitClipped(x) - 2.0));
}

void FloatToGain(float x, float* out)
{
    storeAndReturn(gainFromValue(x), out);
}

void FloatToGainStr(float x, char* text)
{
    const float v = unitClipped(x);
    // Only an exact 0 shows the floor text; value 0.5 shows -20 dB.
    if (v == 0.0f)
        std::strcpy(text, gainFloorText);
    else
        mySprintf(text, gainFormat, gainFloorDb - gainFloorDb * v);
}

float GainStrToFloat(char* text, float* x)
{
    return storeAndReturn(gainFromDb(gainTextDb(text)), x);
}

std::optional<float> gainFromText(const char* text)
{
    // "-∞" holds no number but is the family's own name for its floor.
    return gainFromDb(gainTextDb(text));
}

void IncGain(char* text, bool big)
{
    // Capped at 0 dB on the way up. From the floor text, a small step gives -39 dB.
    writeGainDb(std::min(0.0f, gainTextDb(text) + (big ? 6.0f : 1.0f)), text);
}

void DecGain(char* text, bool big)
{
    // From -39, a small step down reaches -40, which writeGainDb shows as the floor text.
    writeGainDb(std::max(gainFloorDb, gainTextDb(text) - (big ? 6.0f : 1.0f)), text);
}

//==================================================================================================
double windowMilliseconds(float x)
{
    // Value 0.5 gives 6.783 times e^2.5 minus 5.783, about 76.9 ms.
    return windowScale * std::exp(5.0 * unitClipped(x)) - windowOffset;
}

float windowSamples(float x, float sampleRate)
{
    // Example: 10 ms at 48000 Hz gives 480 samples.
    return static_cast<float>(windowMilliseconds(x) * sampleRate / 1000.0);
}

float FloatToWindow(float x)
{
    return windowSamples(x, fSampleRate.load());
}

void FloatToWindowStr(float x, char* text)
{
    mySprintf(text, "%4.0f ms", static_cast<float>(windowMilliseconds(x)));
}

float WindowStrToFloat(char* text, float* x)
{
    // Only infinities are clipped here, to 1..999.9 ms. A finite 0.5 ms gives a ratio below 1,
    // whose negative log clampedLog clips to 0.
    return storeAndReturn(windowFromMs(numberOrZero(text, windowMinMs, windowMaxMs)), x);
}

std::optional<float> windowFromText(const char* text)
{
    if (const auto v = finiteNumber(text))
        return windowFromMs(*v);
    return std::nullopt;
}

void IncWindow(char* text, bool big)
{
    // Steps 1 ms or 50 ms, limited to 1..999.9 ms only on the side it moves towards.
    mySprintf(text, "%f", steppedNumber(text, true, big ? 50.0f : 1.0f, windowMinMs, windowMaxMs));
}

void DecWindow(char* text, bool big)
{
    mySprintf(text, "%f", steppedNumber(text, false, big ? 50.0f : 1.0f, windowMinMs, windowMaxMs));
}

//==================================================================================================
float FloatToFreqMod(float x)
{
    // Value 0.5 gives 1.048 times (e^1.5 - 1), about 3.65 Hz.
    return static_cast<float>(freqModK * std::exp(3.0 * unitClipped(x)) - freqModK);
}

void FloatToFreqModStr(float x, char* text)
{
    mySprintf(text, "%4.2f Hz", FloatToFreqMod(x));
}

float FreqModStrToFloat(char* text, float* x)
{
    return storeAndReturn(freqModFromHz(numberOrZero(text, 0.0f, freqModMaxHz)), x);
}

std::optional<float> freqModFromText(const char* text)
{
    if (const auto v = finiteNumber(text))
        return freqModFromHz(*v);
    return std::nullopt;
}

void IncFreqMod(char* text, bool big)
{
    mySprintf(text, "%f", steppedNumber(text, true, big ? 1.0f : 0.1f, 0.0f, freqModMaxHz));
}

void DecFreqMod(char* text, bool big)
{
    mySprintf(text, "%f", steppedNumber(text, false, big ? 1.0f : 0.1f, 0.0f, freqModMaxHz));
}

//==================================================================================================
double delaiRangeMilliseconds(std::int64_t bufferSize, float sampleRate)
{
    // The negated comparison also catches a NaN rate. Example: 96000 samples at 48000 Hz give 2000
    // ms.
    if (!(sampleRate > 0.0f) || bufferSize <= 0)
        return 0.0;
    return static_cast<double>(bufferSize) * 1000.0 / sampleRate;
}

void delaiText(float x, std::int64_t bufferSize, float sampleRate, char* text)
{
    // Value 0.25 of a 2000 ms range shows " 500 ms"; an empty range shows 0 ms for every value.
    mySprintf(text, delaiFormat, static_cast<float>(unitClipped(x) * delaiRangeMilliseconds(bufferSize, sampleRate)));
}

std::optional<float> delaiFromText(const char* text, std::int64_t bufferSize, float sampleRate)
{
    const auto v = finiteNumber(text);
    if (!v)
        return std::nullopt;
    const double range = delaiRangeMilliseconds(bufferSize, sampleRate);
    // Example: 500 in a 2000 ms range gives 0.25. With an empty range, every number reads as 0.
    return range > 0.0 ? Clip(0.0f, 1.0f, static_cast<float>(*v / range)) : 0.0f;
}

void FloatToDelai(float x, float* out)
{
    // Gives samples rather than milliseconds: value 0.5 of a 96000-sample buffer is 48000.
    storeAndReturn(static_cast<float>(BufferSize.load()) * unitClipped(x), out);
}

void FloatToDelaiStr(float x, char* text)
{
    delaiText(x, BufferSize.load(), fSampleRate.load(), text);
}

float DelaiStrToFloat(char* text, float* x)
{
    // The typed number is taken in ms against the process-wide range; infinities clip to 0..range.
    const float range = processDelaiRange();
    const float ms = numberOrZero(text, 0.0f, range);
    return storeAndReturn(range > 0.0f ? Clip(0.0f, 1.0f, ms / range) : 0.0f, x);
}

std::optional<float> delaiFromText(const char* text)
{
    return delaiFromText(text, BufferSize.load(), fSampleRate.load());
}

void delaiStep(char* text, bool up, bool big, std::int64_t bufferSize, float sampleRate)
{
    const auto range = static_cast<float>(delaiRangeMilliseconds(bufferSize, sampleRate));
    // Steps 1 ms or 100 ms and rewrites the text with its ms unit, unlike the bare %f of the other
    // steppers.
    mySprintf(text, delaiFormat, steppedNumber(text, up, big ? 100.0f : 1.0f, 0.0f, range));
}

void IncDelai(char* text, bool big)
{
    delaiStep(text, true, big, BufferSize.load(), fSampleRate.load());
}

void DecDelai(char* text, bool big)
{
    delaiStep(text, false, big, BufferSize.load(), fSampleRate.load());
}

//==================================================================================================
void FloatToDegreeStr(float x, char* text)
{
    // Value 0.25 shows " 90 d".
    mySprintf(text, "%3.0f d", 360.0f * unitClipped(x));
}

float DegreeStrToFloat(char* text, float* x)
{
    return storeAndReturn(degreeFromNumber(numberOrZero(text, 0.0f, 360.0f)), x);
}

std::optional<float> degreeFromText(const char* text)
{
    if (const auto v = finiteNumber(text))
        return degreeFromNumber(*v);
    return std::nullopt;
}

void IncDegree(char* text, bool big)
{
    mySprintf(text, "%3.0f \xC2\xB0", steppedNumber(text, true, big ? 5.0f : 1.0f, 0.0f, 360.0f));
}

void DecDegree(char* text, bool big)
{
    mySprintf(text, "%3.0f \xC2\xB0", steppedNumber(text, false, big ? 5.0f : 1.0f, 0.0f, 360.0f));
}

//==================================================================================================
void FloatToStereo(float x, float* out)
{
    // Inverted: value 0 gives 1 and value 1 gives 0.
    storeAndReturn(1.0f - unitClipped(x), out);
}

//==================================================================================================
int waveformItem(float x)
{
    return FloatToIndexPopup(x, 5);
}

const char* waveformName(int item)
{
    static const char* const names[] = { "sinus", "square", "triangle", "saw down", "saw up" };
    // Any item outside 0..4 gives an empty name.
    return item >= 0 && item < 5 ? names[item] : "";
}

namespace
{
//==================================================================================================
// What the families below use beyond the value functions.

/** Delay times read the instance's own rate and line length. */
void delayText(float v, char* text, const ValueContext& c)
{
    delaiText(v, c.lineLength, c.sampleRate, text);
}

std::optional<float> delayValue(const char* text, const ValueContext& c)
{
    return delaiFromText(text, c.lineLength, c.sampleRate);
}

void delayUp(char* text, bool coarse, const ValueContext& c)
{
    delaiStep(text, true, coarse, c.lineLength, c.sampleRate);
}

void delayDown(char* text, bool coarse, const ValueContext& c)
{
    delaiStep(text, false, coarse, c.lineLength, c.sampleRate);
}

/** A Transpose Difference value d shown as the transposition of 0.5 + d/2. */
void transposeDifferenceText(float v, char* text, const ValueContext&)
{
    // Difference 0 shows the transposition of 0.5, which is 0.00; difference 1 shows that of 1.0,
    // which is 24.00.
    FloatToTransposeStr(0.5f * Clip(0.0f, 1.0f, v) + 0.5f, text);
}

/** Inverse of transposeDifferenceText: the difference whose shown transposition is the typed one. */
std::optional<float> transposeDifferenceValue(const char* text, const ValueContext&)
{
    if (const auto x = transposeFromText(text))
        return Clip(0.0f, 1.0f, 2.0f * *x - 1.0f);
    return std::nullopt;
}

constexpr int numWaveforms = 5;

void waveformText(float v, char* text, const ValueContext&)
{
    std::strcpy(text, waveformName(waveformItem(v)));
}

std::optional<float> waveformValue(const char* text, const ValueContext&)
{
    // Builds the list from waveformName, so the text writer and the reader agree on the same five
    // names in the same order.
    const char* names[numWaveforms];
    for (int k = 0; k < numWaveforms; ++k)
        names[k] = waveformName(k);
    return itemValueFromText(text, names, numWaveforms);
}
} // namespace
} // namespace tolvane

//==================================================================================================

namespace tolvaneFamilies
{
using namespace tolvane;

// Built directly from the context-taking delay functions, so it can read a ValueContext; the other
// families are built from the plain functions above through CheckedReaderFamily.
const ValueFamily delay { delayText, delayValue, delayUp, delayDown };
const ValueFamily transpose =
    CheckedReaderFamily<FloatToTransposeStr, transposeFromText, IncTranspose, DecTranspose>::family;
/** The centre of the pair shows and reads as a transposition but has no steps of its own. */
const ValueFamily transposeCentre = CheckedReaderFamily<FloatToTransposeStr, transposeFromText>::family;
// Like waveform below, it supplies only a text writer and a reader, so it has no steppers.
const ValueFamily transposeDifference { transposeDifferenceText, transposeDifferenceValue };
const ValueFamily gain = CheckedReaderFamily<FloatToGainStr, gainFromText, IncGain, DecGain>::family;
const ValueFamily freqMod = CheckedReaderFamily<FloatToFreqModStr, freqModFromText, IncFreqMod, DecFreqMod>::family;
const ValueFamily degree = CheckedReaderFamily<FloatToDegreeStr, degreeFromText, IncDegree, DecDegree>::family;
const ValueFamily window = CheckedReaderFamily<FloatToWindowStr, windowFromText, IncWindow, DecWindow>::family;
const ValueFamily waveform { waveformText, waveformValue };
} // namespace tolvaneFamilies
