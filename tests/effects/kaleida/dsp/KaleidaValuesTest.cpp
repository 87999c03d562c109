/*
 * Tests the Kaleida value laws: the fragment law in milliseconds, texts that stay the same across
 * sample rates while sample counts scale with the rate, and the pitch, envelope, delay and
 * feedback conversions at their ends. It also covers the clamping of the text steppers, the
 * parsers on texts without a number, and round trips through each ValueFamily's text and parse.
 * Each ValueContext pairs a sample rate with a history of 131072 samples, and the ms laws top out
 * at that history measured at 44100. The helpers copy text into zeroed buffers of kMaxValueText
 * chars, because the conversion functions read and write raw char arrays.
 */
#include "KaleidaValues.h"

#include "engine/MyNumeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Rate and history length in samples; the history is 131072 in all three contexts, so only the
// rate changes between them.
const ValueContext at44 { 44100.0f, 131072 };
const ValueContext at48 { 48000.0f, 131072 };
const ValueContext at96 { 96000.0f, 131072 };

/** 131072 x 1000 / 44100: the history in ms of the reference rate, the top of the ms laws. */
constexpr double historyMs = 2972.1541950113378;

// Runs a text function that needs no context into a zeroed buffer and returns what it wrote as a
// string.
std::string text(void (*fn)(float, char*), float x)
{
    char t[kMaxValueText] = {};
    fn(x, t);
    return t;
}

// Same as text, for the fragment, whose text function needs a context.
std::string fragText(float x, const ValueContext& c)
{
    char t[kMaxValueText] = {};
    FloatToKaleidFragStr(x, t, c);
    return t;
}

// Parses a millisecond text to a unit fragment value, at 44100 unless a context is given. The copy
// stops one char short, so the zeroed last byte always ends the string.
float fragValue(const char* s, const ValueContext& c = at44)
{
    char t[kMaxValueText] = {};
    std::strncpy(t, s, sizeof(t) - 1);
    return KaleidFragStrToFloat(t, nullptr, c);
}
} // namespace

// The law maps 0 to 1 ms and 1 to 1 ms plus the whole 44100 history, about 2973.15 ms. Parsing a
// text and applying the law again must give the number back within 0.1 %.
TEST(KaleidaValues, TheFragmentLawRunsFromOneMillisecondToTheWholeHistory)
{
    EXPECT_NEAR(kaleidFragmentMs(0.0f, at44), 1.0, 1e-9);
    EXPECT_NEAR(kaleidFragmentMs(1.0f, at44), 1.0 + historyMs, 1e-3);
    // Default 0.35534: 100 ms.
    EXPECT_NEAR(kaleidFragmentMs(0.35534f, at44), 100.0, 0.02);

    // Edge cases: 100 ms reads about 0.3553, 1 ms 0, 3000 ms (beyond the top) 1.
    EXPECT_NEAR(fragValue("100"), 0.3553f, 2e-4f);
    EXPECT_EQ(fragValue("1"), 0.0f);
    EXPECT_EQ(fragValue("3000"), 1.0f);
    // Round trip through the parser and the law: for "700" the allowed error is 0.7 ms.
    for (const char* ms : { "5", "100", "700", "2500" })
        EXPECT_NEAR(kaleidFragmentMs(fragValue(ms), at44), std::atof(ms), 1e-3 * std::atof(ms)) << ms;
}

