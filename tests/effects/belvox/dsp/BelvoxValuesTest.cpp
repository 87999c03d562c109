// The Belvox value conversions: texts, readings, steps and the filter-bank laws.

#include "BelvoxValues.h"

#include "tests/effects/ValueTextCalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace belvox;

using namespace valueTextCalls;

// Each expected string keeps its leading spaces, so a match also fixes the field width. For
// example, gain top gives "  24" while the floor gives "-96" with no padding.
TEST(BelvoxValues, DisplayTextsFollowTheirLaws)
{
    struct Case
    {
        const char* what;
        // All display functions share this signature, so one table can mix the different parameter
        // families.
        void (*text)(float, char*);
        float value;
        const char* expected;
    };
    // The mode cases at 0.32 and 0.33 fall on either side of the low-pass/band-pass boundary. The
    // case at 0.66 already reads high-pass.
    const Case cases[] = {
        { "gain floor", FloatToGainStr, 0.0f, "-96" },
        { "gain top", FloatToGainStr, 1.0f, "  24" },
        { "gain middle", FloatToGainStr, 0.5f, " -36" },
        { "position 0", FloatToPointeurStr, 0.0f, "   59 Hz" },
        { "position 1", FloatToPointeurStr, 1.0f, "15000 Hz" },
        { "position 0.5", FloatToPointeurStr, 0.5f, "  938 Hz" },
        { "mode 0.32", FloatToModeStr, 0.32f, "low-pass" },
        { "mode 0.33", FloatToModeStr, 0.33f, "band-pass" },
        { "mode 0.66", FloatToModeStr, 0.66f, "high-pass" },
        { "curve 0", FloatToPitchOffsetStr, 0.0f, "-100 %" },
        { "curve 1", FloatToPitchOffsetStr, 1.0f, "100 %" },
        { "random 1", FloatToRandomStr, 1.0f, "1.000" },
        { "filters 0", FloatToLoopStr, 0.0f, "  2" },
        { "filters 1", FloatToLoopStr, 1.0f, " 64" },
        { "filters 0.5", FloatToLoopStr, 0.5f, " 32" },
        { "resonance", FloatToResStr, 0.32f, "0.32" },
        { "stereo", FloatToStereoStr, 0.5f, " 50 %" },
    };
    // Every case runs inside one test, so `what` names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.text, c.value), c.expected) << c.what;
}

