// The Lumeria value families: texts at the conversion rates of 44.1 and 96 kHz, parsers that give
// a finite 0..1 value (or none) for any text, and the steps.

#include "LumeriaValues.h"

#include "engine/MyNumeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace
{
const ValueContext at44k { 44100.0f };
const ValueContext at96k { 96000.0f };
const ValueContext at32k { 32000.0f };
// Rate 0, below any rate the families convert at; the cases below expect it to read like 44.1 kHz,
// and freqLmrRate gives the rate actually used.
const ValueContext unusable { 0.0f };

std::string textOf(const ValueFamily& family, float v, const ValueContext& c)
{
    // Zero-filled so the text stays terminated even if the family writes fewer characters than the
    // buffer holds.
    char text[kMaxValueText] = {};
    family.text(v, text, c);
    return text;
}

std::string stepped(const ValueFamily& family, const char* typed, bool up, bool coarse, const ValueContext& c)
{
    char text[kMaxValueText] = {};
    // Copying at most size − 1 characters leaves the last zero of the initializer in place, so a
    // typed text as long as the buffer still ends; the step then rewrites the buffer in place.
    std::strncpy(text, typed, sizeof(text) - 1);
    (up ? family.stepUp : family.stepDown)(text, coarse, c);
    return text;
}

/** 22.05 × (fs / 44.1)^(row / 511) Hz: how a row reads at the conversion rate fs. */
double hzOfRow(double row, double rate)
{
    // Rate in Hz over 44.1 is the top frequency's ratio to 22.05 Hz at 44.1 kHz: row 511 gives
    // 22.05 × 1000 = 22050 Hz, and row 3 gives 22.05 × 1000^(3/511) ≈ 22.96 Hz, the "  23 Hz" of
    // the floor.
    return 22.05 * std::pow(rate / 44.1, row / 511.0);
}

std::string hzText(double hz, const char* tail = "")
{
    char text[32];
    // "%4.0f" pads to four places the way the family's texts do; `tail` adds the trailing space
    // that some step results carry.
    std::snprintf(text, sizeof(text), "%4.0f Hz%s", hz, tail);
    return text;
}

const ValueFamily& gain = lumeriaFamilies::gain;
const ValueFamily& frequency = lumeriaFamilies::frequency;
const ValueFamily& band = lumeriaFamilies::bandWidth;
} // namespace

