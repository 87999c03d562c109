/*
 * Checks that the shared FFT tables for an order live only while some analyser of that order
 * exists. fftCosineTable(M) is non-null while order M is built, and each test starts from fftFree.
 * Analysers created and destroyed, also on concurrent threads, must build and release the tables
 * without disturbing a transform running on another thread.
 */
#include "dsp/ComputeFFT.h"
#include "dsp/RealFft.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace rastrel;

namespace
{
constexpr long order = 14;
// Order 14 gives 16384 samples, the analysers' length.
constexpr long length = 1L << order;

bool tablesBuilt(long M)
{
    return fftCosineTable(M) != nullptr;
}

TEST(FftTableLifetime, TheLastAnalyserToGoReleasesTheTablesAndANewOneBuildsThemAgain)
{
    // Releases the tables of earlier tests so that only this test's analysers count.
    fftFree();
    auto first = std::make_unique<ComputeFFT>(length);
    auto second = std::make_unique<ComputeFFT>(length);
    ASSERT_TRUE(tablesBuilt(order));

    first.reset();
    EXPECT_TRUE(tablesBuilt(order)) << "one analyser still uses them";
    second.reset();
    EXPECT_FALSE(tablesBuilt(order));

    ComputeFFT third(length);
    EXPECT_TRUE(tablesBuilt(order));
}

TEST(FftTableLifetime, ARefusedLengthLeavesTheCountAlone)
{
    fftFree();
    {
        ComputeFFT analyser(length);
        // A refused length throws without counting as a user, so the one real analyser still frees
        // the tables at its scope's end.
        EXPECT_ANY_THROW(ComputeFFT refused(100));
        EXPECT_TRUE(tablesBuilt(order));
    }
    EXPECT_FALSE(tablesBuilt(order)) << "the one real analyser was the last";
}

/** A spectrum whose peak and level are known: a sine at the centre of bin 1000. */
class SineAnalyser
{
public:
    SineAnalyser() : analyser(length)
    {
        std::vector<float> x(length);
        for (long i = 0; i < length; ++i)
            x[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * 1000.0 * i / length));
        analyser.fillBuffer(x.data(), length);
    }

    bool spectrumIsRight()
    {
        const float* power = analyser.getSpectrum();
        // Amplitude 1 at a bin centre gives (N/4)^2 = 4096^2 = 16777216, while bin 500, far from
        // the peak, must stay below 1.
        const double expected = std::pow(length / 4.0, 2.0);
        return std::fabs(power[1000] - expected) < expected * 1e-3 && power[500] < 1.0f;
    }

private:
    ComputeFFT analyser;
};

TEST(FftTableLifetime, AnalysersComeAndGoOnTwoThreadsWhileAThirdTransforms)
{
    fftFree();
    constexpr int rounds = 100;
    std::atomic<int> churnersDone { 0 };
    std::atomic<bool> transformsRight { true };
    std::atomic<int> spectra { 0 };

    {
        auto steady = std::make_unique<SineAnalyser>();
        std::thread transformer([&] {
            // Runs until both churners are through, with at least a few spectra in any case.
            while (churnersDone.load() < 2 || spectra.load() < 3)
            {
                // Each call transforms the same samples again, so any table freed or rebuilt under
                // it shows up as a wrong level.
                if (!steady->spectrumIsRight())
                    transformsRight = false;
                ++spectra;
            }
        });

        // Lengths of other orders make the churners build tables beside the ones in use.
        auto churn = [&](std::vector<long> lengths) {
            for (int i = 0; i < rounds; ++i)
            {
                // The lengths give orders 5, 10, 15 on one thread and 6, 12, 13 on the other.
                // Analyser b keeps raising and dropping the count of order 14 beside the steady
                // analyser.
                ComputeFFT a(lengths[static_cast<size_t>(i) % lengths.size()]);
                ComputeFFT b(length);
            }
            ++churnersDone;
        };
        std::thread left(churn, std::vector<long> { 32, 1024, 32768 });
        std::thread right(churn, std::vector<long> { 64, 4096, 8192 });
        left.join();
        right.join();
        transformer.join();
        EXPECT_TRUE(transformsRight.load());
        EXPECT_TRUE(tablesBuilt(order)) << "the steady analyser still lives";
    }
    EXPECT_FALSE(tablesBuilt(order));
    // 32768 is order 15, which only the churners used, so it must be released as well.
    EXPECT_FALSE(tablesBuilt(15));

    // Without a steady analyser the count falls to 0 and rises again on both threads.
    auto churnAlone = [] {
        for (int i = 0; i < rounds; ++i)
            ComputeFFT a(i % 2 == 0 ? 32 : length);
    };
    std::thread left(churnAlone), right(churnAlone);
    left.join();
    right.join();
    EXPECT_FALSE(tablesBuilt(order));
    EXPECT_FALSE(tablesBuilt(5));
    // The tables must build again after all that churn, and give a correct spectrum.
    EXPECT_TRUE(SineAnalyser().spectrumIsRight());
}
} // namespace