TEST(KaleidaValues, TextsDoNotDependOnTheRateWhileSamplesDo)
{
    // Three positions: the bottom, the 100 ms default and a high value.
    for (const float x : { 0.0f, 0.35534f, 0.8f })
    {
        EXPECT_EQ(fragText(x, at44), fragText(x, at96)) << x;
        char a[kMaxValueText], b[kMaxValueText];
        FloatToKaleidDelayStr(x, a, at44);
        FloatToKaleidDelayStr(x, b, at96);
        EXPECT_STREQ(a, b) << x;
    }
    // At 48000 the default still reads 100 ms, including the text's leading space.
    EXPECT_EQ(fragText(0.35534f, at48), " 100 ms");

    // 100 ms of samples at each rate; the Envelope keeps its share of the fragment.
    EXPECT_NEAR((double) FloatToKaleidDuree(0.35534f, at44), 4410.0, 1.0);
    // 4800 = 100 ms x 48000 / 1000; at 96000 the count doubles to 9600.
    EXPECT_NEAR((double) FloatToKaleidDuree(0.35534f, at48), 4800.0, 1.0);
    EXPECT_NEAR((double) FloatToKaleidDuree(0.35534f, at96), 9600.0, 1.0);
    // The test reads FloatToKaleidEnv's result as one over a fade length in samples. At envelope
    // 0.5 the fade is 0.2 of the 9600-sample fragment, 1920 samples.
    EXPECT_NEAR(1.0 / FloatToKaleidEnv(0.35534f, 0.5f, nullptr, at96), 0.2 * 9600.0, 1.0);
    // The delay range is in samples of the history at any rate.
    EXPECT_FLOAT_EQ(FloatToKaleidDelay(0.5f, nullptr, 131072), 65535.0f);
}

// Value 0.5 reads 0.0 and gives pitch factor 1, while the ends give factors 0.5 and 2.
TEST(KaleidaValues, PitchEnvelopeAndPerCentTextsAndConversionsAtTheirEdges)
{
    EXPECT_EQ(text(FloatToKaleidFreqStr, 0.5f), " 0.0");
    char t[kMaxValueText] = "-12";
    // The text -12 parses to 0, the bottom of the pitch range, where the factor is 0.5.
    EXPECT_EQ(KaleidFreqStrToFloat(t, nullptr), 0.0f);
    EXPECT_EQ(FloatToKaleidFreq(1.0f, nullptr), 2.0f);
    EXPECT_EQ(FloatToKaleidFreq(0.0f, nullptr), 0.5f);
    EXPECT_EQ(FloatToKaleidFreq(0.5f, nullptr), 1.0f);
    // Envelope 0 switches fragments without a fade.
    EXPECT_EQ(FloatToKaleidEnv(0.35534f, 0.0f, nullptr, at44), 1.0f);
    EXPECT_EQ(text(FloatToKaleidFeedStr, 1.0f), "100 %");
    // Envelope 0.5 reads 50 ms; the stepper cases below show its text stops at 100.
    EXPECT_EQ(text(FloatToKaleidEnvStr, 0.5f), " 50 ms");
}

// Each case starts from a text, applies one fine or coarse step and checks the number left in the
// text. Frag and delay steppers need a ValueContext; every other case leaves step null and uses
// plainStep.
TEST(KaleidaValues, SteppersNeverLeaveTheirRanges)
{
    struct Case
    {
        // Set only for frag and delay steppers, which need the rate; null for the rest.
        void (*step)(char*, bool, const ValueContext&);
        void (*plainStep)(char*, bool);
        const char* start;
        bool coarse;
        float expected;
    };
    // Worked ends: fragment 100 up coarse gives 150, and 2970 up clamps to the whole history of
    // about 2972.15 ms. Delay 5 down clamps to 0, pitch 11.5 up clamps to 12, and pitch 0 up fine
    // gives 0.1.
    const Case cases[] = {
        { DecKaleidFrag, nullptr, "1", false, 1.0f },
        { DecKaleidFrag, nullptr, "30", true, 1.0f },
        { IncKaleidFrag, nullptr, "100", true, 150.0f },
        { IncKaleidFrag, nullptr, "2970", true, (float) historyMs },
        { DecKaleidDelay, nullptr, "5", true, 0.0f },
        { IncKaleidDelay, nullptr, "2970", true, (float) historyMs },
        { nullptr, IncKaleidFeed, "100", false, 100.0f },
        { nullptr, IncKaleidFeed, "95", true, 100.0f },
        { nullptr, DecKaleidFeed, "3", true, 0.0f },
        { nullptr, DecKaleidFreq, "-12", false, -12.0f },
        { nullptr, IncKaleidFreq, "11.5", true, 12.0f },
        { nullptr, IncKaleidFreq, "0", false, 0.1f },
        { nullptr, IncKaleidEnv, "98", true, 100.0f },
        { nullptr, DecKaleidEnv, "0", false, 0.0f },
        { nullptr, IncKaleidFeed, "abc", false, 1.0f }, // no number: steps from 0
    };
    for (const Case& c : cases)
    {
        char t[kMaxValueText] = {};
        // The copy leaves the last byte zero, so the stepper always gets a terminated string.
        std::strncpy(t, c.start, sizeof(t) - 1);
        if (c.step != nullptr)
            c.step(t, c.coarse, at44);
        else
            c.plainStep(t, c.coarse);
        // atof reads the leading number and ignores any unit text after it.
        EXPECT_NEAR(std::atof(t), c.expected, 1e-4) << c.start << (c.coarse ? " coarse" : " fine");
    }
}

