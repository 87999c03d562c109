/*
 * Checks the power-spectrum analyser from the outside. Samples go in through fillBuffer, as one
 * channel or as two, and getSpectrum returns length/2 power values. Expected levels assume a
 * raised-cosine window with coherent gain 1/2 whose end weights stay above zero. Many checks
 * demand exact equality with a fresh analyser that was fed only the samples a spectrum should
 * cover. The later tests pin down the history ring: how many samples it keeps, what it drops once
 * full, and how a spectrum lets it take samples again.
 */
#include "dsp/ComputeFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

using namespace rastrel;

namespace
{
constexpr double pi = 3.14159265358979323846;
// 16384 = 2^14, so the power spectrum has 8192 bins.
constexpr long analysisLength = 16384;
constexpr long bins = analysisLength / 2;

// With cyclesPerSample = bin / analysisLength the sine sits exactly on a bin centre, for example
// 372 / 16384. The 0.4 rad offset only shifts its phase.
std::vector<float> sine(double cyclesPerSample, size_t n, float amplitude = 1.0f)
{
    std::vector<float> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = amplitude * static_cast<float>(std::sin(2.0 * pi * cyclesPerSample * static_cast<double>(i) + 0.4));
    return x;
}

// Deterministic noise in [-1, 1) that depends only on the seed, so two calls with one seed give
// identical rows.
std::vector<float> noise(size_t n, std::uint32_t seed)
{
    std::vector<float> x(n);
    for (auto& v : x)
    {
        // A linear congruential step in 32-bit unsigned arithmetic, which wraps modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits lie in 0..16777215. Dividing by 2^23 maps them to [0, 2), and
        // subtracting 1 gives [-1, 1).
        v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return x;
}

// Copies the first length/2 floats of getSpectrum. The later tests treat each call as a new
// analysis of the newest samples.
std::vector<float> spectrumOf(ComputeFFT& analyser)
{
    const float* power = analyser.getSpectrum();
    return { power, power + analyser.getLength() / 2 };
}

/** The spectrum of exactly these samples, from an analyser that saw nothing else. */
std::vector<float> spectrumOfSamples(const float* samples, long count)
{
    ComputeFFT analyser(analysisLength);
    analyser.fillBuffer(samples, count);
    return spectrumOf(analyser);
}

size_t strongestBin(const std::vector<float>& power)
{
    // On ties max_element returns the first maximum, so the lower bin wins.
    return static_cast<size_t>(std::max_element(power.begin(), power.end()) - power.begin());
}

TEST(ComputeFFT, ANewAnalyserGivesSilence)
{
    ComputeFFT analyser(analysisLength);
    const auto power = spectrumOf(analyser);
    // Exact zero is required in every bin, because no sample has been fed.
    EXPECT_TRUE(std::all_of(power.begin(), power.end(), [](float p) { return p == 0.0f; }));
}

TEST(ComputeFFT, A1000HzSineAt44100HzPeaksAtBin372)
{
    ComputeFFT analyser(analysisLength);
    const auto x = sine(1000.0 / 44100.0, analysisLength);
    analyser.fillBuffer(x.data(), analysisLength);
    // 1000 / 44100 × 16384 ≈ 371.5, and the leakage around that point peaks in bin 372.
    EXPECT_EQ(strongestBin(spectrumOf(analyser)), 372u);
}

TEST(ComputeFFT, SinesAtBinCentresPeakThereWithAQuarterOfTheLengthTimesTheAmplitude)
{
    struct Case
    {
        size_t bin;
        float amplitude;
    };
    // The bins cover a low one, a middle one, N/4, and the bin just below Nyquist (8192).
    for (const Case c : { Case { 3, 1.0f }, Case { 372, 0.5f }, Case { 4096, 0.25f }, Case { 8190, 1.0f } })
    {
        ComputeFFT analyser(analysisLength);
        const auto x = sine(static_cast<double>(c.bin) / analysisLength, analysisLength, c.amplitude);
        analyser.fillBuffer(x.data(), analysisLength);
        const auto power = spectrumOf(analyser);

        // At a bin centre |Xk| = A × N/2 × 1/2 = A × N/4. For bin 372 with A = 0.5 that is 2048,
        // so the power is 4194304.
        const double expected = std::pow(analysisLength / 4.0 * c.amplitude, 2.0); // window's coherent gain 1/2
        EXPECT_EQ(strongestBin(power), c.bin);
        EXPECT_NEAR(power[c.bin], expected, expected * 1e-3) << "bin " << c.bin;
    }
}

TEST(ComputeFFT, DcFillsBinZeroWithTheWindowSumAndBinOneWithHalfOfIt)
{
    ComputeFFT analyser(analysisLength);
    const std::vector<float> ones(analysisLength, 1.0f);
    analyser.fillBuffer(ones.data(), analysisLength);
    const auto power = spectrumOf(analyser);

    const double half = analysisLength / 2.0, quarter = analysisLength / 4.0;
    // The window sum is N/2 = 8192, so bin 0 holds 8192^2. Its neighbour, bin 1, gets N/4 = 4096,
    // so it holds 4096^2.
    EXPECT_NEAR(power[0], half * half, half * half * 1e-4);
    EXPECT_NEAR(power[1], quarter * quarter, quarter * quarter * 1e-4);
    // Past bin 1 a constant leaks nothing, so every other bin stays below 1e-3.
    for (size_t k = 2; k < power.size(); ++k)
        ASSERT_LT(power[k], 1e-3f) << k;
}

TEST(ComputeFFT, TheWindowWeighsTheOldestAndNewestSampleAboveZero)
{
    // An impulse gives |Xk|^2 = w^2 in every bin k > 0, and bin 0 holds X0^2 + X(N/2)^2 = 2 w^2.
    constexpr long n = 32;
    struct Case
    {
        long position;
        double weight;
    };
    // The weights are (1 − cos(2π(i + ½)/n))/2. Positions 0 and n−1 give (1 − cos(π/n))/2 ≈ 0.0024
    // for n = 32, and n/2 gives (1 + cos(π/n))/2 ≈ 0.9976.
    const double edge = (1.0 - std::cos(pi / n)) / 2.0;
    for (const Case c : { Case { 0, edge }, Case { n - 1, edge }, Case { n / 2, (1.0 + std::cos(pi / n)) / 2.0 } })
    {
        ComputeFFT analyser(n);
        std::vector<float> x(n, 0.0f);
        x[static_cast<size_t>(c.position)] = 1.0f;
        analyser.fillBuffer(x.data(), n);
        const auto power = spectrumOf(analyser);
        const double w2 = c.weight * c.weight;
        EXPECT_NEAR(power[0], 2.0 * w2, 2.0 * w2 * 1e-5) << "position " << c.position;
        for (size_t k = 1; k < power.size(); ++k)
            ASSERT_NEAR(power[k], w2, w2 * 1e-5) << "position " << c.position << ", bin " << k;
    }
}

TEST(ComputeFFT, TwoChannelsAreAveragedBeforeTheAnalysis)
{
    const auto left = noise(analysisLength, 7);
    std::vector<float> opposite(left.size());
    std::transform(left.begin(), left.end(), opposite.begin(), [](float v) { return -v; });

    ComputeFFT identical(analysisLength);
    // Averaging a channel with itself gives the channel back, so the spectra must match bit for
    // bit.
    identical.fillBuffer(left.data(), left.data(), analysisLength);
    EXPECT_EQ(spectrumOf(identical), spectrumOfSamples(left.data(), analysisLength));

    ComputeFFT cancelling(analysisLength);
    // The average (l − l)/2 is exactly zero for every sample, so every bin must be zero.
    cancelling.fillBuffer(left.data(), opposite.data(), analysisLength);
    const auto power = spectrumOf(cancelling);
    EXPECT_TRUE(std::all_of(power.begin(), power.end(), [](float p) { return p == 0.0f; }));
}

TEST(ComputeFFT, ABlockLongerThanTheMixBufferIsTakenUpToTheRingsRoom)
{
    // 70000 frames: more than the 65536-frame mix buffer. The ring keeps its first 65532.
    constexpr long frames = 70000;
    constexpr long kept = ComputeFFT::historyLength - 4;
    const auto left = noise(frames, 3), right = noise(frames, 4);
    ComputeFFT analyser(analysisLength);
    analyser.fillBuffer(left.data(), right.data(), frames);

    std::vector<float> mixed(frames);
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = (left[i] + right[i]) * 0.5f;
    // Only mixed[0, kept) enters the ring. The spectrum therefore covers mixed[kept − N, kept),
    // and frames from kept to 69999 never count.
    EXPECT_EQ(spectrumOf(analyser), spectrumOfSamples(mixed.data() + kept - analysisLength, analysisLength));
}

TEST(ComputeFFT, EachSpectrumCoversTheNewestSamplesToppedUpFromOlderOnes)
{
    const auto x = noise(3 * analysisLength, 11);
    ComputeFFT analyser(analysisLength);
    analyser.fillBuffer(x.data(), analysisLength);
    const auto first = spectrumOf(analyser);

    // Without new samples a second spectrum repeats the same window.
    EXPECT_EQ(spectrumOf(analyser), first) << "no new samples: the same ones again";

    analyser.fillBuffer(x.data() + analysisLength, analysisLength / 2);
    // After N/2 new samples the window is x[N/2, 3N/2): the newer half of the old window, then the
    // new half.
    EXPECT_EQ(spectrumOf(analyser), spectrumOfSamples(x.data() + analysisLength / 2, analysisLength))
        << "half new: the newer half of the previous ones first";
}

TEST(ComputeFFT, AFullRingDropsSamplesUntilTheNextSpectrum)
{
    constexpr long kept = ComputeFFT::historyLength - 4;
    const auto x = noise(ComputeFFT::historyLength + 5000, 5);
    ComputeFFT analyser(analysisLength);
    for (long start = 0; start < static_cast<long>(x.size()); start += 1000) // blocks as the audio thread feeds them
        analyser.fillBuffer(x.data() + start, std::min<long>(1000, static_cast<long>(x.size()) - start));

    // Once the ring is full, the blocks that follow are dropped, so the window still ends at
    // sample kept.
    EXPECT_EQ(spectrumOf(analyser), spectrumOfSamples(x.data() + kept - analysisLength, analysisLength));

    const auto later = noise(analysisLength, 6);
    analyser.fillBuffer(later.data(), analysisLength);
    // After a spectrum the ring accepts again, and N new samples alone fill the whole window.
    EXPECT_EQ(spectrumOf(analyser), spectrumOfSamples(later.data(), analysisLength)) << "taken again after a spectrum";
}

TEST(ComputeFFT, UnsupportedLengthsAreRefused)
{
    // Zero, negative, too short, too long and non-power-of-two lengths must all throw
    // invalid_argument.
    for (long length : { 0L, -32L, 16L, 48L, 1000L, 65536L })
        EXPECT_THROW(ComputeFFT analyser(length), std::invalid_argument) << length;

    for (long length : { 32L, 32768L })
    {
        ComputeFFT analyser(length);
        const auto x = sine(0.25, static_cast<size_t>(length));
        analyser.fillBuffer(x.data(), length);
        // At 0.25 cycles per sample the peak falls in bin length/4, which is 8 for 32 and 8192 for
        // 32768.
        EXPECT_EQ(strongestBin(spectrumOf(analyser)), static_cast<size_t>(length / 4)) << length;
    }
}
} // namespace