TEST(LumeriaValues, EveryParserGivesAFiniteUnitValueOrNone)
{
    struct Case
    {
        const ValueFamily* family;
        const char* text;
        std::optional<float> value; // at 44.1 kHz; none: the text is refused
    };
    // Gain values run linearly over −96..12 dB, (dB + 96) / 108: 0 dB gives 96/108, −5 dB gives
    // 91/108, and −96.5 dB clamps to 0. Frequency traced: 4000 Hz is row 511 × ln(4000 / 22.05) /
    // ln 1000 ≈ 384.7, and (384.7 − 3) / 508 ≈ 0.7514.
    const Case cases[] = {
        { &gain, "0", 96.0f / 108.0f },        { &gain, "-5", 91.0f / 108.0f },
        { &gain, "abc", std::nullopt },        { &gain, "", std::nullopt },
        { &gain, "inf", std::nullopt },        { &gain, "nan", std::nullopt },
        { &gain, "1e30", 1.0f },               { &gain, "-1e30", 0.0f },
        { &gain, "-96.5", 0.0f },              { &gain, "-95", 1.0f / 108.0f },
        { &gain, "-96 dB", 0.0f },             { &gain, "  12 dB", 1.0f },
        { &gain, "2147483648", 1.0f },
        { &frequency, "0", 0.0f },             { &frequency, "-5", 0.0f },
        { &frequency, "abc", std::nullopt },   { &frequency, "", std::nullopt },
        { &frequency, "inf", std::nullopt },   { &frequency, "nan", std::nullopt },
        { &frequency, "1e30", 1.0f },          { &frequency, "-1e30", 0.0f },
        { &frequency, "4000", 0.751424f },     { &frequency, "22050 Hz", 1.0f },
        { &frequency, " 300", 0.374230f },     { &frequency, "1e-30", 0.0f },
        { &band, "0", 0.0f },                  { &band, "-5", 0.0f },
        { &band, "abc", std::nullopt },        { &band, "", std::nullopt },
        { &band, "inf", std::nullopt },        { &band, "nan", std::nullopt },
        { &band, "1e30", 1.0f },               { &band, "0.06", 0.0f },
        { &band, "1.00", 0.0f },               { &band, "31.00", 1.0f },
        { &band, "4.5", 0.44499f },
    };
    for (const auto& c : cases)
    {
        // Range and finiteness are checked at both rates, but the exact value only at 44.1 kHz,
        // since a frequency's value shifts with the conversion rate.
        for (const auto* context : { &at44k, &at96k })
        {
            const auto v = c.family->parse(c.text, *context);
            EXPECT_EQ(v.has_value(), c.value.has_value()) << "\"" << c.text << "\"";
            if (v)
            {
                EXPECT_TRUE(std::isfinite(*v)) << "\"" << c.text << "\"";
                EXPECT_GE(*v, 0.0f) << "\"" << c.text << "\"";
                EXPECT_LE(*v, 1.0f) << "\"" << c.text << "\"";
            }
        }
        const auto v = c.family->parse(c.text, at44k);
        if (v && c.value)
        {
            EXPECT_NEAR(*v, *c.value, 2e-4f) << "\"" << c.text << "\"";
        }
    }
}

TEST(LumeriaValues, TheFreeParsersNeverGiveNaNEither)
{
    // "1e-40" is below float's normal range and "-inf" is a signed infinity, both beyond what the
    // family parsers above were given.
    const char* texts[] = { "0", "-5", "abc", "", "inf", "-inf", "nan", "1e30", "-1e30", "1e-40", "0.05" };
    using Parser = float (*)(char*, float*);
    // Lambdas without captures convert to these function pointers; the at44k and at96k contexts
    // are namespace objects, so they need no capture.
    const Parser parsers[] = {
        GainLmrStrToFloat,
        BandLmrStrToFloat,
        [](char* t, float* x) { return FreqLmrStrToFloat(t, x, at44k); },
        [](char* t, float* x) { return FreqLmrStrToFloat(t, x, at96k); },
    };
    for (const char* typed : texts)
        for (const auto parse : parsers)
        {
            char text[kMaxValueText] = {};
            std::strncpy(text, typed, sizeof(text) - 1);
            // Starts at −1, outside 0..1, so the equality below shows the parser stored its result
            // through the pointer.
            float stored = -1.0f;
            const float v = parse(text, &stored);
            // Written as two comparisons so that a NaN, which fails both, fails the check.
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << "\"" << typed << "\" gave " << v;
            EXPECT_EQ(v, stored) << "\"" << typed << "\"";
        }
}

