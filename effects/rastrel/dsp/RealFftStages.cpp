#include "RealFftStages.h"

#include "RealFftButterflies.h"

#include <cstddef>

namespace rastrel::fft
{
namespace
{
using Size = std::size_t;

// After the bit-reversed reorder, the sub-transforms that one radix-4 or radix-8 butterfly joins
// lie in bit-reversed order of their offsets: block r holds the samples at offset rev(r).
constexpr Size reversed2[4] = { 0, 2, 1, 3 };
constexpr Size reversed3[8] = { 0, 4, 2, 6, 1, 5, 3, 7 };

Size pointsOf(long a) noexcept
{
    return Size { 1 } << a;
}

/** Quarter of the full circle of the cosine table seen by a block of order a at this stride. */
Size quarterOf(long a, long stride) noexcept
{
    return (pointsOf(a) * static_cast<Size>(stride)) / 4;
}

/** One radix-8 stage from span to 8·span over a block of 2^a points. */
void radix8Stage(float* data, long a, const float* cosineTable, long stride, Size span)
{
    const Size points = pointsOf(a);
    const Size quarter = quarterOf(a, stride);
    // Table steps for one unit of e^(-2 pi i / (8·span)).
    const Size step = (points / (8 * span)) * static_cast<Size>(stride);

    for (Size j = 0; j < span; ++j)
    {
        Cpx w[8];
        w[0] = { 1.0f, 0.0f };
        for (Size r = 1; r < 8; ++r)
            w[r] = twiddle(cosineTable, quarter, r * j * step);

        for (Size block = 0; block < points; block += 8 * span)
        {
            Cpx x[8];
            const Size base = block + j;
            x[0] = load(data, base);
            for (Size r = 1; r < 8; ++r)
                x[r] = load(data, base + reversed3[r] * span) * w[r];
            dft8(x);
            for (Size q = 0; q < 8; ++q)
                store(data, base + q * span, x[q]);
        }
    }
}
} // namespace

void scbitrevR2(float* data, long a, const std::int16_t* bitReverseTable, float scale)
{
    // A source index reads [t | C | b0] over a bits, C holding a - 2 bits, and lands reversed at
    // [b0 | rev C | t]. The pair t = 0, 1 becomes the butterfly pair; the four points of C thus
    // fill the four of rev C. C splits as [A | mid | B] with A and B reversed by the table and mid
    // (0 or 1 bits) in place, so groups swap in pairs C <-> rev C, or map onto themselves.
    const Size half = pointsOf(a - 1);
    const long tableBits = a / 2 - 1;
    const long midBits = (a - 2) - 2 * tableBits;
    const Size tableSize = Size { 1 } << tableBits;
    const Size midSize = Size { 1 } << midBits;

    auto butterflies = [&](Size from, Cpx out[4]) {
        for (Size b0 = 0; b0 < 2; ++b0)
        {
            const Cpx lo = load(data, (from << 1) + b0);
            const Cpx hi = load(data, half + (from << 1) + b0);
            out[2 * b0] = scaled(lo + hi, scale);
            out[2 * b0 + 1] = scaled(lo - hi, scale);
        }
    };
    auto place = [&](Size to, const Cpx in[4]) {
        for (Size b0 = 0; b0 < 2; ++b0)
            for (Size l = 0; l < 2; ++l)
                store(data, b0 * half + (to << 1) + l, in[2 * b0 + l]);
    };

    for (Size A = 0; A < tableSize; ++A)
        for (Size mid = 0; mid < midSize; ++mid)
            for (Size B = 0; B < tableSize; ++B)
            {
                const Size c = (A << (tableBits + midBits)) | (mid << tableBits) | B;
                const Size revC = (static_cast<Size>(bitReverseTable[B]) << (tableBits + midBits))
                                  | (mid << tableBits) | static_cast<Size>(bitReverseTable[A]);
                if (revC < c)
                    continue; // done with its partner
                Cpx fromC[4], fromRevC[4];
                butterflies(c, fromC);
                if (revC != c)
                {
                    butterflies(revC, fromRevC);
                    place(c, fromRevC);
                }
                place(revC, fromC);
            }
}

void bfR2(float* data, long a)
{
    const Size points = pointsOf(a);
    for (Size block = 0; block < points; block += 4)
        for (Size j = 0; j < 2; ++j)
        {
            const Cpx lo = load(data, block + j);
            const Cpx hi = j == 0 ? load(data, block + 2) : mulNegI(load(data, block + 3));
            store(data, block + j, lo + hi);
            store(data, block + j + 2, lo - hi);
        }
}

void bfR4(float* data, long a, long span)
{
    const Size points = pointsOf(a);
    const Size s = static_cast<Size>(span);

    for (Size j = 0; j < s; ++j)
    {
        // e^(-2 pi i r j / 8) for r = 0..3: 1 for j = 0; 1, e^(-i pi/4), -i, e^(-3i pi/4) for j = 1.
        Cpx w[4] = { { 1.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 0.0f } };
        if (j == 1)
        {
            w[1] = { sqrtHalf, -sqrtHalf };
            w[2] = { 0.0f, -1.0f };
            w[3] = { -sqrtHalf, -sqrtHalf };
        }
        for (Size block = 0; block < points; block += 4 * s)
        {
            Cpx x[4];
            for (Size r = 0; r < 4; ++r)
                x[r] = load(data, block + j + reversed2[r] * s) * w[r];
            dft4(x);
            for (Size q = 0; q < 4; ++q)
                store(data, block + j + q * s, x[q]);
        }
    }
}

void bfstages(float* data, long a, const float* cosineTable, long stride, long span, long stages)
{
    Size s = static_cast<Size>(span);
    for (long stage = 0; stage < stages; ++stage, s *= 8)
        radix8Stage(data, a, cosineTable, stride, s);
}

void fftrecurs(float* data, long a, const float* cosineTable, long stride, long span, long stages)
{
    constexpr long recursionOrder = 12;
    if (a < recursionOrder || stages < 1)
    {
        bfstages(data, a, cosineTable, stride, span, stages);
        return;
    }
    const Size subPoints = pointsOf(a - 3);
    for (Size j = 0; j < 8; ++j)
        fftrecurs(data + 2 * j * subPoints, a - 3, cosineTable, stride * 8, span, stages - 1);
    radix8Stage(data, a, cosineTable, stride, subPoints);
}

void frstage(float* data, long M, const float* cosineTable)
{
    const Size n = Size { 1 } << M;
    const Size quarter = n / 4;

    const Cpx z0 = load(data, 0);
    data[0] = 2.0f * (z0.re + z0.im);
    data[1] = 2.0f * (z0.re - z0.im);

    store(data, quarter, scaled(conj(load(data, quarter)), 2.0f));

    for (Size k = 1; k < quarter; ++k)
    {
        const Size m = n / 2 - k;
        const Cpx w { cosineTable[k], -cosineTable[quarter - k] };
        Cpx xk, xm;
        splitPair(load(data, k), load(data, m), w, 1.0f, xk, xm);
        store(data, k, xk);
        store(data, m, xm);
    }
}

void rfft4pt(float* data)
{
    const float x0 = data[0], x1 = data[1], x2 = data[2], x3 = data[3];
    const float x4 = data[4], x5 = data[5], x6 = data[6], x7 = data[7];

    const float evenSum = (x0 + x4) + (x2 + x6), oddSum = (x1 + x5) + (x3 + x7);
    const float t0 = x0 - x4, t1 = x2 - x6;
    const float d15 = x1 - x5, d37 = x3 - x7;
    const float u = sqrtHalf * (d15 - d37), v = sqrtHalf * (d15 + d37);

    data[0] = evenSum + oddSum;
    data[1] = evenSum - oddSum;
    data[2] = t0 + u;
    data[3] = -(t1 + v);
    data[4] = (x0 + x4) - (x2 + x6);
    data[5] = (x3 + x7) - (x1 + x5);
    data[6] = t0 - u;
    data[7] = t1 - v;
}

void rfft8pt(float* data)
{
    constexpr float cosPiOver8 = 0.92387953f;
    constexpr float sinPiOver8 = 0.38268343f;

    Cpx z[8];
    for (Size p = 0; p < 8; ++p)
        z[p] = load(data, p);
    dft8(z);

    data[0] = z[0].re + z[0].im;
    data[1] = z[0].re - z[0].im;
    store(data, 4, conj(z[4]));

    const Cpx w[4] = { {}, { cosPiOver8, -sinPiOver8 }, { sqrtHalf, -sqrtHalf }, { sinPiOver8, -cosPiOver8 } };
    for (Size k = 1; k < 4; ++k)
    {
        Cpx xk, xm;
        splitPair(z[k], z[8 - k], w[k], 0.5f, xk, xm);
        store(data, k, xk);
        store(data, 8 - k, xm);
    }
}
} // namespace rastrel::fft
