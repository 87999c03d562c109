/*
 * Checks the value helpers declared in MyValueFunctions.h against hand-worked numbers: clipping
 * and range conversion, popup indices, the process-wide sample rate and buffer size, point-decimal
 * printing and scanning, the random generator, five value families and the packed agitation
 * selector. Each family is a pair of text functions plus step and processing-unit functions,
 * reached through the textOf, valueOf and stepped wrappers, which copy into kMaxValueText buffers
 * because the library writes into mutable char arrays. The comma-locale fixture switches
 * LC_NUMERIC for its whole suite and restores it afterwards, so only its three tests run under a
 * decimal comma.
 */
#include "MyValueFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

using ToText = void (*)(float, char*);
using FromText = float (*)(char*, float*);
using Step = void (*)(char*, bool);

std::string textOf(ToText f, float x)
{
    // Left uninitialised: the result is only valid if f writes a terminated string into all of its
    // output.
    char text[kMaxValueText];
    f(x, text);
    return text;
}

float valueOf(FromText f, const std::string& s)
{
    // snprintf cuts any text longer than kMaxValueText - 1 characters, so an overlong input still
    // reaches the parser terminated.
    char text[kMaxValueText];
    std::snprintf(text, sizeof(text), "%s", s.c_str());
    // Preset to -1, which no clamped result can equal, so the check below also catches a parser
    // that returns a value without storing it.
    float stored = -1.0f;
    const float returned = f(text, &stored);
    EXPECT_EQ(returned, stored) << "for text '" << s << "'";
    return returned;
}

std::string stepped(Step f, const std::string& s, bool big)
{
    char text[kMaxValueText];
    std::snprintf(text, sizeof(text), "%s", s.c_str());
    f(text, big);
    return text;
}

// Lets the round-trip and unreadable-text tests loop over every family with one body.
struct Family
{
    const char* name;
    ToText toText;
    FromText fromText;
    float textResolution; // largest x error after a text round trip, from the format's last digit
};

