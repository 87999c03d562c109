// One channel of the band filter: its response against the elliptic prototype mapped through the
// bilinear transform (plus the chain of one-poles), its rows after a prepare, the mix, and what a
// non-finite sample or value does to it.

#include "dsp/CoefsLumeria.h"
#include "dsp/LumeriaChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;
using Complex = std::complex<double>;

//==================================================================================================
// Theory: the analog prototype (pass-band edge 1 rad/s), each section
// (s² + zero²) / (s² + (w0/q) s + w0²) scaled to unit DC gain.

struct Section
{
    double zero, w0, q;
};
const Section prototype[] = {
    { 1.65986, 1.05678, 8.3557 },
    { 1.90085, 0.96098, 2.3791 },
    { 2.72374, 0.76663, 1.0709 },
    { 7.51221, 0.54147, 0.5655 },
};

Complex prototypeAt(Complex s)
{
    Complex h = 1.0;
    for (const auto& p : prototype)
        h *= (s * s + p.zero * p.zero) / (s * s + (p.w0 / p.q) * s + p.w0 * p.w0) * (p.w0 * p.w0) / (p.zero * p.zero);
    return h;
}

/** Frequency of a digital frequency `hz` on the analog axis of row `row`: the bilinear transform
    maps tan(π hz / rate) onto the row's edge tan(π f(r) / 44100). */
double analogFrequency(int row, double hz, double rate)
{
    return std::tan(pi * hz / rate) / std::tan(pi * 20.0 * std::pow(1100.0, row / 511.0) / 44100.0);
}

Complex lowPassAt(int row, double hz, double rate)
{
    return prototypeAt(Complex(0.0, analogFrequency(row, hz, rate)));
}

/** s -> 1/s, scaled so that the pass band lies between -0.0206 and 0 dB. */
Complex highPassAt(int row, double hz, double rate)
{
    return std::pow(10.0, -0.0206 / 20.0) * prototypeAt(1.0 / Complex(0.0, analogFrequency(row, hz, rate)));
}

/** Eight one-poles z += (v - z) k. */
Complex chainAt(double k, double hz, double rate)
{
    const Complex e = std::exp(Complex(0.0, -2.0 * pi * hz / rate));
    return std::pow(k / (1.0 - (1.0 - k) * e), 8);
}

enum class Mode
{
    pass,
    reject
};

/** The channel's response with its rows at `highRow` + 0.5 and `lowRow` + 0.5 (the cascades use
    the whole rows, the chain the targets). */
Complex expectedResponse(Mode mode, int highRow, int lowRow, double hz, double rate)
{
    if (mode == Mode::pass)
        return chainAt((highRow + 0.5) / 512.0, hz, rate) * highPassAt(lowRow, hz, rate) * lowPassAt(highRow, hz, rate);
    return highPassAt(highRow, hz, rate) + chainAt((lowRow + 0.5) / 512.0, hz, rate) * lowPassAt(lowRow, hz, rate);
}

double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

//==================================================================================================
// Measurement

/** A channel at `rate` with gain 1 and mix 1 whose smoothed rows have settled at `highRow` + 0.5
    and `lowRow` + 0.5. */
LumeriaChannel settledChannel(double rate, Mode mode, int highRow, int lowRow, float linearGain = 1.0f)
{
    LumeriaChannel channel;
    channel.prepare(rate);
    constexpr float span = 511.0f - 3.0f;
    channel.setEdges(((float) highRow + 0.5f - 3.0f) / span, ((float) lowRow + 0.5f - 3.0f) / span);
    channel.setReject(mode == Mode::reject);
    channel.setGain(linearGain);
    channel.setMixNow(1.0f);
    std::vector<float> silence(30000, 0.0f);
    channel.process(silence.data(), silence.data(), (int) silence.size());
    return channel;
}

/** Level in dB of the channel's output against its input for a sine of `hz`, after the ringing
    of the sine's onset has died away. */
