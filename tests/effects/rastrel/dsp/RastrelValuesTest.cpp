// The Rastrel value families: display texts, parsers (clamped and not), steps and the quantities
// the comb filters use. Expected values come from the laws (Hz 49.586 e^6x - 4.586, Res
// 19.409 ln(1 + 171.83 x), factors 2x, 0.8 + 0.4x, 1.2x).

#include "RastrelValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
using Display = void (*)(float, char*);
using Parse = float (*)(char*, float*);
using Step = void (*)(char*, bool);

// The display function writes into a zeroed 64-byte buffer, and the text up to its first null is
// returned.
std::string shown(Display f, float x)
{
    char text[64] = {};
    f(x, text);
    return text;
}

float parsed(Parse f, const char* text)
{
    // The parsers take a writable char*, so the literal is copied into a buffer that is always
    // null-terminated.
    char copy[64] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    // Seeding stored with −123 lets the equality check below prove that the parser writes the
    // value it returns.
    float stored = -123.0f;
    const float returned = f(copy, &stored);
    EXPECT_EQ(returned, stored) << text;
    return returned;
}

std::string stepped(Step f, const char* text, bool coarse)
{
    char copy[64] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    // The step function rewrites the text in place, and the result is the new buffer contents.
    f(copy, coarse);
    return copy;
}

float hzLaw(double x)
{
    // The ends work out as 49.586 − 4.586 = 45 at x = 0, and 49.586 × e^6 − 4.586 ≈ 20000 at x =
    // 1.
    return (float) (49.586412112333704 * std::exp(6.0 * x) - 4.586412112333704);
}
} // namespace

