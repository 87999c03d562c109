#pragma once

#include <cstddef>

/** Complex arithmetic on interleaved (re, im) floats, shared by the FFT stages. */
namespace rastrel::fft
{
struct Cpx
{
    float re, im;
};

inline Cpx load(const float* data, std::size_t point) noexcept
{
    return { data[2 * point], data[2 * point + 1] };
}

inline void store(float* data, std::size_t point, Cpx z) noexcept
{
    data[2 * point] = z.re;
    data[2 * point + 1] = z.im;
}

inline Cpx operator+(Cpx a, Cpx b) noexcept { return { a.re + b.re, a.im + b.im }; }
inline Cpx operator-(Cpx a, Cpx b) noexcept { return { a.re - b.re, a.im - b.im }; }
inline Cpx operator*(Cpx a, Cpx b) noexcept
{
    return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
}
inline Cpx scaled(Cpx a, float s) noexcept { return { a.re * s, a.im * s }; }
inline Cpx conj(Cpx a) noexcept { return { a.re, -a.im }; }

/** a times -i: a quarter turn clockwise. */
inline Cpx mulNegI(Cpx a) noexcept { return { a.im, -a.re }; }

constexpr float sqrtHalf = 0.70710677f;

/**
    e^(-2 pi i k / N) for k in 0 .. N-1, from a cosine table holding the quarter wave
    (quarter = N/4 entries plus the end point): the angle is folded into its first quadrant and
    turned back by whole quarter turns.
*/
inline Cpx twiddle(const float* cosineTable, std::size_t quarter, std::size_t k) noexcept
{
    const std::size_t turns = k / quarter;
    const std::size_t r = k % quarter;
    Cpx w { cosineTable[r], -cosineTable[quarter - r] };
    for (std::size_t t = 0; t < turns; ++t)
        w = mulNegI(w);
    return w;
}

/** 4-point DFT in place: y[q] = sum of x[r] (-i)^(rq). */
inline void dft4(Cpx* x) noexcept
{
    const Cpx s02 = x[0] + x[2], d02 = x[0] - x[2];
    const Cpx s13 = x[1] + x[3], d13 = mulNegI(x[1] - x[3]);
    x[0] = s02 + s13;
    x[2] = s02 - s13;
    x[1] = d02 + d13;
    x[3] = d02 - d13;
}

/** 8-point DFT in place: one radix-2 split into two 4-point DFTs, the odd half turned by e^(-i pi r / 4). */
inline void dft8(Cpx* x) noexcept
{
    Cpx even[4], odd[4];
    for (int r = 0; r < 4; ++r)
    {
        even[r] = x[r] + x[r + 4];
        odd[r] = x[r] - x[r + 4];
    }
    odd[1] = scaled({ odd[1].re + odd[1].im, odd[1].im - odd[1].re }, sqrtHalf);
    odd[2] = mulNegI(odd[2]);
    odd[3] = scaled({ odd[3].im - odd[3].re, -(odd[3].re + odd[3].im) }, sqrtHalf);
    dft4(even);
    dft4(odd);
    for (int q = 0; q < 4; ++q)
    {
        x[2 * q] = even[q];
        x[2 * q + 1] = odd[q];
    }
}

/**
    Merges bins k and N/2 - k of the half-size complex transform Z of a real row into Xk and
    X(N/2 - k), with w = e^(-2 pi i k / N). `half` is 0.5 for a plain Z and 1 for a Z already
    halved by the first stage.
*/
inline void splitPair(Cpx zk, Cpx zm, Cpx w, float half, Cpx& xk, Cpx& xm) noexcept
{
    const Cpx even = scaled(zk + conj(zm), half);
    const Cpx odd = mulNegI(scaled(zk - conj(zm), half));
    const Cpx turned = w * odd;
    xk = even + turned;
    xm = conj(even - turned);
}
} // namespace rastrel::fft