double measuredDb(LumeriaChannel& channel, double hz, double rate)
{
    constexpr int block = 512;
    constexpr int settle = 48000;
    constexpr int measured = 24576;
    std::vector<float> in(block), out(block);
    double inEnergy = 0.0, outEnergy = 0.0;
    long n = 0;
    for (int done = 0; done < settle + measured; done += block)
    {
        for (int i = 0; i < block; ++i, ++n)
            in[(size_t) i] = (float) (0.5 * std::sin(2.0 * pi * hz * (double) n / rate));
        channel.process(in.data(), out.data(), block);
        if (done < settle)
            continue;
        for (int i = 0; i < block; ++i)
        {
            inEnergy += (double) in[(size_t) i] * in[(size_t) i];
            outEnergy += (double) out[(size_t) i] * out[(size_t) i];
        }
    }
    return 10.0 * std::log10(outEnergy / inEnergy);
}
} // namespace

TEST(LumeriaChannel, ResponseFollowsThePrototypeThroughTheBilinearMap)
{
    struct Case
    {
        Mode mode;
        int highRow, lowRow;
        double rate, hz;
        double atMostDb; // NAN: the theory's level within 0.1 dB; else the level is at most this
        float gain = 1.0f;
    };
    // The rows as designed, at their design rate (another rate's rows: LumeriaChannelRatesTest).
    constexpr double rate = 44100.0;
    const Case cases[] = {
        // Pass band 616..4806 Hz (rows 250 and 400).
        { Mode::pass, 400, 250, rate, 918.8, NAN },
        { Mode::pass, 400, 250, rate, 2297.0, NAN },
        { Mode::pass, 400, 250, rate, 4594.0, NAN },
        { Mode::pass, 400, 250, rate, 643.1, NAN },
        { Mode::pass, 400, 250, rate, 2297.0, NAN, 0.5f },
        { Mode::pass, 400, 250, rate, 275.6, -80.0 },
        { Mode::pass, 400, 250, rate, 11025.0, -80.0 },
        // The same edges rejecting: a notch between them.
        { Mode::reject, 400, 250, rate, 137.8, NAN },
        { Mode::reject, 400, 250, rate, 551.3, NAN },
        { Mode::reject, 400, 250, rate, 13781.0, NAN },
        { Mode::reject, 400, 250, rate, 5513.0, NAN },
        { Mode::reject, 400, 250, rate, 1654.0, -75.0 },
        // High in the table: pass band 2424..9537 Hz (rows 350 and 450).
        { Mode::pass, 450, 350, rate, 4594.0, NAN },
        { Mode::pass, 450, 350, rate, 1148.0, -80.0 },
        { Mode::pass, 450, 350, rate, 18375.0, -80.0 },
        // Low in the table: pass band 156..310 Hz (rows 150 and 200).
        { Mode::pass, 200, 150, rate, 220.0, NAN },
        { Mode::pass, 200, 150, rate, 60.0, -80.0 },
        { Mode::pass, 200, 150, rate, 1500.0, -80.0 },
        // Low = High, passing: a narrow band around the edge (1221 Hz at row 300).
        { Mode::pass, 300, 300, rate, 1220.7, NAN },
        { Mode::pass, 300, 300, rate, 1281.7, NAN },
        { Mode::pass, 300, 300, rate, 1831.0, -55.0 },
        { Mode::pass, 300, 300, rate, 814.0, -55.0 },
        // Low = High, rejecting: nearly flat, with a shallow dip at the edge.
        { Mode::reject, 300, 300, rate, 305.0, NAN },
        { Mode::reject, 300, 300, rate, 1220.7, NAN },
        { Mode::reject, 300, 300, rate, 1159.0, NAN },
        { Mode::reject, 300, 300, rate, 4882.0, NAN },
    };
    for (const auto& c : cases)
    {
        auto channel = settledChannel(c.rate, c.mode, c.highRow, c.lowRow, c.gain);
        const double level = measuredDb(channel, c.hz, c.rate);
        const double theory = decibels(c.gain * std::abs(expectedResponse(c.mode, c.highRow, c.lowRow, c.hz, c.rate)));
        const char* mode = c.mode == Mode::pass ? "pass" : "reject";
        if (std::isnan(c.atMostDb))
            EXPECT_NEAR(level, theory, 0.1) << mode << " " << c.highRow << "/" << c.lowRow << " at " << c.hz << " Hz, "
                                            << c.rate << " Hz";
        else
            EXPECT_LE(level, c.atMostDb) << mode << " " << c.highRow << "/" << c.lowRow << " at " << c.hz
                                         << " Hz, " << c.rate << " Hz (theory " << theory << " dB)";
    }
}

