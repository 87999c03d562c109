/*
 * Tests the Vantrel parameter text functions: showing a 0–1 value as text, parsing typed text back
 * to a value, stepping a shown number up or down, and turning values into signal-path quantities.
 * Three helpers wrap the C-style callbacks in 32-character buffers, so each table of cases can
 * drive every family through one function-pointer type. Every parse case also checks that the
 * returned value equals the one written through the out pointer.
 */
#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace
{
std::string textOf(void (*display)(float, char*), float v)
{
    // Zeroed so the text ends inside the buffer; the std::string copy stops at the first NUL.
    char text[32] = {};
    display(v, text);
    return text;
}

float valueOf(float (*parse)(char*, float*), const char* typed)
{
    char text[32] = {};
    // Copies at most 31 characters, so the last zero byte always terminates the text.
    std::strncpy(text, typed, sizeof(text) - 1);
    // Preset to -1 so the equality check below fails if a parser returns a value without writing
    // the same one through the pointer.
    float stored = -1.0f;
    const float returned = parse(text, &stored);
    EXPECT_EQ(returned, stored) << typed;
    return returned;
}

std::string stepped(void (*step)(char*, bool), const char* typed, bool flag)
{
    char text[32] = {};
    std::strncpy(text, typed, sizeof(text) - 1);
    // The step edits the text in place; what the flag chooses depends on the family.
    step(text, flag);
    return text;
}

// Used as the typed text of the lowest gain, next to the spelling "-INF".
const std::string minusInfinity = "-\xE2\x88\x9E";
} // namespace