// Resolution: half a unit of the last printed digit divided by the slope of the text at x = 0,
// where it is steepest (s = K e^(r x) - K gives ds/dx = r K there).
const Family families[] = {
    { "InterSpeed", FloatToInterSpeedStr, InterSpeedStrToFloat, 0.05f / (2.0f * 9.391058f) },
    { "AgitationSpeed", FloatToAgitationSpeedStr, AgitationSpeedStrToFloat, 0.005f / (6.0f * 0.1490947f) },
    { "AgitationAmpl", FloatToAgitationAmplStr, AgitationAmplStrToFloat, 0.05f / (4.0f * 1.8657361f) },
    { "PerCent", FloatToPerCentStr, PerCentStrToFloat, 0.5f / 100.0f },
    { "Gain24", FloatToGain24Str, Gain24StrToFloat, 0.5f / 120.0f },
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Numeric helpers

TEST(NumericHelpers, ClipLimitsToTheRangeAndSendsNaNToTheLowBound)
{
    struct Case
    {
        float lo, hi, x, expected;
    };
    // NaN goes to lo, whichever range is given: { -1, 1, NaN } expects -1, not 0.
    const Case cases[] = {
        { 0.0f, 1.0f, 1.5f, 1.0f },   { 0.0f, 1.0f, -0.2f, 0.0f }, { 0.0f, 1.0f, 0.3f, 0.3f },
        { 0.0f, 1.0f, notANumber, 0.0f },    { 0.0f, 1.0f, infinity, 1.0f },   { 0.0f, 1.0f, -infinity, 0.0f },
        { -1.0f, 1.0f, notANumber, -1.0f },  { -96.0f, 24.0f, 30.0f, 24.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clip(c.lo, c.hi, c.x), c.expected) << "Clip(" << c.lo << ", " << c.hi << ", " << c.x << ")";
}

TEST(NumericHelpers, ConvertRangeAndConvertToFloatAreInverseAndHonourTheSentinels)
{
    // -96 + 0.25 * (24 - (-96)) = -96 + 30 = -66, and ConvertToFloat maps -66 back to 0.25.
    EXPECT_DOUBLE_EQ(ConvertRange(0.25, -96.0, 24.0), -66.0);
    EXPECT_FLOAT_EQ(ConvertToFloat(-66.0, -96.0, 24.0), 0.25f);
    EXPECT_FLOAT_EQ(ConvertToFloat(150.0, 0.0, 100.0), 1.5f); // not clamped
    // Exactly 2147483647 gives 1 and one more gives 0, whatever the range; other numbers go
    // through the plain inverse and may leave 0..1.
    EXPECT_EQ(ConvertToFloat(2147483647.0, 0.0, 100.0), 1.0f);
    EXPECT_EQ(ConvertToFloat(2147483648.0, 0.0, 100.0), 0.0f);
}

TEST(NumericHelpers, FloatToIndexPopupRoundsToTheNearestItemAndNeverLeavesTheTable)
{
    struct Case
    {
        float x;
        int n, expected;
    };
    // The index is x * (n - 1) rounded: 0.124 * 4 = 0.496 gives 0 and 0.126 * 4 = 0.504 gives 1.
    // NaN goes to 0, infinity to the last item, and n = 1 always gives 0.
    const Case cases[] = {
        { 0.5f, 5, 2 }, { 1.0f, 5, 4 }, { 0.0f, 5, 0 }, { 0.124f, 5, 0 }, { 0.126f, 5, 1 },
        { notANumber, 5, 0 },  { infinity, 5, 4 },  { 2.0f, 5, 4 }, { -1.0f, 5, 0 }, { 1.0f, 1, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToIndexPopup(c.x, c.n), c.expected) << "x " << c.x << " n " << c.n;
}

TEST(NumericHelpers, SampleRateAndBufferSizeAreProcessWide)
{
    SetUtilSampleRate(48000);
    SetBufferSize(131072);
    float seenRate = 0.0f;
    std::int64_t seenSize = 0;
    // The join orders the writes above before the reads in the thread, so this checks that the
    // values live in shared globals, not per-thread copies.
    std::thread([&] {
        seenRate = fSampleRate;
        seenSize = BufferSize;
    }).join();
    EXPECT_EQ(seenRate, 48000.0f);
    EXPECT_EQ(seenSize, 131072);
    // Puts back 44100 and 0 so later tests in the same process do not inherit 48000 and 131072.
    SetUtilSampleRate(44100);
    SetBufferSize(0);
}

TEST(NumericHelpers, MySprintfReplacesTheFirstCommaAndNeverWritesMoreThanTheLimit)
{
    char text[kMaxValueText];
    mySprintf(text, "%9.4f", 0.5f);
    EXPECT_STREQ(text, "   0.5000");
    // "%3.0f,%%," first prints "  7,%,"; only the first comma becomes a point.
    mySprintf(text, "%3.0f,%%,", 7.0f);
    EXPECT_STREQ(text, "  7.%,");

    // %200f would produce over 200 characters; the output is cut to kMaxValueText - 1 of them plus
    // the terminator.
    mySprintf(text, "%200f", 1.0f);
    EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(kMaxValueText - 1));
}

TEST(NumericHelpers, MySscanfReadsOneNumberAndCountsIt)
{
    float v = -1.0f;
    // Leading blanks are skipped and the trailing " s" is ignored; the return value counts the
    // numbers stored.
    EXPECT_EQ(mySscanf("  12.25 s", "%f", &v), 1);
    EXPECT_EQ(v, 12.25f);
    v = -1.0f;
    // A text starting with a non-number stores nothing, so v keeps -1; an empty text also returns
    // 0.
    EXPECT_EQ(mySscanf("s 12", "%f", &v), 0);
    EXPECT_EQ(v, -1.0f);
    EXPECT_EQ(mySscanf("", "%f", &v), 0);
}

// ---------------------------------------------------------------------------------------------
// Random numbers

TEST(RandomNumbers, RandStaysInItsHalfOpenRangesAndCoversThem)
{
    SetRandSeed(1234);
    float lowest = 1.0f, highest = 0.0f, lowestC = 1.0f, highestC = -1.0f;
    double sum = 0.0;
    constexpr int draws = 200000;
    for (int i = 0; i < draws; ++i)
    {
        const float r = Rand();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        sum += r;

        const float c = RandC();
        ASSERT_GE(c, -0.5f);
        ASSERT_LT(c, 0.5f);
        lowestC = std::min(lowestC, c);
        highestC = std::max(highestC, c);
    }
    // With 200000 draws, both ends of each range should be approached within 0.001.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_LT(lowestC, -0.499f);
    EXPECT_GT(highestC, 0.499f);
    // Mean of a uniform variable: 0.5, standard error 1 / sqrt(12 * draws) ~ 0.00065.
    EXPECT_NEAR(sum / draws, 0.5, 0.004);
}

TEST(RandomNumbers, ASeedGivesARepeatableSequence)
{
    SetRandSeed(42);
    std::vector<float> first;
    for (int i = 0; i < 16; ++i)
        first.push_back(Rand());
    SetRandSeed(42);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Rand(), first[static_cast<std::size_t>(i)]);

    // Instances with the same seed give equal sequences, while seeds 7 and 8 must differ in at
    // least one of 16 draws.
    MyRandom a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 16; ++i)
    {
        const float va = a.next();
        EXPECT_EQ(va, b.next());
        differs = differs || va != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomNumbers, ThreadsDoNotRepeatEachOthersSequence)
{
    auto drawEight = [] {
        std::vector<float> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(Rand());
        return v;
    };
    std::vector<float> a, b;
    std::thread ta([&] { a = drawEight(); });
    std::thread tb([&] { b = drawEight(); });
    ta.join();
    tb.join();
    // Two new threads must not draw the same first eight numbers.
    EXPECT_NE(a, b);
}

// ---------------------------------------------------------------------------------------------
// Value families

TEST(ValueFamilies, TextsAtZeroHalfAndOne)
{
    // Exponential kinds: value = top (e^(r x) - 1) / (e^r - 1), so x = 0.5 gives top / (e^(r/2) + 1):
    // 60 / (e + 1) = 16.14 s, 60 / (e^3 + 1) = 2.846 s, 100 / (e^2 + 1) = 11.92 %.
    struct Case
    {
        ToText f;
        float x;
        const char* expected;
    };
    const Case cases[] = {
        { FloatToInterSpeedStr, 0.0f, "0.0 s" },       { FloatToInterSpeedStr, 0.5f, "16.1 s" },
        { FloatToInterSpeedStr, 1.0f, "60.0 s" },      { FloatToAgitationSpeedStr, 0.0f, "0.00 s" },
        { FloatToAgitationSpeedStr, 0.5f, "2.85 s" },  { FloatToAgitationSpeedStr, 1.0f, "60.00 s" },
        { FloatToAgitationAmplStr, 0.0f, "0.0 %" },    { FloatToAgitationAmplStr, 0.5f, "11.9 %" },
        { FloatToAgitationAmplStr, 1.0f, "100.0 %" },  { FloatToPerCentStr, 0.0f, "  0 %" },
        { FloatToPerCentStr, 0.5f, " 50 %" },          { FloatToPerCentStr, 1.0f, "100 %" },
        { FloatToGain24Str, 0.0f, "-96 dB" },          { FloatToGain24Str, 0.5f, " -36 dB" },
        { FloatToGain24Str, 0.8f, "   0 dB" },         { FloatToGain24Str, 1.0f, "  24 dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.f, c.x), c.expected) << "x = " << c.x;
}

TEST(ValueFamilies, TextsReadBackToTheirValueWithinTheTextsResolution)
{
    for (const auto& family : families)
        for (int i = 0; i <= 40; ++i)
        {
            const float x = static_cast<float>(i) / 40.0f;
            const float back = valueOf(family.fromText, textOf(family.toText, x));
            // A little slack for values that fall exactly halfway between two printed numbers.
            EXPECT_NEAR(back, x, family.textResolution + 1e-5f) << family.name << " x = " << x;
        }
}

TEST(ValueFamilies, TypedTextsGiveTheExpectedValues)
{
    struct Case
    {
        FromText f;
        const char* text;
        float expected;
    };
    // Typed numbers beyond an end clamp: "100 s" gives 1, "-96.4" gives 0. For Gain24, -9 dB gives
    // (-9 + 96) / 120 = 0.725.
    const Case cases[] = {
        { InterSpeedStrToFloat, "60.0 s", 1.0f },   { InterSpeedStrToFloat, "0 s", 0.0f },
        { InterSpeedStrToFloat, "100 s", 1.0f },    { InterSpeedStrToFloat, "  16.1365 s", 0.5f },
        { AgitationSpeedStrToFloat, "60", 1.0f },   { AgitationSpeedStrToFloat, "2.8455524", 0.5f },
        { AgitationAmplStrToFloat, "100.0 %", 1.0f }, { AgitationAmplStrToFloat, "11.920293 %", 0.5f },
        { PerCentStrToFloat, "50 %", 0.5f },        { PerCentStrToFloat, "120", 1.0f },
        { PerCentStrToFloat, "-5 %", 0.0f },        { Gain24StrToFloat, "0", 0.8f },
        { Gain24StrToFloat, "-9 dB", 0.725f },      { Gain24StrToFloat, "-96 dB", 0.0f },
        { Gain24StrToFloat, "-96.4", 0.0f },        { Gain24StrToFloat, "30", 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(valueOf(c.f, c.text), c.expected, 2e-6f) << "text '" << c.text << "'";
}

TEST(ValueFamilies, UnreadableOrNonFiniteTextsStillGiveAValueInZeroToOne)
{
    struct Case
    {
        const char* text;
        float expected; // for every family
    };
    // Every family maps an unreadable text or NaN to 0, plus or minus infinity to 1 or 0, and huge
    // numbers to the nearer end.
    const Case cases[] = {
        { "", 0.0f },      { "abc", 0.0f },    { "nan", 0.0f },     { "-nan s", 0.0f },
        { "inf", 1.0f },   { "-inf", 0.0f },   { "1e30", 1.0f },    { "-1e30", 0.0f },
    };
    for (const auto& family : families)
        for (const auto& c : cases)
            EXPECT_EQ(valueOf(family.fromText, c.text), c.expected) << family.name << " '" << c.text << "'";

    // Numbers at or below -K have no logarithm: the value is 0, never NaN.
    EXPECT_EQ(valueOf(InterSpeedStrToFloat, "-9.391058"), 0.0f);
    // For AgitationAmpl, K = 100 / (e^2 - 1) ≈ 15.65, so -50 lies below -K.
    EXPECT_EQ(valueOf(AgitationAmplStrToFloat, "-50 %"), 0.0f);
}

TEST(ValueFamilies, NonFiniteOrOutOfRangeValuesAreTreatedAsTheNearestEnd)
{
    for (const auto& family : families)
    {
        // Each family clamps before formatting: NaN, minus infinity and -3 print like 0, while
        // infinity and 7 print like 1.
        EXPECT_EQ(textOf(family.toText, notANumber), textOf(family.toText, 0.0f)) << family.name;
        EXPECT_EQ(textOf(family.toText, -infinity), textOf(family.toText, 0.0f)) << family.name;
        EXPECT_EQ(textOf(family.toText, -3.0f), textOf(family.toText, 0.0f)) << family.name;
        EXPECT_EQ(textOf(family.toText, infinity), textOf(family.toText, 1.0f)) << family.name;
        EXPECT_EQ(textOf(family.toText, 7.0f), textOf(family.toText, 1.0f)) << family.name;
    }

    EXPECT_EQ(FloatToAgitationAmpl(notANumber, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(FloatToAgitationAmpl(infinity, nullptr), 1.0f);
    EXPECT_EQ(FloatToGain24(notANumber, nullptr), FloatToGain24(0.0f, nullptr));
    EXPECT_EQ(FloatToGain24(2.0f, nullptr), FloatToGain24(1.0f, nullptr));
    float increment = 0.0f;
    // Infinity yields the same per-tick increment as x = 1.
    FloatToAgitationSpeed(infinity, &increment);
    EXPECT_FLOAT_EQ(increment, 1.0f / 3600.0f);
}

TEST(ValueFamilies, StepsMoveByTheirSizeAndStopAtTheEndTheyMoveTowards)
{
    struct Case
    {
        Step f;
        const char* text;
        bool big;
        const char* expected;
    };
    // Steps are read from the printed units: InterSpeed 0.1 s or 1 s, AgitationSpeed 0.1 s or 1 s,
    // AgitationAmpl 0.1 % or 1 %, PerCent 1 % or 5 %. Only the end being moved towards clamps, so
    // "70 s" stepped down gives 69.0 s and "-20 %" stepped up gives -15 %.
    const Case cases[] = {
        { IncInterSpeed, "59.5 s", true, "60.0 s" },      { IncInterSpeed, "10.0 s", false, "10.1 s" },
        { DecInterSpeed, "0.5 s", true, "0.0 s" },        { DecInterSpeed, "70 s", true, "69.0 s" },
        { IncAgitationSpeed, "59.95 s", false, "60.00 s" }, { DecAgitationSpeed, "0.05 s", false, "0.00 s" },
        { DecAgitationSpeed, "5.00 s", true, "4.00 s" },  { IncAgitationAmpl, "99.5 %", true, "100.0 %" },
        { IncAgitationAmpl, "12.0 %", false, "12.1 %" },  { DecAgitationAmpl, "0.5 %", true, "0.0 %" },
        { IncPerCent, "98 %", true, "100 %" },            { IncPerCent, " 50 %", false, " 51 %" },
        { DecPerCent, "  3 %", true, "  0 %" },           { IncPerCent, "-20 %", true, "-15 %" },
        // Texts without a finite number step from the nearest end, so the result is in range.
        { IncInterSpeed, "abc", true, "1.0 s" },          { IncInterSpeed, "nan", false, "0.1 s" },
        { DecInterSpeed, "inf s", true, "59.0 s" },       { IncPerCent, "inf", true, "100 %" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepped(c.f, c.text, c.big), c.expected) << "'" << c.text << "' big " << c.big;
}

TEST(ValueFamilies, ProcessingUnits)
{
    float out = 0.0f;

    // A ramp of s seconds advances 1 / (60 s) per 1/60-second tick.
    FloatToInterSpeed(1.0f, &out);
    EXPECT_FLOAT_EQ(out, 1.0f / 3600.0f);
    FloatToInterSpeed(0.5f, &out);
    // At x = 0.5 the ramp lasts 60 / (e + 1) s, so the increment is (e + 1) / 3600.
    EXPECT_NEAR(out, (std::exp(1.0) + 1.0) / 3600.0, 1e-6);
    FloatToInterSpeed(0.0f, &out);
    EXPECT_TRUE(std::isinf(out)); // a 0 s ramp; callers store 1.0 instead

    FloatToAgitationSpeed(1.0f, &out);
    EXPECT_FLOAT_EQ(out, 1.0f / 3600.0f);
    FloatToAgitationSpeed(0.5f, &out);
    EXPECT_NEAR(out, (std::exp(3.0) + 1.0) / 3600.0, 1e-5);

    // The amplitude is returned and also stored through the pointer, and a null pointer is
    // accepted.
    EXPECT_FLOAT_EQ(FloatToAgitationAmpl(1.0f, &out), 1.0f);
    EXPECT_FLOAT_EQ(out, 1.0f);
    EXPECT_EQ(FloatToAgitationAmpl(0.0f, nullptr), 0.0f);
    EXPECT_NEAR(FloatToAgitationAmpl(0.5f, nullptr), 1.0 / (std::exp(2.0) + 1.0), 1e-6);

    // 20 log10 of the gain is 120 x - 96 dB.
    for (const float x : { 0.0f, 0.25f, 0.8f, 1.0f })
    {
        const float gain = FloatToGain24(x, &out);
        EXPECT_EQ(gain, out);
        // x = 0.8 gives 0 dB, a gain of 1; x = 0 gives -96 dB.
        EXPECT_NEAR(20.0 * std::log10(gain), 120.0 * x - 96.0, 1e-4) << "x = " << x;
    }
    EXPECT_NEAR(FloatToGain24(0.8f, nullptr), 1.0f, 1e-6f);
}

// ---------------------------------------------------------------------------------------------
// Agitation selector

TEST(AgitationSelector, EightValuesPackStateAndGroup)
{
    struct Case
    {
        int k;
        bool on;
        int group;
    };
    // v = k / 7: k = 0..3 are off with groups 0..3, and k = 4..7 are on with groups counting back
    // down, so on-group g sits at k = 7 - g.
    const Case cases[] = {
        { 0, false, 0 }, { 1, false, 1 }, { 2, false, 2 }, { 3, false, 3 },
        { 4, true, 3 },  { 5, true, 2 },  { 6, true, 1 },  { 7, true, 0 },
    };
    for (const auto& c : cases)
    {
        const float v = static_cast<float>(c.k) / 7.0f;
        EXPECT_EQ(StateFromAgitationIDValue(v), c.on) << "k " << c.k;
        EXPECT_EQ(AgitationIDFromAgitationIDValue(v), c.group) << "k " << c.k;
        EXPECT_EQ(AgitationIDValueFromStateAndID(c.on, c.group), v) << "k " << c.k;
    }
}

TEST(AgitationSelector, TextsAndOutOfRangeValues)
{
    char text[kMaxValueText];
    // The group is shown one-based: 1.0 is k = 7, group 0, on, so it prints "1".
    FloatToAgitationIDStr(1.0f, text, 4);
    EXPECT_STREQ(text, "1 on");
    // 0.5 is 3.5 sevenths and lands on k = 3, so the text shows group 4, off.
    FloatToAgitationIDStr(0.5f, text, 3);
    EXPECT_STREQ(text, "4off");
    FloatToAgitationIDStr(2.0f / 7.0f, text, 10);
    EXPECT_STREQ(text, "3 off");

    // A selector value from outside never yields a group outside 0..3.
    for (const float v : { notANumber, infinity, -infinity, 3.0f, -2.0f })
    {
        const int g = AgitationIDFromAgitationIDValue(v);
        EXPECT_GE(g, 0) << v;
        EXPECT_LE(g, 3) << v;
    }
}

// ---------------------------------------------------------------------------------------------
// Texts under a host that sets a comma-decimal locale

namespace
{
/**
    Switches the process to a locale whose decimal separator is a comma: an installed one, or one
    compiled into a temporary folder with localedef. Skips when neither is possible.
*/
class ValueTextsUnderCommaLocale : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // setlocale's returned name is copied into savedLocale before any other setlocale call can
        // overwrite it.
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        savedLocale = previous != nullptr ? previous : "C";

        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR" })
            if (std::setlocale(LC_NUMERIC, name) != nullptr)
            {
                available = true;
                return;
            }

        // The folder name carries the process id, so concurrent test processes do not share it.
        generatedFolder = std::filesystem::temp_directory_path() / ("zarq-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(generatedFolder);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (generatedFolder / "de_DE.UTF-8").string()
                                    + "' >/dev/null 2>&1";
        // Without localedef or the de_DE source, available stays false and every test skips.
        if (std::system(command.c_str()) != 0)
            return;

        ::setenv("LOCPATH", generatedFolder.c_str(), 1);
        // LOCPATH makes the C library look for locales in the generated folder first.
        available = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }

    static void TearDownTestSuite()
    {
        // Restores LC_NUMERIC before LOCPATH is removed.
        std::setlocale(LC_NUMERIC, savedLocale.c_str());
        if (!generatedFolder.empty())
        {
            ::unsetenv("LOCPATH");
            std::error_code ignored;
            std::filesystem::remove_all(generatedFolder, ignored);
        }
    }

    void SetUp() override
    {
        if (!available)
            GTEST_SKIP() << "no comma-decimal locale installed and localedef could not build one";

        // Proves the switch really changed printf's decimal separator; otherwise the tests below
        // would prove nothing.
        char probe[16];
        std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
        ASSERT_STREQ(probe, "0,5") << "the switched locale should print a decimal comma";
    }

    static inline bool available = false;
    static inline std::string savedLocale;
    static inline std::filesystem::path generatedFolder;
};
} // namespace

TEST_F(ValueTextsUnderCommaLocale, FormattingWritesAPointAndLeavesTheCallersLocaleAlone)
{
    char text[kMaxValueText];
    mySprintf(text, "%9.4f", 0.5f);
    EXPECT_STREQ(text, "   0.5000");
    EXPECT_EQ(textOf(FloatToInterSpeedStr, 0.5f), "16.1 s");
    EXPECT_EQ(textOf(FloatToAgitationSpeedStr, 0.5f), "2.85 s");

    // After mySprintf, plain snprintf still prints a comma, so the library leaves the process
    // locale as it was.
    char probe[16];
    std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");
}

TEST_F(ValueTextsUnderCommaLocale, ParsingReadsAPointAsTheDecimalSeparator)
{
    float v = 0.0f;
    EXPECT_EQ(mySscanf("0.5", "%f", &v), 1);
    EXPECT_EQ(v, 0.5f);
    EXPECT_NEAR(valueOf(InterSpeedStrToFloat, "16.1365 s"), 0.5f, 1e-5f);
    // (-9.6 + 96) / 120 = 0.72.
    EXPECT_NEAR(valueOf(Gain24StrToFloat, "-9.6 dB"), 0.72f, 1e-6f);
    // 2.85 s plus one small 0.1 s step gives 2.95 s.
    EXPECT_EQ(stepped(IncAgitationSpeed, "2.85 s", false), "2.95 s");
}

TEST_F(ValueTextsUnderCommaLocale, FormattingFromManyThreadsAtOnceStaysCorrect)
{
    std::vector<std::thread> threads;
    // One slot per thread, so counting failures needs no shared counter.
    std::vector<int> wrong(4, 0);
    for (std::size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&wrong, t] {
            char text[kMaxValueText];
            for (int i = 0; i < 2000; ++i)
            {
                mySprintf(text, "%4.2f", 0.25f);
                float v = 0.0f;
                if (std::strcmp(text, "0.25") != 0 || mySscanf("0.75", "%f", &v) != 1 || v != 0.75f)
                    ++wrong[t];
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (const int count : wrong)
        EXPECT_EQ(count, 0);
}