TEST(LumeriaChannel, RejectingWithEqualEdgesStaysNearlyFlatAcrossTheBand)
{
    auto channel = settledChannel(48000.0, Mode::reject, 300, 300);
    for (double hz = 40.0; hz < 20000.0; hz *= 1.5)
    {
        const double level = measuredDb(channel, hz, 48000.0);
        EXPECT_GT(level, -6.0) << hz << " Hz";
        EXPECT_LT(level, 0.1) << hz << " Hz";
    }
}

TEST(LumeriaChannel, MixZeroGivesTheInputUnchanged)
{
    auto channel = settledChannel(48000.0, Mode::pass, 400, 250);
    channel.setMix(0.0f);
    std::vector<float> in(4096), out(4096);
    for (int block = 0; block < 100; ++block)
    {
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = (float) (0.5 * std::sin(0.37 * (double) (i + in.size() * (size_t) block)));
        channel.process(in.data(), out.data(), (int) in.size());
    }
    EXPECT_EQ(out, in);
}

TEST(LumeriaChannel, RowsGlideFromTheirStartRows)
{
    struct Case
    {
        LumeriaChannel::StartRows start;
        bool reject;
    };
    // The stereo channels start at 100 (low-pass) and 400 (high-pass), the mono one at 100 and 100.
    const Case cases[] = { { { 100.0f, 400.0f }, false }, { { 100.0f, 100.0f }, false }, { { 100.0f, 100.0f }, true } };
    for (const auto& c : cases)
    {
        LumeriaChannel channel(c.start);
        channel.setEdges(0.5f, 0.25f);
        channel.setReject(c.reject);
        const float lowPassTarget = c.reject ? channel.getLowRowTarget() : channel.getHighRowTarget();
        const float highPassTarget = c.reject ? channel.getHighRowTarget() : channel.getLowRowTarget();
        std::vector<float> x(1000, 0.25f);
        channel.process(x.data(), x.data(), (int) x.size());
        const double remaining = std::pow(1.0 - 0.001, 1000.0);
        EXPECT_NEAR(channel.getSmoothedLowPassRow(), lowPassTarget + (c.start.lowPass - lowPassTarget) * remaining, 0.01);
        EXPECT_NEAR(channel.getSmoothedHighPassRow(), highPassTarget + (c.start.highPass - highPassTarget) * remaining,
                    0.01);
    }
}

TEST(LumeriaChannel, PrepareTakesTheRowOfTheLowestEdgeForTheSameEdgesAndClearsTheMemories)
{
    auto channel = settledChannel(44100.0, Mode::pass, 400, 250);
    const float lowPassRow = channel.getSmoothedLowPassRow();
    std::vector<float> x(2048, 0.5f);
    channel.process(x.data(), x.data(), (int) x.size());

    // Edge value 0 on row 3.338, value 1 on row 511, as the 96 kHz texts name them.
    channel.prepare(96000.0, 3.338f);
    EXPECT_NEAR(channel.getHighRowTarget(), 3.338f + (400.5f - 3.0f) / 508.0f * (511.0f - 3.338f), 1e-3f);
    EXPECT_NEAR(channel.getLowRowTarget(), 3.338f + (250.5f - 3.0f) / 508.0f * (511.0f - 3.338f), 1e-3f);
    EXPECT_NEAR(channel.getSmoothedLowPassRow(), lowPassRow, 0.5f); // glides on from where it was

    std::vector<float> silence(64, 0.0f);
    channel.process(silence.data(), silence.data(), (int) silence.size());
    for (float s : silence)
        ASSERT_EQ(s, 0.0f);
}