TEST(VantrelValues, DisplayTextsOfEachFamily)
{
    struct Case
    {
        void (*display)(float, char*);
        float value;
        const char* text;
    };
    // Gain is linear in dB from -96 to +12 over 0 to 1: 8/9 gives -96 + 108 × 8/9 = 0 dB. Position
    // maps 0 to 1 onto -1.00 to 1.00, and phase maps it onto -180 to 180 degrees.
    const Case cases[] = {
        { FloatToPosVantrelStr, 0.0f, "-1.00" },     { FloatToPosVantrelStr, 1.0f, " 1.00" },
        { FloatToPosVantrelStr, 0.5f, " 0.00" },     { FloatToPhaseVantrelStr, 0.0f, "-180 d" },
        { FloatToPhaseVantrelStr, 0.5f, "  0 d" },   { FloatToPhaseVantrelStr, 1.0f, "180 d" },
        { FloatToVarVantrelStr, 1.0f, "  100 %" },   { FloatToVarVantrelStr, 0.1f, "   10 %" },
        { FloatToHzVantrelStr, 0.0f, "-100.00 Hz" }, { FloatToHzVantrelStr, 0.5f, "  0.00 Hz" },
        { FloatToHzVantrelStr, 0.75f, " 11.92 Hz" }, { FloatToHzVantrelStr, 1.0f, "100.00 Hz" },
        { FloatToSpeedVantrelStr, 1.0f, "10.0 s" },  { FloatToSpeedVantrelStr, 0.0f, " 0.0 s" },
        { FloatToGainVantrelStr, 0.0f, "-96 dB" },   { FloatToGainVantrelStr, 1.0f, "  12 dB" },
        { FloatToGainVantrelStr, 8.0f / 9.0f, "   0 dB" },
        // Out-of-range and non-finite values show the nearer end (NaN the low one).
        { FloatToPosVantrelStr, 7.0f, " 1.00" },     { FloatToHzVantrelStr, NAN, "-100.00 Hz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.display, c.value), c.text) << c.value;
}

TEST(VantrelValues, ParsedTextsAndWhichFamiliesClamp)
{
    struct Case
    {
        float (*parse)(char*, float*);
        const char* text;
        float value;
    };
    // Position parses as (x + 1) / 2, so "2" gives 1.5. Phase parses as (deg + 180) / 360, so "90"
    // gives 0.75. Speed parses as seconds / 10, so "2.5" gives 0.25. Hz is not linear: "1" lands
    // just above the middle.
    const Case cases[] = {
        { PosVantrelStrToFloat, "2", 1.5f },           // not clamped
        { PosVantrelStrToFloat, "-1", 0.0f },          { PhaseVantrelStrToFloat, "90", 0.75f },
        { PhaseVantrelStrToFloat, "360", 1.5f },       // not clamped
        { VarVantrelStrToFloat, "150", 1.5f },         // not clamped
        { HzVantrelStrToFloat, "100", 1.0f },          { HzVantrelStrToFloat, "-100", 0.0f },
        { HzVantrelStrToFloat, "0", 0.5f },            { HzVantrelStrToFloat, "1", 0.5536462f },
        { SpeedVantrelStrToFloat, "12", 1.0f },        // clamped
        { SpeedVantrelStrToFloat, "2.5", 0.25f },      { GainVantrelStrToFloat, "12 dB", 1.0f },
        { GainVantrelStrToFloat, "-200", 0.0f },       // clamped
        { GainVantrelStrToFloat, "0", 8.0f / 9.0f },
        // Without a number: the number 0, finite and within the family's range.
        { PosVantrelStrToFloat, "abc", 0.5f },         { HzVantrelStrToFloat, "", 0.5f },
        { SpeedVantrelStrToFloat, "x", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(valueOf(c.parse, c.text), c.value, 2e-6f) << c.text;

    // Both spellings of minus infinity give 0, the -96 dB end. Text with no number gives an empty
    // optional here.
    EXPECT_EQ(valueOf(GainVantrelStrToFloat, minusInfinity.c_str()), 0.0f);
    EXPECT_EQ(valueOf(GainVantrelStrToFloat, "-INF"), 0.0f);
    EXPECT_EQ(gainVantrelFromText(minusInfinity.c_str()), 0.0f);
    EXPECT_FALSE(gainVantrelFromText("loud").has_value());
}

TEST(VantrelValues, StepsMoveTheShownNumberWithinTheRange)
{
    struct Case
    {
        void (*step)(char*, bool);
        const char* text;
        bool flag;
        std::string result;
    };
    const Case cases[] = {
        { IncPosVantrel, "0.99", false, " 1.00" },      { IncPosVantrel, "0.10", true, " 0.15" },
        { DecPosVantrel, "-0.99", true, "-1.00" },      { IncPhaseVantrel, "175", false, "180" },
        { IncPhaseVantrel, "175", true, "176" },        { DecPhaseVantrel, "-175", false, "-180" },
        { IncVarVantrel, "95", true, "  100 %" },       { DecVarVantrel, "5", false, "    4 %" },
        // Hz steps are linear in the shown frequency, across zero too; the flag is the smaller step.
        { DecHzVantrel, "0.05", false, " -0.05 Hz" },  { IncHzVantrel, "-0.05", true, " -0.04 Hz" },
        { IncHzVantrel, "99.95", false, "100.00 Hz" },
        // Speed writes a per-cent sign back, as it always did.
        { IncSpeedVantrel, "9.5 s", true, "10.0 %" },   { DecSpeedVantrel, "0.05", false, " 0.0 %" },
        { IncGainVantrel, minusInfinity.c_str(), true, " -90 dB" },
        { DecGainVantrel, "-95 dB", false, "-96 dB" },  { IncGainVantrel, "10 dB", true, "  12 dB" },
        { DecGainVantrel, minusInfinity.c_str(), false, "-96 dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepped(c.step, c.text, c.flag), c.result) << c.text << (c.flag ? " with flag" : "");
}

TEST(VantrelValues, SignalPathConversions)
{
    float rate = 0.0f;
    FloatToHzVantrelDSP(1.0f, &rate, 44100.0f);
    // At value 1, 100 Hz becomes a per-sample increment of 2 × 100 / 44100. At 0.5 the increment
    // is exactly zero.
    EXPECT_NEAR(rate, 2.0f * 100.0f / 44100.0f, 1e-7f);
    FloatToHzVantrelDSP(0.0f, &rate, 44100.0f);
    EXPECT_NEAR(rate, -2.0f * 100.0f / 44100.0f, 1e-7f);
    FloatToHzVantrelDSP(0.5f, &rate, 44100.0f);
    EXPECT_EQ(rate, 0.0f);

    float c = 0.0f;
    // The coefficient is 1 / (time × rate), with time running from 1 ms at 0 to 3 s at 1. At 500
    // Hz, 1 ms is half a sample, so the result is held at 1.
    FloatToSpeedVantrelDSP(0.0f, &c, 44100.0f);
    EXPECT_NEAR(c, 1.0f / 44.1f, 1e-6f); // 1 ms
    FloatToSpeedVantrelDSP(1.0f, &c, 44100.0f);
    EXPECT_NEAR(c, 1.0f / (3.0f * 44100.0f), 1e-9f); // 3 s
    FloatToSpeedVantrelDSP(0.0f, &c, 500.0f);
    EXPECT_EQ(c, 1.0f); // never beyond one step

    float g = 0.0f;
    // The gain is 10^((108v - 96) / 20). At v = 0 this is 10^-4.8 ≈ 1.585e-5, and at v = 1 it is
    // 10^0.6 ≈ 3.981.
    FloatToGainVantrelDSP(0.0f, &g);
    EXPECT_NEAR(g, 1.585e-5f, 1e-8f);
    FloatToGainVantrelDSP(8.0f / 9.0f, &g);
    EXPECT_NEAR(g, 1.0f, 1e-6f);
    FloatToGainVantrelDSP(1.0f, &g);
    EXPECT_NEAR(g, 3.981f, 1e-3f);
}
