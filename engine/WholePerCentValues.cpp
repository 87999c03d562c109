/*
 * Provides whole per-cent texts, readings and steps, a stereo cross share and an even-count step,
 * all built on unitClipped and leadingNumberOrZero. Each step reads the leading number, adds the
 * step, clamps the result and rewrites it as plain "%f".
 */
#include "WholePerCentValues.h"

#include "MyNumeric.h"
#include "UnitAndNumber.h"

#include <algorithm>
#include <cstdio>

namespace
{
/** The number moved by the step, kept within floor..ceiling, written "%f". */
void stepNumber(char* text, double step, double floor, double ceiling)
{
    // For example, "95 %" stepped up big gives 95 + 10 = 105, which is clamped to 100 and written
    // "100.000000".
    const double u = std::clamp((double) leadingNumberOrZero(text) + step, floor, ceiling);
    mySprintf(text, "%f", (float) u);
}
} // namespace

void FloatToWholePerCentStr(float x, char* text)
{
    // For example, x = 0.456 gives 45.6, written " 46 %".
    mySprintf(text, "%3.0f %%", 100.0f * unitClipped(x));
}

float WholePerCentStrToFloat(char* text, float* x)
{
    const float r = unitClipped(leadingNumberOrZero(text) / 100.0f);
    if (x != nullptr)
        *x = r;
    return r;
}

void DecWholePerCent(char* text, bool big) { stepNumber(text, big ? -10.0 : -1.0, 0.0, 100.0); }
void IncWholePerCent(char* text, bool big) { stepNumber(text, big ? 10.0 : 1.0, 0.0, 100.0); }

void DecSignedPerCent(char* text, bool big) { stepNumber(text, big ? -10.0 : -1.0, -100.0, 100.0); }
void IncSignedPerCent(char* text, bool big) { stepNumber(text, big ? 10.0 : 1.0, -100.0, 100.0); }

float stereoCrossShare(float x)
{
    // For example, x = 0.5 gives (1 - 0.5) * 0.5 = 0.25.
    return (1.0f - unitClipped(x)) * 0.5f;
}

void DecEvenCount(char* text, bool big)
{
    int n = 0;
    if (text == nullptr || std::sscanf(text, "%d", &n) != 1)
        n = 0;
    n -= big ? 6 : 2;
    // For example, "4" stepped down big gives -2 and "3" stepped down gives 1; both are written as
    // "2".
    std::snprintf(text, kMaxValueText, "%d", n <= 1 ? 2 : n);
}
