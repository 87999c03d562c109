/*
 * Converts Lumeria's normalised 0..1 values to display text and back, and steps a shown text up or
 * down, for gain in dB, frequency in Hz and band width, plus two-word switches. Frequency uses a
 * row scale that depends on the sample rate, read from a ValueContext. The exported Lmr functions
 * write into caller buffers and fall back to zero when the text has no leading number, while the
 * family parsers return nullopt in that case. lumeriaFamilies bundles each text, parse and step
 * set into a ValueFamily.
 */
#include "LumeriaValues.h"

#include "engine/MyNumeric.h"
#include "engine/UnitAndNumber.h"
#include "engine/ValueFamilies.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Writes through the optional out pointer and returns the same value, so a converter can store and
// return in one expression.
float stored(float v, float* x)
{
    if (x != nullptr)
        *x = v;
    return v;
}

//==================================================================================================
// Gain

constexpr float gainFloorDb = -96.0f;
constexpr float gainCeilingDb = 12.0f;

bool beginsWithGainFloor(const char* text)
{
    // Any text whose first three characters are -96 reads as the floor, so the floor's own text
    // reads back as exactly 0.
    return text != nullptr && std::strncmp(text, "-96", 3) == 0;
}

float gainValueOfDb(float db)
{
    // The dB span is 108, so 0 dB maps to 96/108, about 0.889, and anything outside -96..12 is
    // clipped.
    return unitClipped((db - gainFloorDb) / (gainCeilingDb - gainFloorDb));
}

/** A gain that shows as -96 shows as the floor's own text, which reads back as the floor. */
void writeGainDb(float db, char* text)
{
    if (db < gainFloorDb + 0.5f)
        std::strcpy(text, "-96 dB");
    else
        // Just below 0 dB would print "-0", which reads back as 0 dB and then prints "0".
        mySprintf(text, "%4.0f dB", std::fabs(db) < 0.5f ? 0.0f : db);
}

void stepGain(char* text, float step)
{
    // A step of 1 or 6 dB is clamped to -96..12; for example "-96 dB" plus 1 gives "-95 dB".
    const float db = beginsWithGainFloor(text) ? gainFloorDb : leadingNumberOrZero(text);
    writeGainDb(std::clamp(db + step, gainFloorDb, gainCeilingDb), text);
}

//==================================================================================================
// Frequency

constexpr float lowestRow = 3.0f;
constexpr float rowsPerScale = 511.0f;
constexpr float lowestHz = 22.05f; // row 0 at any rate
/** 511 ln 1000: K' times ln(fs / 44.1). */
constexpr double ceilingTimesLogScale = 3529.862947559872;
constexpr float substituteRate = 44100.0f;
constexpr float lowestOwnRate = 22000.0f;

/** ln(fs / 44.1): the rows' logarithmic scale at the conversion rate. */
float logScale(const ValueContext& c)
{
    // At the substitute 44100 Hz the ratio is 1000, so the scale is ln 1000, about 6.91.
    return std::log(freqLmrRate(c) / 44.1f);
}

/** Row of a frequency in Hz; row 3 for a frequency too low to have one (0 or below). */
float rowOfHz(float hz, const ValueContext& c)
{
    if (! (hz > 0.0f))
        return lowestRow;
    // The inverse of hzOfRow: at 44100 Hz, 22050 Hz gives row 511.
    return std::log(hz / lowestHz) * rowsPerScale / logScale(c);
}

float hzOfRow(float row, const ValueContext& c)
{
    // The ceiling row maps to 22050 Hz at any rate, because ceiling times ln(fs / 44.1) / 511 is
    // always ln 1000; at 88200 Hz the ceiling is about 464.4 rows.
    return lowestHz * std::pow(freqLmrRate(c) / 44.1f, row / rowsPerScale);
}