// Every reader must return a finite value in 0..1 for every text, including inf, nan and 1e30.
// Each family's parse must succeed exactly for the texts marked as having a number, and must then
// agree with the reader.
TEST(KaleidaValues, ParsersGiveFiniteUnitValuesAndFamiliesRefuseTextsWithoutANumber)
{
    struct Reader
    {
        const char* name;
        const ValueFamily* family;
        float (*read)(char*);
    };
    const Reader readers[] = {
        { "frag", &kaleidaFamilies::frag, [](char* t) { return KaleidFragStrToFloat(t, nullptr, at44); } },
        { "env", &kaleidaFamilies::env, [](char* t) { return KaleidEnvStrToFloat(t, nullptr); } },
        { "delay", &kaleidaFamilies::delay, [](char* t) { return KaleidDelayStrToFloat(t, nullptr, at44); } },
        { "freq", &kaleidaFamilies::freq, [](char* t) { return KaleidFreqStrToFloat(t, nullptr); } },
        { "feed", &kaleidaFamilies::feed, [](char* t) { return KaleidFeedStrToFloat(t, nullptr); } },
    };
    struct Text
    {
        const char* text;
        bool hasNumber;
    };
    // inf, nan and -inf are marked as having no number, so parse must refuse them even though the
    // readers still return a unit value.
    const Text texts[] = { { "0.5", true },  { "abc", false },  { "", false },    { "inf", false },
                           { "nan", false }, { "-inf", false }, { "1e30", true }, { "-1e30", true },
                           { "-50", true },  { "-19.5", true } };
    for (const Reader& r : readers)
        for (const Text& t : texts)
        {
            char buffer[kMaxValueText] = {};
            std::strncpy(buffer, t.text, sizeof(buffer) - 1);
            const float v = r.read(buffer);
            EXPECT_TRUE(std::isfinite(v) && v >= 0.0f && v <= 1.0f) << r.name << " \"" << t.text << "\" " << v;

            const auto parsed = r.family->parse(t.text, at44);
            EXPECT_EQ(parsed.has_value(), t.hasNumber) << r.name << " \"" << t.text << "\"";
            // value_or(v) turns a refused parse into a trivial pass, so only successful parses are
            // compared with the reader.
            EXPECT_EQ(parsed.value_or(v), v) << r.name << " \"" << t.text << "\"";
        }

    // Numbers at or below 1 ms, where the law has no inverse below 1 - a (about -19.16), read as
    // the shortest fragment; 1e30 as the longest.
    for (const char* ms : { "0.5", "-19.5", "-50", "-1e30", "abc" })
        EXPECT_EQ(fragValue(ms), 0.0f) << ms;
    EXPECT_EQ(fragValue("1e30"), 1.0f);
}

// For each family at 48000 and values 0, 0.25, 0.5 and 1, text, then parse, then text again must
// give the same string. Comparing texts instead of values allows for the rounding a text
// introduces.
TEST(KaleidaValues, FamiliesReadBackTheirOwnTexts)
{
    const ValueFamily* families[] = { &kaleidaFamilies::frag, &kaleidaFamilies::env, &kaleidaFamilies::delay,
                                      &kaleidaFamilies::freq, &kaleidaFamilies::feed };
    for (const ValueFamily* f : families)
        for (const float x : { 0.0f, 0.25f, 0.5f, 1.0f })
        {
            char t[kMaxValueText] = {};
            f->text(x, t, at48);
            const auto back = f->parse(t, at48);
            // ASSERT ends the test here, because *back below needs a value.
            ASSERT_TRUE(back.has_value()) << t;
            char again[kMaxValueText] = {};
            f->text(*back, again, at48);
            EXPECT_STREQ(t, again) << x;
        }
}