TEST(LumeriaValues, TextsAtTheConversionRate)
{
    struct Case
    {
        const ValueFamily* family;
        float value;
        const ValueContext* context;
        std::string text;
    };
    const Case cases[] = {
        { &gain, 0.0f, &at44k, "-96 dB" },
        { &gain, 1.0f, &at44k, "  12 dB" },
        { &gain, 96.0f / 108.0f, &at44k, "   0 dB" },
        { &gain, 1.0f / 108.0f, &at96k, " -95 dB" },
        { &gain, NAN, &at44k, "-96 dB" },
        { &gain, 0.8887f, &at44k, "   0 dB" }, // -0.02 dB: no "-0"
        { &gain, 0.004f, &at44k, "-96 dB" },   // -95.6 dB: the floor's own text
        { &frequency, 1.0f, &at44k, "22050 Hz" },
        { &frequency, 0.0f, &at44k, hzText(hzOfRow(3.0, 44100.0)) }, // "  23 Hz"
        { &frequency, 1.0f, &at96k, "22050 Hz" },
        { &frequency, 0.0f, &at96k, hzText(hzOfRow(3.0, 96000.0)) },
        { &frequency, 0.751424f, &at44k, "4000 Hz" },
        { &frequency, 0.5f, &at44k, hzText(hzOfRow(3.0 + 0.5 * 508.0, 44100.0)) },
        { &frequency, 0.5f, &at96k, hzText(hzOfRow(3.0 + 0.5 * (511.0 * std::log(1000.0) / std::log(96000.0 / 44.1) - 3.0), 96000.0)) },
        { &frequency, NAN, &at96k, hzText(hzOfRow(3.0, 96000.0)) },
        // The mono effect converts at its own rate from 22 kHz up: at 32 kHz the top still reads 22050 Hz.
        { &frequency, 1.0f, &at32k, "22050 Hz" },
        // A context rate of 22 kHz or less converts at 44.1 kHz.
        { &frequency, 0.0f, &unusable, "  23 Hz" },
        { &band, 0.0f, &at44k, "1.00" },
        { &band, 1.0f, &at44k, "31.00" },
        { &band, 0.5f, &at44k, "5.44" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(*c.family, c.value, *c.context), c.text) << c.value << " at " << c.context->sampleRate;
}

TEST(LumeriaValues, StepsStayWithinEachRange)
{
    struct Case
    {
        const ValueFamily* family;
        const char* text;
        bool up, coarse;
        const ValueContext* context;
        std::string result;
    };
    // Unparseable text steps from a default: "abc" stepped fine down gives −1 dB, so gain starts
    // from 0 dB, and band width clamps at its floor of 1.00; out-of-range text such as "90000" or
    // "50" is clamped to the top.
    const Case cases[] = {
        { &gain, "-96 dB", true, false, &at44k, " -95 dB" },
        { &gain, " -95 dB", false, true, &at44k, "-96 dB" },
        { &gain, "  10 dB", true, true, &at44k, "  12 dB" },
        { &gain, "-90", false, true, &at44k, "-96 dB" },
        { &gain, "abc", false, false, &at44k, "  -1 dB" },
        // Frequency steps are rows: 2 (fine) or 5 (coarse) of the rate's scale.
        { &frequency, "1000 Hz", true, false, &at44k, hzText(1000.0 * std::pow(1000.0, 2.0 / 511.0), " ") },
        { &frequency, "1000 Hz", false, true, &at44k, hzText(1000.0 / std::pow(1000.0, 5.0 / 511.0)) },
        { &frequency, "1000 Hz", true, true, &at96k,
          hzText(1000.0 * std::pow(96000.0 / 44.1, 5.0 / 511.0), " ") },
        { &frequency, "22050 Hz", true, true, &at44k, "22050 Hz " },
        { &frequency, "22050 Hz", true, false, &at96k, "22050 Hz " },
        { &frequency, "  23 Hz", false, true, &at44k, hzText(hzOfRow(3.0, 44100.0)) },
        { &frequency, "  20 Hz", false, false, &at96k, hzText(hzOfRow(3.0, 96000.0)) },
        { &frequency, "-5", true, false, &at44k, hzText(hzOfRow(5.0, 44100.0), " ") }, // from row 3
        { &frequency, "90000", false, false, &at44k, "22050 Hz" },
        { &band, "1.01", false, false, &at44k, "1.00" },
        { &band, "1.00", true, false, &at44k, "1.02" },
        { &band, "30.95", true, true, &at44k, "31.00" },
        { &band, "abc", false, true, &at44k, "1.00" },
        { &band, "50", false, false, &at44k, "31.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepped(*c.family, c.text, c.up, c.coarse, *c.context), c.result)
            << "\"" << c.text << "\" " << (c.up ? "up" : "down") << (c.coarse ? " coarse" : " fine") << " at "
            << c.context->sampleRate;
}

TEST(LumeriaValues, RowCeilingAndLinearGain)
{
    // The ceiling is the row where the rate's scale reaches 22050 Hz: (rate / 44.1)^(row / 511) =
    // 1000. At 48 kHz, 511 × ln 1000 / ln(1088.4) = 511 × 6.908 / 6.993 ≈ 504.81.
    EXPECT_EQ(freqLmrRowCeiling(at44k), 511.0f);
    EXPECT_NEAR(freqLmrRowCeiling(at96k), 511.0 * std::log(1000.0) / std::log(96000.0 / 44.1), 1e-3);
    EXPECT_NEAR(freqLmrRowCeiling(ValueContext { 48000.0f }), 504.81, 0.01);

    struct Case
    {
        float x;
        double gain;
    };
    // Gain x reads as x × 108 − 96 dB, then 10^(dB / 20): x = 0 gives −96 dB ≈ 1.585e-5, x = 1
    // gives 12 dB ≈ 3.981, x = 0.5 gives −42 dB = 10^−2.1; NaN reads as the floor.
    const Case cases[] = { { 0.0f, 1.5848931924611e-5 }, { 96.0f / 108.0f, 1.0 }, { 1.0f, 3.9810717055 },
                           { 0.5f, std::pow(10.0, -2.1) }, { NAN, 1.5848931924611e-5 } };
    for (const auto& c : cases)
    {
        float out = 0.0f;
        EXPECT_NEAR(FloatToLmrGain(c.x, &out), c.gain, c.gain * 1e-5) << c.x;
        // A null pointer is accepted, and the value stored through a real one equals what is
        // returned.
        EXPECT_EQ(out, FloatToLmrGain(c.x, nullptr));
    }
}

TEST(LumeriaValues, AValueNamesTheRowWhose44kHzTextIsItsText)
{
    // The filter's rows sound alike at every rate: a value sounds where its text says at the row
    // that reads the same text at 44.1 kHz.
    const ValueContext contexts[] = { at44k, at96k, at32k, ValueContext { 48000.0f }, ValueContext { 192000.0f },
                                      unusable };
    for (const auto& c : contexts)
        for (float x : { 0.0f, 0.1f, 0.374f, 0.5f, 0.9f, 1.0f, NAN })
        {
            // Each context is checked at the rate it converts at, so the rate-0 context is
            // measured at 44.1 kHz.
            const double rate = freqLmrRate(c);
            const double v = std::isnan(x) ? 0.0 : (double) x;
            // The row on the rate's own scale: 3 at value 0, up to the rate's ceiling at value 1,
            // NaN taken as 0.
            const double rowOfRate = 3.0 + v * (511.0 * std::log(1000.0) / std::log(rate / 44.1) - 3.0);
            const double hz = hzOfRow(rowOfRate, rate);
            // The table row is the 44.1 kHz row of the same frequency, so hzOfRow at 44.1 kHz must
            // land on the frequency the value names at its rate.
            EXPECT_NEAR(hzOfRow(freqLmrTableRow(x, c), 44100.0), hz, hz * 1e-5) << x << " at " << rate;
        }
    EXPECT_EQ(freqLmrTableRow(0.0f, at44k), 3.0f);
    EXPECT_EQ(freqLmrTableRow(1.0f, at44k), 511.0f);
    // 96 kHz's floor, 22.05 × 2176.9^(3/511) Hz, lies on 44.1 kHz row 3 × 7.686 / 6.908 ≈ 3.338,
    // the lowest row a channel prepared at 96 kHz is given.
    EXPECT_NEAR(freqLmrTableRow(0.0f, at96k), 3.0 * std::log(96000.0 / 44.1) / std::log(1000.0), 1e-4);
    EXPECT_NEAR(freqLmrTableRow(1.0f, at96k), 511.0f, 1e-3f);
}