float freqValueOfHz(float hz, const ValueContext& c)
{
    // Row 3 maps to 0 and the ceiling row to 1.
    return unitClipped((rowOfHz(hz, c) - lowestRow) / (freqLmrRowCeiling(c) - lowestRow));
}

void stepFreq(char* text, float rows, const char* format, const ValueContext& c)
{
    // Steps are counted in rows, 2 or 5 at a time, then clipped to row 3..ceiling before
    // converting back to Hz.
    const float row = Clip(lowestRow, freqLmrRowCeiling(c), rowOfHz(leadingNumberOrZero(text), c) + rows);
    mySprintf(text, format, hzOfRow(row, c));
}

//==================================================================================================
// Band width

constexpr float bandScale = 0.9341297777339936f;
constexpr float bandOffset = 0.06587022226600636f;
constexpr float bandExponent = 3.5f;
constexpr float narrowestBand = 1.0f;
constexpr float widestBand = 31.0f;

float bandValueOf(float b)
{
    // The inverse of FloatToBandLmrStr: 0 maps to 1.0 and 1 to about 31.0, matching the narrowest
    // and widest bands.
    const float q = (b - bandOffset) / bandScale;
    // A text below the offset, including one with no number (read as 0), gives 0.
    return q > 0.0f ? unitClipped(std::log(q) / bandExponent) : 0.0f;
}

void stepBand(char* text, float step)
{
    // Steps of 0.02 or 0.1 are clamped to 1..31 before printing.
    mySprintf(text, "%4.2f", std::clamp(leadingNumberOrZero(text) + step, narrowestBand, widestBand));
}
} // namespace

//==================================================================================================
// Gain

void FloatToGainLmrStr(float x, char* text)
{
    const float v = unitClipped(x);
    // Zero prints the floor text directly rather than going through the dB conversion.
    if (v == 0.0f)
        std::strcpy(text, "-96 dB");
    else
        writeGainDb((float) ConvertRange(v, gainFloorDb, gainCeilingDb), text);
}

float GainLmrStrToFloat(char* text, float* x)
{
    return stored(beginsWithGainFloor(text) ? 0.0f : gainValueOfDb(leadingNumberOrZero(text)), x);
}

void DecGainLmr(char* text, bool big)
{
    stepGain(text, big ? -6.0f : -1.0f);
}

void IncGainLmr(char* text, bool big)
{
    stepGain(text, big ? 6.0f : 1.0f);
}

float FloatToLmrGain(float x, float* out)
{
    // -4.8 and 0.6 times 20 are -96 and 12, the same span as the dB text, used as a power of ten
    // to give an amplitude factor.
    return stored((float) std::pow(10.0, ConvertRange(unitClipped(x), -4.8, 0.6)), out);
}

//==================================================================================================
// Frequency

float freqLmrRate(const ValueContext& context)
{
    const float rate = context.sampleRate;
    // Rates that are not finite, or at or below 22000 Hz, fall back to 44100 Hz.
    return std::isfinite(rate) && rate > lowestOwnRate ? rate : substituteRate;
}

float freqLmrRowCeiling(const ValueContext& context)
{
    return (float) (ceilingTimesLogScale / (double) logScale(context));
}

float freqLmrTableRow(float x, const ValueContext& context)
{
    const float ceiling = freqLmrRowCeiling(context);
    // The row is rescaled to the 0..511 table scale: x = 1 gives 511 at any rate, and at 44100 Hz
    // the result equals the row itself.
    return rowsPerScale * (lowestRow + unitClipped(x) * (ceiling - lowestRow)) / ceiling;
}

void FloatToFreqLmrStr(float x, char* text, const ValueContext& context)
{
    const float row = lowestRow + unitClipped(x) * (freqLmrRowCeiling(context) - lowestRow);
    mySprintf(text, "%4.0f Hz", hzOfRow(row, context));
}

float FreqLmrStrToFloat(char* text, float* x, const ValueContext& context)
{
    return stored(freqValueOfHz(leadingNumberOrZero(text), context), x);
}