TEST(LumeriaChannel, ANonFiniteSampleLeavesNothingBehindAfterItsBlock)
{
    const float hostile[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() };
    for (const Mode mode : { Mode::pass, Mode::reject })
        for (float bad : hostile)
        {
            auto hit = settledChannel(48000.0, mode, 400, 250);
            auto clean = settledChannel(48000.0, mode, 400, 250);
            std::vector<float> a(256), b(256);
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = b[i] = (float) std::sin(0.1 * (double) i);
            a[100] = bad;
            b[100] = 0.0f;
            hit.process(a.data(), a.data(), (int) a.size());
            clean.process(b.data(), b.data(), (int) b.size());
            clean.reset();

            for (size_t i = 0; i < a.size(); ++i)
                a[i] = b[i] = (float) std::sin(0.2 * (double) i);
            hit.process(a.data(), a.data(), (int) a.size());
            clean.process(b.data(), b.data(), (int) b.size());
            EXPECT_EQ(a, b) << bad << (mode == Mode::pass ? " passing" : " rejecting");
        }
}

TEST(LumeriaChannel, HostileValuesKeepTheRowsInTheTableAndTheOutputFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float high, low, gain, mix;
    };
    const Case cases[] = { { nan, nan, nan, nan }, { inf, -inf, inf, inf }, { 2.0f, -1.0f, -3.0f, 5.0f },
                           { -inf, inf, 1e30f, -inf } };
    for (const auto& c : cases)
    {
        LumeriaChannel channel;
        channel.prepare(48000.0);
        channel.setEdges(c.high, c.low);
        channel.setGain(c.gain);
        channel.setMix(c.mix);
        for (const bool reject : { false, true })
        {
            channel.setReject(reject);
            std::vector<float> x(20000);
            for (size_t i = 0; i < x.size(); ++i)
                x[i] = (float) std::sin(0.05 * (double) i);
            channel.process(x.data(), x.data(), (int) x.size());
            for (float s : x)
                ASSERT_TRUE(std::isfinite(s)) << c.high << " " << c.low << " " << c.gain << " " << c.mix;
            for (float row : { channel.getHighRowTarget(), channel.getLowRowTarget(), channel.getSmoothedLowPassRow(),
                               channel.getSmoothedHighPassRow() })
            {
                EXPECT_GE(row, 3.0f);
                EXPECT_LE(row, 511.0f);
            }
        }
    }
}

