/*
 * Checks the in-place real FFT rffts against double-precision references for orders 0 to 15. The
 * packed layout is X0, X(N/2), then the real and imaginary parts of X1..X(N/2−1). A fixture builds
 * every order with fftInit before each TEST_F and releases them with fftFree after it. The
 * standalone table tests pin fftInit's refusals, that a second init of an order reuses its table,
 * and the exact ends of the quarter-wave cosine table.
 */
#include "dsp/RealFft.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

using namespace rastrel;

namespace
{
constexpr double pi = 3.14159265358979323846;
// Order 15 gives 32768 samples.
constexpr long highestOrder = 15;

// Deterministic noise in [−1, 1) from a 32-bit linear congruential step. The top 24 bits are
// scaled by 2^-23, then shifted down by 1.
std::vector<float> noise(size_t n, std::uint32_t seed)
{
    std::vector<float> x(n);
    for (auto& v : x)
    {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return x;
}

/** Xk = sum of x_n e^(-2 pi i n k / N), summed directly in double. */
std::vector<std::complex<double>> directDft(const float* x, size_t n)
{
    // Twiddle factors e^(−2πi·i/n) are computed once. Indexing by (i·k) mod n reuses them, because
    // the exponent is periodic in n.
    std::vector<std::complex<double>> turn(n);
    for (size_t i = 0; i < n; ++i)
        turn[i] = std::polar(1.0, -2.0 * pi * static_cast<double>(i) / static_cast<double>(n));
    // A real row's spectrum is conjugate-symmetric, so only X0..X(n/2) are summed.
    std::vector<std::complex<double>> X(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k)
        for (size_t i = 0; i < n; ++i)
            X[k] += static_cast<double>(x[i]) * turn[(i * k) % n];
    return X;
}

/** The same spectrum by halving in double (even and odd samples), for rows too long to sum directly. */
std::vector<std::complex<double>> halvingDft(const std::vector<std::complex<double>>& x)
{
    const size_t n = x.size();
    // A single sample is its own transform. The recursion needs n to be a power of two to reach
    // this case.
    if (n == 1)
        return x;
    std::vector<std::complex<double>> even(n / 2), odd(n / 2);
    for (size_t i = 0; i < n / 2; ++i)
    {
        even[i] = x[2 * i];
        odd[i] = x[2 * i + 1];
    }
    const auto E = halvingDft(even), O = halvingDft(odd);
    std::vector<std::complex<double>> X(n);
    for (size_t k = 0; k < n / 2; ++k)
    {
        // Radix-2 butterfly: X[k] = E[k] + w^k O[k] and X[k + n/2] = E[k] − w^k O[k], with w =
        // e^(−2πi/n).
        const auto turned = std::polar(1.0, -2.0 * pi * static_cast<double>(k) / static_cast<double>(n)) * O[k];
        X[k] = E[k] + turned;
        X[k + n / 2] = E[k] - turned;
    }
    return X;
}

std::vector<std::complex<double>> referenceDft(const float* x, size_t n)
{
    // Direct summation costs n × (n/2 + 1) terms, about 8.4 million at 4096. Longer rows use the n
    // log n halving instead.
    if (n <= 4096)
        return directDft(x, n);
    return halvingDft(std::vector<std::complex<double>>(x, x + n));
}

/** The reference spectrum in the transform's packing. */
std::vector<double> packed(const std::vector<std::complex<double>>& X, size_t n)
{
    std::vector<double> p(n);
    // Both X0 and X(N/2) of a real row are purely real, so they share positions 0 and 1. For n = 1
    // only position 0 exists.
    p[0] = X[0].real();
    if (n > 1)
        p[1] = X[n / 2].real();
    for (size_t k = 1; k < n / 2; ++k)
    {
        p[2 * k] = X[k].real();
        p[2 * k + 1] = X[k].imag();
    }
    return p;
}

class RealFftTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every order up to 15 is built before each test, and each build must return 0 for
        // success.
        for (long M = 0; M <= highestOrder; ++M)
            ASSERT_EQ(fftInit(M), 0) << "order " << M;
    }
    void TearDown() override { fftFree(); }
};

TEST_F(RealFftTest, MatchesADoublePrecisionDftForEveryOrderAndRowCount)
{
    for (long rows : { 1L, 3L })
        for (long M = 0; M <= highestOrder; ++M)
        {
            const size_t n = size_t { 1 } << M;
            const auto input = noise(n * static_cast<size_t>(rows), static_cast<std::uint32_t>(M * 7 + rows));
            auto data = input;
            // Rows are stored back to back and are transformed in place. Each row of n floats must
            // match its own reference.
            rffts(data.data(), M, rows);

            for (long r = 0; r < rows; ++r)
            {
                const float* row = input.data() + static_cast<size_t>(r) * n;
                const auto expected = packed(referenceDft(row, n), n);

                // Rounding grows with the number of stages and the energy of the row.
                double energy = 0.0;
                for (size_t i = 0; i < n; ++i)
                    energy += static_cast<double>(row[i]) * row[i];
                // For example, at order 15 with noise energy about n/3 ≈ 10923, the tolerance is 4
                // × 1.19e-7 × 15 × 104.5 ≈ 7.5e-4.
                const double tolerance = 4.0 * FLT_EPSILON * static_cast<double>(std::max(M, 1L)) * std::sqrt(energy);

                for (size_t i = 0; i < n; ++i)
                    ASSERT_NEAR(data[static_cast<size_t>(r) * n + i], expected[i], tolerance)
                        << "order " << M << ", " << rows << " rows, row " << r << ", position " << i;
            }
        }
}