TEST(RastrelValues, DisplayTextsFollowEachLaw)
{
    struct Case
    {
        Display f;
        float x;
        const char* text;
    };
    // For example, x = 0.5 gives 49.586 × e^3 − 4.586 ≈ 991.4, shown as "  991 Hz". Res at 0.5
    // gives 19.409 × ln(86.9) ≈ 86.7.
    const Case cases[] = {
        { FloatToHzVrekStr, 0.0f, "   45 Hz" },      { FloatToHzVrekStr, 1.0f, "20000 Hz" },
        { FloatToHzVrekStr, 0.5f, "  991 Hz" },      { FloatToResVrekStr, 1.0f, "100.0 %" },
        { FloatToResVrekStr, 0.5f, " 86.7 %" },      { FloatToFiltreVrekStr, 0.95f, "19000 Hz" },
        { FloatToMFVrekStr, 0.25f, "0.50" },         { FloatToMRVrekStr, 0.5f, "1.00" },
        { FloatToMCVrekStr, 1.0f, "1.20" },          { FloatToMCVrekStr, 0.8333333f, "1.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.f, c.x), c.text) << c.x;
}

TEST(RastrelValues, ParsersClampWhereTheLawSaysAndOnlyThere)
{
    struct Case
    {
        Parse f;
        const char* text;
        float value;
    };
    // Inverting the laws gives the master values: "3" / 2 = 1.5, (0.6 − 0.8) / 0.4 = −0.5, (1.30 −
    // 0.8) / 0.4 = 1.25 and 2.4 / 1.2 = 2.0.
    const Case cases[] = {
        // clamped families
        { HzVrekStrToFloat, "45 Hz", 0.0f },
        { HzVrekStrToFloat, "20000 Hz", 1.0f },
        { HzVrekStrToFloat, "10 Hz", 0.0f },
        { HzVrekStrToFloat, "30000", 1.0f },
        { HzVrekStrToFloat, "-4.6", 0.0f }, // below the pole of the logarithm
        { HzVrekStrToFloat, "-1000", 0.0f },
        { ResVrekStrToFloat, "100 %", 1.0f },
        { ResVrekStrToFloat, "250", 1.0f },
        { ResVrekStrToFloat, "-5", 0.0f },
        { FiltreVrekStrToFloat, "10000 Hz", 0.5f },
        { FiltreVrekStrToFloat, "40000", 1.0f },
        // master factors: not clamped
        { MFVrekStrToFloat, "1.00", 0.5f },
        { MFVrekStrToFloat, "3", 1.5f },
        { MRVrekStrToFloat, "1.30", 1.25f },
        { MRVrekStrToFloat, "0.6", -0.5f },
        { MCVrekStrToFloat, "2.4", 2.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(parsed(c.f, c.text), c.value, 1e-5f) << c.text;
}

TEST(RastrelValues, EveryDisplayTextParsesBackToItsOwnText)
{
    struct Family
    {
        Display show;
        Parse parse;
    };
    const Family families[] = {
        { FloatToHzVrekStr, HzVrekStrToFloat },     { FloatToResVrekStr, ResVrekStrToFloat },
        { FloatToFiltreVrekStr, FiltreVrekStrToFloat },
        { FloatToMFVrekStr, MFVrekStrToFloat },     { FloatToMRVrekStr, MRVrekStrToFloat },
        { FloatToMCVrekStr, MCVrekStrToFloat },
    };
    for (const auto& f : families)
        for (int i = 0; i <= 64; ++i)
        {
            // The 65 points run from 0 to 1 in steps of 1/64. Each text must survive one parse and
            // redisplay unchanged.
            const float x = (float) i / 64.0f;
            const auto text = shown(f.show, x);
            EXPECT_EQ(shown(f.show, parsed(f.parse, text.c_str())), text) << x;
        }
}

TEST(RastrelValues, StepsStopAtTheirLimitsAndWriteTheirOwnFormats)
{
    struct Case
    {
        Step f;
        const char* text;
        bool coarse;
        const char* result;
    };
    // Results are written in %f form, and stepping past a limit stops at it. For example, 19950
    // plus a coarse step gives 20000.
    const Case cases[] = {
        { DecHzVrek, "   45 Hz", false, "45.000000" },
        { IncHzVrek, "19950 Hz", true, "20000.000000" },
        { IncFiltreVrek, "19800 Hz", true, "20000.000000" },
        { DecFiltreVrek, "  300 Hz", true, "0.000000" },
        { IncResVrek, " 99.95 %", false, "100.000000" },
        { DecMRVrek, "0.81", false, "0.800000" },
        { IncMRVrek, "1.19", false, "1.200000" },
        { IncMCVrek, "1.15", true, "1.200000" },
        { DecMFVrek, "0.10", true, "0.000000" },
        // a text without a number steps from the family's lowest number
        { IncHzVrek, "Hz", false, "46.000000" },
        { DecMRVrek, "", true, "0.800000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepped(c.f, c.text, c.coarse), c.result) << c.text;
}

TEST(RastrelValues, CombQuantitiesFollowTheirLaws)
{
    // delay = rate / (Hz * 2m), at least 1
    EXPECT_FLOAT_EQ(FloatToVrekDelay(0.0f, nullptr, 0.5f, 44100.0f), 980.0f);
    // x = 1 gives about 20000 Hz, so 44100 / 20000 = 2.205 samples.
    EXPECT_NEAR(FloatToVrekDelay(1.0f, nullptr, 0.5f, 44100.0f), 2.205f, 1e-4f);
    EXPECT_FLOAT_EQ(FloatToVrekDelay(0.0f, nullptr, 1.0f, 44100.0f), 490.0f);
    EXPECT_NEAR(FloatToVrekDelay(0.5f, nullptr, 0.5f, 48000.0f), 48000.0f / hzLaw(0.5), 1e-3f);
    // 22050 / (20000 × 2) = 0.55, below the one-sample floor.
    EXPECT_EQ(FloatToVrekDelay(1.0f, nullptr, 1.0f, 22050.0f), 1.0f); // 0.55 samples, raised to 1
    // Master Frequency 0 makes the divisor zero, so the delay is infinite and not clamped.
    EXPECT_TRUE(std::isinf(FloatToVrekDelay(0.3f, nullptr, 0.0f, 44100.0f)));

    EXPECT_FLOAT_EQ(FloatToVrekFeedback(1.0f, nullptr, 1.0f), 1.0f);
    EXPECT_NEAR(FloatToVrekFeedback(0.5f, nullptr, 0.5f), 0.19408815483615705 * std::log(1.0 + 171.8281828459045 * 0.5),
                1e-6); // the Res text / 100
    EXPECT_FLOAT_EQ(FloatToVrekFeedback(0.0f, nullptr, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(FloatToVrekFiltre(1.0f, nullptr, 1.0f), 0.999f);
    EXPECT_FLOAT_EQ(FloatToVrekFiltre(0.5f, nullptr, 0.5f), 0.3f);

    float stored = 0.0f;
    // With a pointer given, the function returns the same value it stores through it.
    EXPECT_EQ(FloatToVrekFiltre(0.2f, &stored, 0.5f), stored);
}
