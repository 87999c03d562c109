#include "LumeriaRowDesign.h"

#include "CoefsLumeria.h"

#include <cmath>
#include <complex>

namespace lumeria::design
{
namespace
{
constexpr double pi = 3.14159265358979323846;

/**
    One second-order section of the analog low-pass prototype (pass-band edge 1 rad/s; 8th-order
    elliptic with about 0.0206 dB ripple and 87.4 dB attenuation from 1.6346 rad/s on):
        (s² + zero²) / (s² + (w0/q) s + w0²)
    The high-pass cascade uses s -> 1/s: zero 1/zero, pole frequency 1/w0, the same q.
*/
struct PrototypeSection
{
    double zero; ///< transmission zero, rad/s
    double w0;   ///< pole frequency, rad/s
    double q;    ///< pole quality
};

constexpr PrototypeSection prototype[CoefsLumeria::sectionsPerCascade] = {
    { 1.65986, 1.05678, 8.3557 },
    { 1.90085, 0.96098, 2.3791 },
    { 2.72374, 0.76663, 1.0709 },
    { 7.51221, 0.54147, 0.5655 },
};

/** The low-pass cascade's first section carries 1/256 of the DC gain, which the signal path
    gives back by multiplying the cascade's output by 256. */
constexpr double firstSectionDcGain = 1.0 / 256.0;

/**
    A prototype section through the bilinear transform. Multiplied through by t² (1 + z⁻¹)² it
    reads
        N0 (1 + b1 z⁻¹ + z⁻²) / (A0 (1 + a1 z⁻¹ + a2 z⁻²))
    with A0 = 1 + (w0/q) t + w0² t² and N0 = 1 + zero² t². Its gains with g = 1 follow from the
    exact sums 1 + a1 + a2 = 4 w0² t² / A0 and 2 + b1 = 4 zero² t² / N0 (and 1 - a1 + a2 = 4 / A0,
    2 - b1 = 4 / N0), never from the coefficients, whose sums cancel at the lowest rows.
*/
struct DigitalSection
{
    double a1, a2, b1;
    double dcGain;      ///< at z = 1, with g = 1
    double nyquistGain; ///< at z = -1, with g = 1
};

DigitalSection bilinear(double zero, double w0, double q, double t) noexcept
{
    const double tt = t * t;
    const double a0 = 1.0 + (w0 / q) * t + w0 * w0 * tt;
    const double n0 = 1.0 + zero * zero * tt;
    DigitalSection d {};
    d.a1 = 2.0 * (w0 * w0 * tt - 1.0) / a0;
    d.a2 = (1.0 - (w0 / q) * t + w0 * w0 * tt) / a0;
    d.b1 = 2.0 * (zero * zero * tt - 1.0) / n0;
    d.dcGain = (zero * zero) / (w0 * w0) * (a0 / n0);
    d.nyquistGain = a0 / n0;
    return d;
}

/** The prototype low-pass, each section at unit DC gain, at the analog frequency `w` rad/s. */
double prototypeGain(double w) noexcept
{
    const std::complex<double> s(0.0, w);
    std::complex<double> h = 1.0;
    for (const auto& p : prototype)
        h *= (s * s + p.zero * p.zero) / (s * s + (p.w0 / p.q) * s + p.w0 * p.w0) * (p.w0 * p.w0 / (p.zero * p.zero));
    return std::abs(h);
}
} // namespace

void lowPassRow(double t, std::array<double, LumeriaRows::lowPassRowSize>& row) noexcept
{
    for (size_t s = 0; s < (size_t) CoefsLumeria::sectionsPerCascade; ++s)
    {
        const auto& p = prototype[s];
        const auto d = bilinear(p.zero, p.w0, p.q, t);
        const double dc = s == 0 ? firstSectionDcGain : 1.0;
        row[4 * s] = dc / d.dcGain;
        row[4 * s + 1] = d.a2;
        row[4 * s + 2] = d.a1;
        row[4 * s + 3] = d.b1;
    }
}

void highPassRow(double t, std::array<double, LumeriaRows::highPassRowSize>& row) noexcept
{
    double nyquist = 1.0;
    for (size_t s = 0; s < (size_t) CoefsLumeria::sectionsPerCascade; ++s)
    {
        const auto& p = prototype[s];
        const auto d = bilinear(1.0 / p.zero, 1.0 / p.w0, p.q, t);
        nyquist *= d.nyquistGain;
        row[1 + 3 * s] = d.b1;
        row[2 + 3 * s] = d.a1;
        row[3 + 3 * s] = d.a2;
    }
    row[0] = std::pow(10.0, CoefsLumeria::highPassNyquistDb / 20.0) / nyquist;
}

double lowPassGain(double t, double hz, double rate) noexcept
{
    return prototypeGain(std::tan(pi * hz / rate) / t);
}

double halfPowerFrequency() noexcept
{
    // Beyond the pass band's ripple the prototype falls steadily to its stop band at 1.6346.
    static const double found = [] {
        const double half = std::sqrt(0.5);
        double below = 1.0, above = 1.6346;
        for (int i = 0; i < 60; ++i)
        {
            const double middle = 0.5 * (below + above);
            (prototypeGain(middle) > half ? below : above) = middle;
        }
        return 0.5 * (below + above);
    }();
    return found;
}
} // namespace lumeria::design