TEST_F(RealFftTest, TransformsKnownRowsToTheirSpectra)
{
    struct Case
    {
        const char* name;
        long order;
        std::vector<float> input, expected;
    };
    // Four samples give X0 = 10, X2 = 1 − 2 + 3 − 4 = −2 and X1 = −2 + 2i, which packs as {10, −2,
    // −2, 2}.
    const std::vector<Case> cases {
        { "two samples", 1, { 1, 2 }, { 3, -1 } },
        { "four samples", 2, { 1, 2, 3, 4 }, { 10, -2, -2, 2 } },
        { "eight-sample ramp", 3, { 0, 1, 2, 3, 4, 5, 6, 7 },
          // Xk of a ramp: -N/2 (1 + i cot(pi k / N)) for k > 0, X0 = N (N - 1) / 2.
          { 28, -4, -4, 9.6568542f, -4, 4, -4, 1.6568542f } },
    };
    for (const auto& c : cases)
    {
        auto data = c.input;
        rffts(data.data(), c.order, 1);
        for (size_t i = 0; i < data.size(); ++i)
            EXPECT_NEAR(data[i], c.expected[i], 1e-5f) << c.name << ", position " << i;
    }
}

TEST_F(RealFftTest, ImpulseConstantCosineAndSineGiveTheirTextbookSpectra)
{
    for (long M = 0; M <= highestOrder; ++M)
    {
        const size_t n = size_t { 1 } << M;
        // Rounding grows with n: the constant's X0 alone reaches n.
        const float tolerance = 1e-5f * static_cast<float>(n);

        std::vector<float> impulse(n, 0.0f);
        impulse[0] = 1.0f;
        rffts(impulse.data(), M, 1);
        for (size_t i = 0; i < n; ++i) // Xk = 1 for every k: 1 in every real position, 0 in every imaginary one
            ASSERT_NEAR(impulse[i], (i < 2 || i % 2 == 0) ? 1.0f : 0.0f, 1e-6f) << "impulse, order " << M << ", position " << i;

        std::vector<float> constant(n, 1.0f);
        rffts(constant.data(), M, 1);
        for (size_t i = 0; i < n; ++i)
            ASSERT_NEAR(constant[i], i == 0 ? static_cast<float>(n) : 0.0f, tolerance) << "constant, order " << M << ", position " << i;

        if (M < 2)
            continue;
        // k0 is 1, a middle bin and n/2 − 1. For n = 4 the middle choice would exceed n/2 − 1 and
        // falls back to 1.
        for (size_t k0 : { size_t { 1 }, n / 4 + 1 > n / 2 - 1 ? size_t { 1 } : n / 4 + 1, n / 2 - 1 })
        {
            std::vector<float> cosine(n), sine(n);
            for (size_t i = 0; i < n; ++i)
            {
                const double phase = 2.0 * pi * static_cast<double>(k0 * i) / static_cast<double>(n);
                cosine[i] = static_cast<float>(std::cos(phase));
                sine[i] = static_cast<float>(std::sin(phase));
            }
            rffts(cosine.data(), M, 1);
            rffts(sine.data(), M, 1);
            for (size_t i = 0; i < n; ++i)
            {
                const float half = static_cast<float>(n) / 2.0f;
                // A cosine at bin k0 gives a real X(k0) = n/2, packed at position 2k0.
                ASSERT_NEAR(cosine[i], i == 2 * k0 ? half : 0.0f, tolerance) << "cosine " << k0 << ", order " << M << ", position " << i;
                // A sine gives X(k0) = −i·n/2, so −n/2 sits in the imaginary slot 2k0 + 1.
                ASSERT_NEAR(sine[i], i == 2 * k0 + 1 ? -half : 0.0f, tolerance) << "sine " << k0 << ", order " << M << ", position " << i;
            }
        }
    }
}

TEST(RealFftTables, OrdersAbove63AreRefused)
{
    // Negative orders are refused like those above 63, and fftInit returns 1 for each.
    for (long M : { 64L, 100L, -1L })
        EXPECT_EQ(fftInit(M), 1) << M;
    EXPECT_EQ(fftCosineTable(64), nullptr);
}

TEST(RealFftTables, ASecondInitOfAnOrderBuildsNothingAndFreeReleasesEveryOrder)
{
    fftFree();
    ASSERT_EQ(fftInit(14), 0);
    const float* built = fftCosineTable(14);
    ASSERT_NE(built, nullptr);
    // A second init of a built order succeeds and keeps the table already built, the same pointer.
    EXPECT_EQ(fftInit(14), 0);
    EXPECT_EQ(fftCosineTable(14), built);

    ASSERT_EQ(fftInit(5), 0);
    // fftFree releases every built order at once, here both 14 and 5.
    fftFree();
    EXPECT_EQ(fftCosineTable(14), nullptr);
    EXPECT_EQ(fftCosineTable(5), nullptr);
}

TEST(RealFftTables, TheCosineTableHoldsTheQuarterWaveWithExactEnds)
{
    fftFree();
    ASSERT_EQ(fftInit(10), 0);
    const float* table = fftCosineTable(10);
    constexpr size_t quarter = 1024 / 4;
    // Both ends must be exact: cos 0 = 1, and the quarter-wave point is exactly 0 rather than a
    // rounded cos(π/2).
    EXPECT_EQ(table[0], 1.0f);
    EXPECT_EQ(table[quarter], 0.0f);
    for (size_t i = 1; i < quarter; ++i)
        ASSERT_NEAR(table[i], std::cos(2.0 * pi * static_cast<double>(i) / 1024.0), 1e-7) << i;
    fftFree();
}
} // namespace
