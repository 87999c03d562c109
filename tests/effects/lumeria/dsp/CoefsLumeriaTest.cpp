// The coefficient tables against the rows of the filter's published table and against what each
// row is designed to do at DC and at the Nyquist frequency.

#include "dsp/CoefsLumeria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct ToldRow
{
    int row;
    bool lowPass;
    std::vector<long long> values; // Q30 integers as published
};

// Rows 3, 300 and 511 of both tables as the filter's original table holds them. Those integers
// were computed in single precision (they sit on the float grid), so a design in double agrees
// with them to about 1e-5 per coefficient, and to about 0.1 % relative on the small section gains
// of the lowest rows, where single precision loses most.
const ToldRow toldRows[] = {
    { 3, true, { 1699327, 1073338879, -2147069952, -2147457536, 274419456, 1072454912, -2146187777, -2147449089,
                 84881408, 1071461888, -2145197825, -2147413504, 5569279, 1070693376, -2144432129, -2146949632 } },
    { 300, true, { 1702911, 1050518271, -2088505857, -2059402240, 270539520, 1001189375, -2046010624, -2032701696,
                   84225792, 948121600, -2003883008, -1918262273, 7341568, 908626943, -1973554177, -858381568 } },
    { 511, true, { 4192767, 1072876287, 2146568960, 2147464191, 1072060672, 1070401536, 2144084224, 2147468799,
                   1069082367, 1064464896, 2138114560, 2147476479, 1061349375, 1049047552, 2122605824,
                   2147482879 } },
    { 3, false, { 1063218944, -2147480320, -2147113985, 1073380864, -2147481088, -2146080000, 1072348671, -2147482368,
                  -2143591168, 1069865727, -2147483392, -2137089025, 1063379967 } },
    { 300, false, { 690650624, -2135669504, -2097883649, 1052889087, -2138469121, -2035450880, 995487487,
                    -2143088640, -1894095872, 869978879, -2146905089, -1596032000, 607229439 } },
    { 511, false, { 45567, 2147333887, 2146455808, 1072774912, 2147287039, 2144348160, 1070657023, 2147079679,
                    2141989632, 1068280063, 2144410880, 2140167936, 1066442239 } },
};

constexpr double q30 = 1073741824.0;
constexpr double coefficientTolerance = 3e-5;
constexpr double gainRelativeTolerance = 2e-3;

bool isGain(bool lowPass, size_t k)
{
    return lowPass ? k % 4 == 0 : k == 0;
}

/** Half a Q30 step: the most the rounding moves one coefficient. */
constexpr double halfStep = 0.5 / q30;

/** Largest relative change, to first order, that the rounding of a1, a2 and b1 makes in a
    section's gain (2 ± b1) / (1 ± a1 + a2), given those two sums. */
double sectionRoundingBound(double poleSum, double zeroSum)
{
    return 2.0 * halfStep / poleSum + halfStep / zeroSum;
}
} // namespace

TEST(CoefsLumeria, GeneratedRowsAgreeWithThePublishedRows)
{
    const auto& tables = CoefsLumeria::get();
    for (const auto& told : toldRows)
    {
        const auto* q = told.lowPass ? tables.CoefLPArray[(size_t) told.row].data()
                                     : tables.CoefHPArray[(size_t) told.row].data();
        for (size_t k = 0; k < told.values.size(); ++k)
        {
            const double expected = (double) told.values[k] / q30;
            const double actual = (double) q[k] / q30;
            const double tolerance = isGain(told.lowPass, k)
                                         ? std::max(coefficientTolerance, gainRelativeTolerance * std::fabs(expected))
                                         : coefficientTolerance;
            EXPECT_NEAR(actual, expected, tolerance)
                << (told.lowPass ? "low-pass" : "high-pass") << " row " << told.row << " coefficient " << k;
        }
    }
}

// Evaluated from the rows the signal path reads: only the Q30 rounding may move the gains
// (reading the rows as floats would cost up to 2 % of DC gain at the lowest rows).
TEST(CoefsLumeria, EveryRowHasUnitLowPassDcGainAndTheHighPassNyquistGainAsDesigned)
{
    const auto& tables = CoefsLumeria::get();
    const double nyquistTarget = std::pow(10.0, -0.0206 / 20.0);
    for (size_t r = 0; r < (size_t) CoefsLumeria::numRows; ++r)
    {
        // Low-pass {g, a2, a1, b1} per section, at z = 1; times the cascade's make-up of 256.
        const auto& lp = tables.lowPass[r];
        double dc = 256.0, bound = 0.0;
        for (size_t s = 0; s < 4; ++s)
        {
            const double g = lp[4 * s], a2 = lp[4 * s + 1], a1 = lp[4 * s + 2], b1 = lp[4 * s + 3];
            dc *= g * (2.0 + b1) / (1.0 + a1 + a2);
            bound += halfStep / g + sectionRoundingBound(1.0 + a1 + a2, 2.0 + b1);
        }
        EXPECT_NEAR(dc, 1.0, 1.5 * bound + 1e-12) << "low-pass row " << r;

        // High-pass g, then {b1, a1, a2} per section, at z = -1.
        const auto& hp = tables.highPass[r];
        double nyquist = hp[0];
        bound = halfStep / hp[0];
        for (size_t s = 0; s < 4; ++s)
        {
            const double b1 = hp[1 + 3 * s], a1 = hp[2 + 3 * s], a2 = hp[3 + 3 * s];
            nyquist *= (2.0 - b1) / (1.0 - a1 + a2);
            bound += sectionRoundingBound(1.0 - a1 + a2, 2.0 - b1);
        }
        EXPECT_NEAR(nyquist, nyquistTarget, (1.5 * bound + 1e-12) * nyquistTarget) << "high-pass row " << r;
    }
}

TEST(CoefsLumeria, RowsAreDesignedAtTwentyTimes1100ToTheRowOver511Hz)
{
    struct Case
    {
        int row;
        double hz;
    };
    const Case cases[] = { { 0, 20.0 }, { 511, 22000.0 }, { 3, 20.84 }, { 300, 1220.63 } };
    for (const auto& c : cases)
        EXPECT_NEAR(CoefsLumeria::rowFrequency(c.row), c.hz, 0.05) << c.row;

    // Numerator zeros on the unit circle: b1 = -2 cos θ with tan(θ/2) = zero × tan(π f / 44100);
    // the first low-pass section's zero is 1.65986 rad/s of the prototype.
    const auto& tables = CoefsLumeria::get();
    for (int r : { 3, 100, 300, 480 })
    {
        const double t = std::tan(3.14159265358979323846 * CoefsLumeria::rowFrequency(r) / 44100.0);
        const double theta = 2.0 * std::atan(1.65986 * t);
        EXPECT_NEAR(tables.lowPass[(size_t) r][3], -2.0 * std::cos(theta), 1e-9) << r;
        const double thetaHigh = 2.0 * std::atan(t / 1.65986);
        EXPECT_NEAR(tables.highPass[(size_t) r][1], -2.0 * std::cos(thetaHigh), 1e-9) << r;
    }
}