TEST(LumeriaChannel, APairGivesWhatItsTwoChannelsGiveOneByOne)
{
    struct Setting
    {
        bool reject;
        float high, low, gain, mix;
    };
    struct Case
    {
        Setting a, b, then; // `then`: channel a's values after the first blocks, while its rows glide
    };
    const Case cases[] = {
        { { false, 0.75f, 0.37f, 1.0f, 1.0f }, { true, 0.6f, 0.45f, 2.0f, 1.0f }, { true, 0.2f, 0.1f, 0.5f, 0.3f } },
        { { true, 0.9f, 0.9f, 1.0f, 0.5f }, { false, 0.3f, 0.3f, 1.0f, 0.0f }, { false, 1.0f, 0.0f, 3.0f, 1.0f } },
        { { false, 0.5f, 0.6f, 0.1f, 1.0f }, { false, 0.5f, 0.6f, 0.1f, 1.0f }, { false, 0.05f, 0.0f, 1.0f, 1.0f } },
    };
    const auto apply = [](LumeriaChannel& c, const Setting& s) {
        c.setReject(s.reject);
        c.setEdges(s.high, s.low);
        c.setGain(s.gain);
        c.setMix(s.mix);
    };
    for (const auto& c : cases)
    {
        LumeriaChannel pairA, pairB({ 100.0f, 100.0f }), aloneA, aloneB({ 100.0f, 100.0f });
        for (auto* ch : { &pairA, &pairB, &aloneA, &aloneB })
            ch->prepare(96000.0);
        apply(pairA, c.a);
        apply(aloneA, c.a);
        apply(pairB, c.b);
        apply(aloneB, c.b);

        std::vector<float> inA(777), inB(777), outA(777), outB(777), expectA(777), expectB(777);
        for (int block = 0; block < 40; ++block)
        {
            if (block == 10)
            {
                apply(pairA, c.then);
                apply(aloneA, c.then);
            }
            for (size_t i = 0; i < inA.size(); ++i)
            {
                const double t = (double) (i + inA.size() * (size_t) block);
                inA[i] = (float) (0.5 * std::sin(0.013 * t) + 0.3 * std::sin(0.9 * t));
                inB[i] = (float) (0.4 * std::sin(0.21 * t));
            }
            if (block == 20)
                inB[5] = std::numeric_limits<float>::quiet_NaN(); // cleared in b alone
            LumeriaChannel::processPair(pairA, pairB, inA.data(), inB.data(), outA.data(), outB.data(), (int) inA.size());
            aloneA.process(inA.data(), expectA.data(), (int) inA.size());
            aloneB.process(inB.data(), expectB.data(), (int) inB.size());
            ASSERT_EQ(outA, expectA) << "block " << block;
            if (block != 20)
            {
                ASSERT_EQ(outB, expectB) << "block " << block;
            }
        }
    }
}

// A channel alone runs the stages of successive samples side by side (differently again once
// nothing glides); a channel paired with one that glides runs sample after sample, so the pair
// shows what every arrangement must give.
TEST(LumeriaChannel, EveryBlockLengthGivesTheSamplesOfTheSampleBySamplePath)
{
    const int blockSizes[] = { 1, 7, 8, 9, 13, 64, 777 };
    for (const bool moving : { false, true })
        for (const Mode mode : { Mode::pass, Mode::reject })
            for (const float mix : { 1.0f, 0.4f })
                for (const int frames : blockSizes)
                {
                    auto alone = settledChannel(48000.0, mode, 400, 250, 1.5f);
                    auto paired = settledChannel(48000.0, mode, 400, 250, 1.5f);
                    alone.setMixNow(mix);
                    paired.setMixNow(mix);
                    LumeriaChannel gliding;
                    gliding.prepare(48000.0);

                    std::vector<float> inPlace((size_t) frames), in((size_t) frames), out((size_t) frames),
                        partner((size_t) frames);
                    long n = 0;
                    for (int block = 0; block < 3000 / frames + 3; ++block)
                    {
                        gliding.setGain(block % 2 == 0 ? 2.0f : 0.5f); // never settles
                        if (moving)
                        {
                            // Rows, gain and mix all on their way somewhere else every 100 samples.
                            const bool up = (n / 100) % 2 == 0;
                            for (auto* c : { &alone, &paired })
                            {
                                c->setEdges(up ? 0.8f : 0.6f, up ? 0.3f : 0.5f);
                                c->setGain(up ? 1.0f : 2.5f);
                                c->setMix(up ? mix : 0.5f * mix);
                            }
                        }
                        for (int i = 0; i < frames; ++i, ++n)
                        {
                            in[(size_t) i] = (float) (0.6 * std::sin(0.07 * (double) n) + 0.3 * std::sin(0.61 * (double) n));
                            partner[(size_t) i] = (float) std::sin(0.02 * (double) n);
                        }
                        inPlace = in;
                        alone.process(inPlace.data(), inPlace.data(), frames);
                        LumeriaChannel::processPair(paired, gliding, in.data(), partner.data(), out.data(),
                                                    partner.data(), frames);
                        ASSERT_EQ(0, std::memcmp(inPlace.data(), out.data(), sizeof(float) * (size_t) frames))
                            << (moving ? "moving, " : "settled, ") << (mode == Mode::pass ? "passing" : "rejecting")
                            << ", mix " << mix << ", blocks of " << frames << ", block " << block;
                    }
                }
}
