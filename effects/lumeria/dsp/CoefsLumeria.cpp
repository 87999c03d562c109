/*
 * Designs every row's low-pass and high-pass cascade at the 44.1 kHz design rate, rounds each
 * coefficient to Q30, and keeps the double read back from that integer, so the integer and double
 * tables hold equal values. get() builds the tables once, as a function-local static.
 */
#include "CoefsLumeria.h"

#include "LumeriaRowDesign.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** Nearest Q30 integer; every value of a stable section lies well inside ±2. */
int32_t toQ30(double v) noexcept
{
    const double scaled = std::round(v * CoefsLumeria::q30);
    // Clamping keeps the int32 cast defined even for an out-of-range value.
    return (int32_t) std::clamp(scaled, -2147483648.0, 2147483647.0);
}
} // namespace

double CoefsLumeria::rowFrequency(int row) noexcept
{
    return 20.0 * std::pow(1100.0, (double) row / 511.0);
}

CoefsLumeria::CoefsLumeria()
{
    std::array<double, lowPassRowSize> designedLowPass {};
    std::array<double, highPassRowSize> designedHighPass {};
    for (size_t r = 0; r < (size_t) numRows; ++r)
    {
        // Prewarped edge tan(π f / 44100); row 511's 22000 Hz stays below Nyquist, so t is finite.
        const double t = std::tan(pi * rowFrequency((int) r) / designRate);
        lumeria::design::lowPassRow(t, designedLowPass);
        lumeria::design::highPassRow(t, designedHighPass);
        for (size_t k = 0; k < (size_t) lowPassRowSize; ++k)
        {
            CoefLPArray[r][k] = toQ30(designedLowPass[k]);
            // Read back from the rounded integer, not the design value, so the double path matches
            // Q30 exactly.
            lowPass[r][k] = (double) CoefLPArray[r][k] / q30;
        }
        for (size_t k = 0; k < (size_t) highPassRowSize; ++k)
        {
            CoefHPArray[r][k] = toQ30(designedHighPass[k]);
            highPass[r][k] = (double) CoefHPArray[r][k] / q30;
        }
    }
    for (size_t r = 0; r < chain.size(); ++r)
        chain[r] = (double) r / 512.0;
}

const CoefsLumeria& CoefsLumeria::get()
{
    static const CoefsLumeria tables;
    return tables;
}
