// Whole per cent, its signed steps, the stereo cross share and the even count's step down:
// expected values from the laws (100x shown without decimals, number / 100, (1 - x) / 2).

#include "MyNumeric.h"
#include "WholePerCentValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace
{
// The zeroed buffer plus strncpy of at most size - 1 characters keeps the copy terminated for any
// input.
std::string perCentStepped(void (*f)(char*, bool), const char* text, bool big)
{
    char copy[kMaxValueText] = {};
    std::strncpy(copy, text, sizeof(copy) - 1);
    f(copy, big);
    return copy;
}
} // namespace

TEST(WholePerCentValues, TextsShowTheWholePerCentAndReadBackClamped)
{
    char text[kMaxValueText];
    const std::pair<float, const char*> shown[] = {
        { 0.5f, " 50 %" }, { 0.0f, "  0 %" }, { 1.0f, "100 %" }, { 2.0f, "100 %" },
        { std::numeric_limits<float>::quiet_NaN(), "  0 %" },
    };
    for (const auto& [x, expected] : shown)
    {
        FloatToWholePerCentStr(x, text);
        EXPECT_STREQ(text, expected) << x;
    }

    // "inf" reads as 0 here, and numbers outside 0..100 clamp to the nearer end.
    const std::pair<const char*, float> read[] = {
        { "50 %", 0.5f }, { "250", 1.0f }, { "-5", 0.0f }, { "abc", 0.0f }, { "inf", 0.0f },
    };
    for (const auto& [t, expected] : read)
    {
        std::strcpy(text, t);
        float stored = -1.0f;
        EXPECT_EQ(WholePerCentStrToFloat(text, &stored), expected) << t;
        EXPECT_EQ(stored, expected) << t;
    }
}

TEST(WholePerCentValues, StepsStayWithinTheirSpans)
{
    struct Case
    {
        void (*f)(char*, bool);
        const char* text;
        bool big;
        const char* result;
    };
    // Results are written as "%f" numbers with six decimals and no unit. Whole per cent steps by 1
    // or 5 and clamps to 0..100 even when moving away from the bound, so "-50" up gives 0. Signed
    // per cent spans -100..100. The even count steps down by 2 or 6 and never below 2; an empty
    // text also gives 2.
    const Case cases[] = {
        { IncWholePerCent, "50 %", false, "51.000000" },    { DecWholePerCent, "50 %", false, "49.000000" },
        { IncWholePerCent, "95 %", true, "100.000000" },    { DecWholePerCent, "5 %", true, "0.000000" },
        { IncWholePerCent, "-50", false, "0.000000" },      { IncSignedPerCent, "-50", false, "-49.000000" },
        { IncSignedPerCent, "95 %", true, "100.000000" },   { DecSignedPerCent, "-95 %", true, "-100.000000" },
        { DecEvenCount, "128", false, "126" },              { DecEvenCount, "128", true, "122" },
        { DecEvenCount, "4", true, "2" },                   { DecEvenCount, "200", true, "194" },
        { DecEvenCount, "", false, "2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(perCentStepped(c.f, c.text, c.big), c.result) << c.text;
}

TEST(WholePerCentValues, CrossShareIsHalfTheMissingWidth)
{
    // The share is (1 - x) / 2: full width gives 0, zero width 0.5, and 0.5 gives 0.25. NaN is
    // treated like 0.
    EXPECT_EQ(stereoCrossShare(0.0f), 0.5f);
    EXPECT_EQ(stereoCrossShare(1.0f), 0.0f);
    EXPECT_EQ(stereoCrossShare(0.5f), 0.25f);
    EXPECT_EQ(stereoCrossShare(std::numeric_limits<float>::quiet_NaN()), 0.5f);
}
