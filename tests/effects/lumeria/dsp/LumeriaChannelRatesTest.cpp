// The band filter at rates other than 44.1 kHz: the same rows give the same band, its half-power
// edges measured from the channel's impulse response; any rate gives bounded output; a pair at two
// rates gives what each channel gives alone.

#include "HalfPowerEdges.h"

#include "dsp/LumeriaChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double referenceRate = 44100.0;

enum class Mode
{
    pass,
    reject
};

/** What a channel at `rate` with gain 1 and mix 1, its rows settled at `highRow` + 0.5 and
    `lowRow` + 0.5, gives for a unit impulse: a quarter of a second, by which every row's
    response has died away. */
std::vector<double> impulseResponse(double rate, Mode mode, int highRow, int lowRow)
{
    LumeriaChannel channel;
    channel.prepare(rate);
    constexpr float span = 511.0f - 3.0f;
    channel.setEdges(((float) highRow + 0.5f - 3.0f) / span, ((float) lowRow + 0.5f - 3.0f) / span);
    channel.setReject(mode == Mode::reject);
    channel.setGain(1.0f);
    channel.setMixNow(1.0f);
    std::vector<float> samples(40000, 0.0f);
    channel.process(samples.data(), samples.data(), (int) samples.size());

    samples.assign((size_t) (rate / 4.0), 0.0f);
    samples[0] = 1.0f;
    channel.process(samples.data(), samples.data(), (int) samples.size());
    return { samples.begin(), samples.end() };
}
} // namespace

TEST(LumeriaChannelRates, TheSameRowsSoundTheSameBandAtEveryRate)
{
    // Each band's half-power edges at 44.1 kHz, where the rows were designed, against those at
    // every other rate, as far as both rates reach (0.49 of the lower rate).
    struct Case
    {
        Mode mode;
        int highRow, lowRow;
    };
    const Case cases[] = {
        { Mode::pass, 385, 193 },   // 264..3221 Hz (the default program's 300 and 4000 Hz)
        { Mode::reject, 385, 193 }, // a notch 300..3675 Hz
        { Mode::pass, 250, 150 },   // low: 146..576 Hz
        { Mode::reject, 250, 150 },
        { Mode::pass, 480, 300 },   // high: 1144..8470 Hz
        { Mode::reject, 480, 300 }, // 1286..13968 Hz
        { Mode::pass, 505, 400 },   // 4527..20345 Hz: the upper edge near 44.1 kHz's Nyquist frequency
        { Mode::pass, 300, 300 },   // Low = High, passing: a narrow band around 1.2 kHz
        { Mode::reject, 410, 380 }, // a narrow notch, 30 rows wide
    };
    const double rates[] = { 22050.0, 32000.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    for (const auto& c : cases)
    {
        const char* mode = c.mode == Mode::pass ? "pass" : "reject";
        const auto reference = impulseResponse(referenceRate, c.mode, c.highRow, c.lowRow);
        for (double rate : rates)
        {
            const double top = 0.49 * std::min(rate, referenceRate);
            const auto expected = halfPower::edges(reference, referenceRate, top);
            const auto measured = halfPower::edges(impulseResponse(rate, c.mode, c.highRow, c.lowRow), rate, top);
            ASSERT_FALSE(expected.empty()) << mode << " " << c.highRow << "/" << c.lowRow;
            ASSERT_EQ(measured.size(), expected.size())
                << mode << " " << c.highRow << "/" << c.lowRow << " at " << rate << " Hz: edges" << halfPower::listed(measured)
                << ", at 44.1 kHz" << halfPower::listed(expected);
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NEAR(measured[i] / expected[i], 1.0, 0.02)
                    << mode << " " << c.highRow << "/" << c.lowRow << " at " << rate << " Hz: edge " << measured[i]
                    << " Hz, at 44.1 kHz " << expected[i] << " Hz";
        }
    }
}

TEST(LumeriaChannelRates, AnyRateGivesBoundedOutputOnTheWholeTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double rates[] = { 1.0, 8000.0, 11025.0, 768000.0, 1e6, 1e300, -48000.0, 0.0, nan, inf };
    struct Edges
    {
        float high, low;
    };
    const Edges edges[] = { { 1.0f, 0.0f }, { 0.0f, 0.0f }, { 1.0f, 1.0f }, { 0.6f, 0.4f } };
    for (double rate : rates)
        for (const auto& e : edges)
            for (const bool reject : { false, true })
            {
                LumeriaChannel channel;
                channel.prepare(rate);
                channel.setEdges(e.high, e.low);
                channel.setReject(reject);
                channel.setGain(1.0f);
                channel.setMixNow(1.0f);
                std::vector<float> x(30000);
                for (size_t i = 0; i < x.size(); ++i)
                    x[i] = (float) (0.5 * std::sin(0.05 * (double) i) + 0.4 * std::sin(2.9 * (double) i));
                channel.process(x.data(), x.data(), (int) x.size());
                double peak = 0.0;
                for (float s : x)
                    peak = std::isfinite(s) ? std::max(peak, (double) std::abs(s)) : inf;
                EXPECT_LT(peak, 4.0) << rate << " Hz, edges " << e.high << "/" << e.low << (reject ? " reject" : " pass");
            }
}

TEST(LumeriaChannelRates, APairAtTwoRatesGivesWhatEachChannelGivesAlone)
{
    LumeriaChannel pairA, pairB, aloneA, aloneB;
    pairA.prepare(96000.0);
    aloneA.prepare(96000.0);
    pairB.prepare(48000.0);
    aloneB.prepare(48000.0);
    for (auto* c : { &pairA, &pairB, &aloneA, &aloneB })
    {
        c->setEdges(0.7f, 0.3f); // gliding there from the start rows: the pair's shared path
        c->setGain(1.0f);
        c->setMix(1.0f);
    }
    std::vector<float> a(512), b(512), expectA(512), expectB(512);
    for (int block = 0; block < 20; ++block)
    {
        for (size_t i = 0; i < a.size(); ++i)
        {
            const double t = (double) (i + a.size() * (size_t) block);
            a[i] = (float) std::sin(0.05 * t);
            b[i] = (float) std::sin(0.3 * t);
        }
        aloneA.process(a.data(), expectA.data(), (int) a.size());
        aloneB.process(b.data(), expectB.data(), (int) b.size());
        LumeriaChannel::processPair(pairA, pairB, a.data(), b.data(), a.data(), b.data(), (int) a.size());
        ASSERT_EQ(a, expectA) << "block " << block;
        ASSERT_EQ(b, expectB) << "block " << block;
    }
}