// Readings clamp into 0..1. "40" is above the gain top and gives 1, "20 Hz" is below the frequency
// range and gives 0, and text with no number at all also gives 0.
TEST(BelvoxValues, TextsReadBackIntoTheirRange)
{
    struct Case
    {
        const char* what;
        float (*read)(char*, float*);
        const char* text;
        float expected;
    };
    // The filter count maps linearly over 2..64. For example, 22 reads as (22 − 2) / (64 − 2) =
    // 20/62.
    const Case cases[] = {
        { "gain floor text", GainStrToFloat, "-96", 0.0f },
        { "gain 0 dB", GainStrToFloat, "0 dB", 0.8f },
        { "gain 24 dB", GainStrToFloat, "24 dB", 1.0f },
        { "gain above the top", GainStrToFloat, "40", 1.0f },
        { "15000 Hz", PointeurStrToFloat, "15000 Hz", 1.0f },
        { "20 Hz, below the range", PointeurStrToFloat, "20 Hz", 0.0f },
        { "no number at all", PointeurStrToFloat, "Hz", 0.0f },
        { "super slider 15", InterStrToFloat, "15", 0.5f },
        { "super slider 45", InterStrToFloat, "45", 1.0f },
        { "curve 0 %", PitchOffsetStrToFloat, "0 %", 0.5f },
        { "random 0", RandomStrToFloat, "0", 0.0f },
        { "random 1", RandomStrToFloat, "1.000", 1.0f },
        { "22 filters", LoopStrToFloat, " 22", 20.0f / 62.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(readOf(c.read, c.text), c.expected, 1e-6f) << c.what;

    // The mode reader is called directly with a null second argument. Empty text lands on the
    // middle value 0.5, and the two named modes land on the ends.
    EXPECT_EQ(ModeStrToFloat("", nullptr), 0.5f);
    EXPECT_EQ(ModeStrToFloat("low-pass", nullptr), 0.0f);
    EXPECT_EQ(ModeStrToFloat("high-pass", nullptr), 1.0f);
}

// The written text need not look like the typed text. Gain comes back padded with " dB", while
// resonance, curve, frequency and stereo come back as plain six-decimal numbers.
TEST(BelvoxValues, StepsStopAtTheirLimits)
{
    struct Case
    {
        const char* what;
        void (*step)(char*, bool);
        const char* text;
        bool big;
        const char* expected;
    };
    // `big` selects the coarse step. Each row starts near a limit, so the result shows the clamp.
    // For example, a coarse step down from -90 dB stops at -96 rather than going past the floor.
    const Case cases[] = {
        { "gain up at the top", IncGain, "24", false, "  24 dB" },
        { "gain down to the floor", DecGain, "-90 dB", true, "-96 dB" },
        { "gain up from the floor text", IncGain, "-96", false, " -95 dB" },
        { "resonance down to its floor", DecRes, "0.01", false, "0.000010" },
        { "resonance up to 1", IncRes, "0.95", true, "1.000000" },
        { "mode up at the top", IncMode, "high-pass", false, "high-pass" },
        { "mode down", DecMode, "band-pass", true, "low-pass" },
        { "filters up at the top", IncLoop, "64", false, "64" },
        { "filters coarse down to the floor", DecLoop, "4", true, "2" },
        { "curve up to its top", IncPitchOffset, "95 %", true, "100.000000" },
        { "frequency down to 0", DecPointeur, "30 Hz", true, "0.000000" },
        { "stereo up", IncStereo, "50 %", false, "51.000000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepOf(c.step, c.text, c.big), c.expected) << c.what;
}

// This round trip checks that the value read from a typed count maps back to that same count in
// two places: through FloatToLoop, which the bank uses, and through the displayed text.
TEST(BelvoxValues, EveryFilterCountTheTextShowsIsTheCountTheBankRuns)
{
    // The loop covers only the even counts from 2 to 64.
    for (int n = 2; n <= 64; n += 2)
    {
        const std::string typed = std::to_string(n);
        const float v = readOf(LoopStrToFloat, typed.c_str());
        EXPECT_EQ(FloatToLoop(v), n) << typed;
        EXPECT_EQ(std::stoi(textOf(FloatToLoopStr, v)), n) << typed;
    }
    // Out of range values keep the bank within its 128 slots.
    EXPECT_EQ(FloatToLoop(2.0f), 64);
    // NaN falls to the lowest count, 2, rather than producing an index outside the bank.
    EXPECT_EQ(FloatToLoop(std::nanf("")), 2);
}

// Damping falls as the value rises, from 0.1 at 0 to 1e-5 at 1. With 2 filters the level spans a
// factor of 1000, from 0.9 to 0.0009.
TEST(BelvoxValues, DampingAndLevelSpanTheirRanges)
{
    EXPECT_NEAR(FloatToRes(0.0f), 0.1f, 1e-6f);
    EXPECT_NEAR(FloatToRes(1.0f), 1e-5f, 1e-9f);
    EXPECT_NEAR(FloatToAmp(0.0f, 2.0f), 0.9f, 1e-5f);
    EXPECT_NEAR(FloatToAmp(1.0f, 2.0f), 0.0009f, 1e-7f);
    // More filters are each fed less: (2 / n)^0.65 at resonance 0.
    EXPECT_NEAR(FloatToAmp(0.0f, 64.0f), 0.9f * std::pow(2.0f / 64.0f, 0.65f), 1e-5f);
    // The zero tolerance demands an exact 0 for random at 0.
    EXPECT_NEAR(FloatToRandom(0.0f), 0.0f, 0.0f);
    EXPECT_NEAR(FloatToRandom(1.0f), 1.0f, 1e-6f);
}

TEST(BelvoxValues, FrequenciesSpreadFromLowToHighAndTheirPositionsComeBack)
{
    float c[8] = {};
    // Four filters in the stereo case fill eight coefficients, as two equal entries per filter.
    FloatToFreq(0.0f, 1.0f, 0.5f, c, 4.0f, true, 44100.0f);
    // The expected frequencies form a geometric series. 15000 / 58.59375 = 256, so each of the
    // three steps multiplies by the cube root of 256 ≈ 6.35; for example, 58.59 × 6.35 ≈ 371.7.
    const double expected[] = { 58.59375, 371.7, 2359.0, 15000.0 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(c[2 * i], c[2 * i + 1]) << "pair " << i << " shares its frequency";
        // This inverts a coefficient of the form 2·sin(π·f / rate) to recover the frequency in Hz.
        const double f = std::asin(c[2 * i] / 2.0) * 44100.0 / 3.14159265358979;
        // The recovered frequency is compared as a log2 ratio, so the tolerance is 0.01 octave at
        // every height.
        EXPECT_NEAR(std::log2(f / expected[i]), 0.0, 0.01) << "filter " << i;
        // The four positions are expected at 0, 1/3, 2/3 and 1.
        EXPECT_NEAR(FloatPointeurToPos(c[2 * i], 44100.0f), (float) i / 3.0f, 0.003f) << "filter " << i;
    }
    // 2·sin(π·15000 / 44100) = 2·sin(1.0686) ≈ 2 × 0.8765 ≈ 1.753.
    EXPECT_NEAR(c[6], 1.753f, 0.001f);

    // A mono input gets twice as many distinct frequencies, interleaved from Low.
    float mono[8] = {};
    // In mono, the eight slots must rise strictly, with no shared pair.
    FloatToFreq(0.0f, 1.0f, 0.5f, mono, 4.0f, false, 44100.0f);
    for (int i = 1; i < 8; ++i)
        EXPECT_GT(mono[i], mono[i - 1]) << i;

    // Above 1.8 the coefficient is held at 1.8.
    float high[4] = {};
    // At a 30000 Hz rate, 15000 Hz is half the rate, where 2·sin(π/2) would reach 2.
    FloatToFreq(1.0f, 1.0f, 0.5f, high, 2.0f, true, 30000.0f);
    EXPECT_EQ(high[0], 1.8f);
}