void DecFreqLmr(char* text, bool big, const ValueContext& context)
{
    stepFreq(text, big ? -5.0f : -2.0f, "%4.0f Hz", context);
}

void IncFreqLmr(char* text, bool big, const ValueContext& context)
{
    stepFreq(text, big ? 5.0f : 2.0f, "%4.0f Hz ", context);
}

//==================================================================================================
// Band width

void FloatToBandLmrStr(float x, char* text)
{
    mySprintf(text, "%4.2f", std::exp(bandExponent * unitClipped(x)) * bandScale + bandOffset);
}

float BandLmrStrToFloat(char* text, float* x)
{
    return stored(bandValueOf(leadingNumberOrZero(text)), x);
}

void DecBandLmr(char* text, bool big)
{
    stepBand(text, big ? -0.1f : -0.02f);
}

void IncBandLmr(char* text, bool big)
{
    stepBand(text, big ? 0.1f : 0.02f);
}

namespace
{
//==================================================================================================
// Two-word switches: the second word from 0.5; either word reads back.

template <const char* const* Words>
struct WordSwitch
{
    static void text(float v, char* text, const ValueContext&)
    {
        // The value is clipped to 0..1, so 0.5 and above shows the second word.
        std::strcpy(text, Words[Clip(0.0f, 1.0f, v) >= 0.5f ? 1 : 0]);
    }
    static std::optional<float> parse(const char* text, const ValueContext&)
    {
        return itemValueFromText(text, Words, 2);
    }
};

constexpr const char* passRejectWords[] = { "pass", "reject" };
constexpr const char* linked[] = { "unlinked", "linked" };
constexpr const char* noYes[] = { "no", "yes" };
constexpr const char* flipped[] = { "no", "flipped" };
} // namespace

//==================================================================================================
// Families

namespace
{
void gainText(float v, char* text, const ValueContext&)
{
    FloatToGainLmrStr(v, text);
}

std::optional<float> gainValue(const char* text, const ValueContext&)
{
    if (beginsWithGainFloor(text))
        return 0.0f;
    if (const auto db = leadingNumber(text))
        return gainValueOfDb(*db);
    return std::nullopt;
}

void frequencyText(float v, char* text, const ValueContext& c)
{
    FloatToFreqLmrStr(v, text, c);
}

std::optional<float> frequencyValue(const char* text, const ValueContext& c)
{
    if (const auto hz = leadingNumber(text))
        return freqValueOfHz(*hz, c);
    return std::nullopt;
}

void bandText(float v, char* text, const ValueContext&)
{
    FloatToBandLmrStr(v, text);
}

std::optional<float> bandValue(const char* text, const ValueContext&)
{
    if (const auto b = leadingNumber(text))
        return bandValueOf(*b);
    return std::nullopt;
}
} // namespace

namespace lumeriaFamilies
{
// The gain and band steppers take only the text and the step size, so StepOf adapts them, while
// the frequency steppers already take the context; the switch families get no steppers.
const ValueFamily gain { gainText, gainValue, StepOf<IncGainLmr>::fn, StepOf<DecGainLmr>::fn };
const ValueFamily frequency { frequencyText, frequencyValue, IncFreqLmr, DecFreqLmr };
const ValueFamily bandWidth { bandText, bandValue, StepOf<IncBandLmr>::fn, StepOf<DecBandLmr>::fn };
const ValueFamily passReject { WordSwitch<passRejectWords>::text, WordSwitch<passRejectWords>::parse };
const ValueFamily link { WordSwitch<linked>::text, WordSwitch<linked>::parse };
const ValueFamily copy { WordSwitch<noYes>::text, WordSwitch<noYes>::parse };
const ValueFamily flip { WordSwitch<flipped>::text, WordSwitch<flipped>::parse };
} // namespace lumeriaFamilies
