// The unity gain (-96..0 dB) and FloatToLinear: display texts, parsers, steps and the linear
// factors. Expected values come from the laws (Gain 96 x - 96 dB, linear 10^(4.8x - 4.8)).

#include "MyValueFunctions.h"
#include "UnityGainValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace
{
// Formats into a zeroed 64-byte buffer, so the result ends at the terminator the formatter writes.
std::string unityGainShown(float x)
{
    char text[64] = {};
    FloatToUnityGainStr(x, text);
    return text;
}

// Copies the text because the parser takes a writable buffer. Presetting stored to -123, outside
// 0..1, lets the equality check catch a parser that returns a value without storing it.
float unityGainParsed(const char* text)
{
    char copy[64] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    float stored = -123.0f;
    const float returned = UnityGainStrToFloat(copy, &stored);
    EXPECT_EQ(returned, stored) << text;
    return returned;
}

std::string unityGainStepped(void (*f)(char*, bool), const char* text, bool coarse)
{
    char copy[64] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    f(copy, coarse);
    return copy;
}
} // namespace

TEST(UnityGainValues, DisplayTextsFollowTheLaw)
{
    // Exact 0 prints the floor text "-96 dB" without the leading space that every other value,
    // even 1e-7, gets.
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "-96 dB" }, { 1.0f, "   0 dB" }, { 1e-7f, " -96 dB" }, { 0.5f, " -48 dB" },
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(unityGainShown(x), text) << x;
}

TEST(UnityGainValues, ParsersClampToTheRange)
{
    // A bare number is read as dB: (-90 + 96) / 96 = 0.0625. "6 dB" and "-200 dB" clamp to 1 and
    // 0.
    const std::pair<const char*, float> cases[] = {
        { "-96 dB", 0.0f }, { "-48 dB", 0.5f }, { "-90", 0.0625f }, { "6 dB", 1.0f }, { "-200 dB", 0.0f },
    };
    for (const auto& [text, value] : cases)
        EXPECT_NEAR(unityGainParsed(text), value, 1e-5f) << text;
}

TEST(UnityGainValues, EveryDisplayTextParsesBackToItsOwnText)
{
    // 65 evenly spaced values from 0 to 1, in steps of 1/64.
    for (int i = 0; i <= 64; ++i)
    {
        const float x = (float) i / 64.0f;
        const auto text = unityGainShown(x);
        EXPECT_EQ(unityGainShown(unityGainParsed(text.c_str())), text) << x;
    }
}

TEST(UnityGainValues, StepsStopAtTheirLimitsAndWriteTheirOwnFormats)
{
    struct Case
    {
        void (*f)(char*, bool);
        const char* text;
        bool coarse;
        const char* result;
    };
    // Fine steps are 1 dB and coarse steps end at the limit: from -90 dB a coarse step lands
    // exactly on -96 dB and prints the floor text.
    const Case cases[] = {
        { IncUnityGain, "-96 dB", false, " -95 dB" },
        { DecUnityGain, " -95 dB", true, "-96 dB" },
        { DecUnityGain, "-96 dB", false, "-96 dB" },
        { IncUnityGain, "  -3 dB", true, "   0 dB" },
        { DecUnityGain, " -90 dB", true, "-96 dB" }, // exactly the floor: the floor text
    };
    for (const auto& c : cases)
        EXPECT_EQ(unityGainStepped(c.f, c.text, c.coarse), c.result) << c.text;
}

TEST(UnityGainValues, LinearFactorsFollowTheirLaws)
{
    EXPECT_FLOAT_EQ(FloatToUnityGain(1.0f, nullptr), 1.0f);
    // 10^(-4.8) ≈ 1.585e-5.
    EXPECT_NEAR(FloatToUnityGain(0.0f, nullptr), 1.585e-5f, 1e-8f);
    // FloatToLinear gives 1e-15 rather than 0 at x = 0, and gives 0.25 back for 0.25.
    EXPECT_FLOAT_EQ(FloatToLinear(0.0f, nullptr), 1e-15f);
    EXPECT_FLOAT_EQ(FloatToLinear(0.25f, nullptr), 0.25f);
}
