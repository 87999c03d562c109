#pragma once

// A band filter's half-power edges, measured from its impulse response: shared by the signal
// path's tests and the hosted bundles' tests of the band at other rates.

#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

namespace halfPower
{
/** |H| at `hz`: the Fourier sum of the impulse response `h`, sampled at `rate`. */
inline double gainAt(const std::vector<double>& h, double hz, double rate)
{
    const std::complex<double> step = std::polar(1.0, -2.0 * 3.14159265358979323846 * hz / rate);
    std::complex<double> turn = 1.0, sum = 0.0;
    for (double x : h)
    {
        sum += x * turn;
        turn *= step;
    }
    return std::abs(sum);
}

/** Where the gain crosses half power (-3 dB) between 20 Hz and `top`, in rising order: found on a
    grid of 160 steps, each crossing then to 1e-6 of its frequency. */
inline std::vector<double> edges(const std::vector<double>& h, double rate, double top)
{
    const double half = std::sqrt(0.5);
    const auto above = [&](double hz) { return gainAt(h, hz, rate) > half; };
    constexpr int steps = 160;
    std::vector<double> found;
    double previousHz = 20.0;
    bool previous = above(previousHz);
    for (int i = 1; i <= steps; ++i)
    {
        const double hz = 20.0 * std::pow(top / 20.0, (double) i / steps);
        const bool now = above(hz);
        if (now != previous)
        {
            double a = previousHz, b = hz;
            for (int k = 0; k < 30; ++k)
            {
                const double middle = std::sqrt(a * b);
                (above(middle) == previous ? a : b) = middle;
            }
            found.push_back(std::sqrt(a * b));
        }
        previousHz = hz;
        previous = now;
    }
    return found;
}

/** " e1 e2 ..." for a failure message. */
inline std::string listed(const std::vector<double>& edges)
{
    std::ostringstream s;
    for (double e : edges)
        s << " " << e;
    return s.str();
}
} // namespace halfPower
