#include "VantrelMonoRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace vantrelmonotest;

namespace
{
/** Normalised X pos or Y pos of a plane coordinate -1..1. */
float posValue(double plane)
{
    return (float) ((plane + 1.0) / 2.0);
}

struct Echo
{
    double delay = 0.0;
    double gain = 0.0;
};

/** Delay (centre of mass) and gain (sum) of a channel's response from sample 1 on: sample 0
    holds the dry part, the echo comes at least 4 samples late. */
Echo echoOf(const std::vector<float>& y)
{
    Echo e;
    for (size_t n = 1; n < y.size(); ++n)
    {
        e.gain += y[n];
        e.delay += (double) n * y[n];
    }
    if (e.gain != 0.0)
        e.delay /= e.gain;
    return e;
}

struct SpreadCase
{
    std::string name;
    double x, y; ///< where the source stands, plane units
    float amplitudeVariation, vantrelVariation;
    int outputs;
    double rate;
    int64_t lineLength;
    double delay;              ///< samples
    std::vector<double> gains; ///< echo gain per channel
    std::vector<int> dry;      ///< channels that carry the dry input
};

// Every row at Mix 0.5 and 0 dB (linear gain 2): an echo gain is 0.5² × 2 × level × the weight
// (1 - |dx|)(1 - |dy|), each factor 0 from 1 apart, of each speaker on the channel. The delay is
// max(4, variation × distance × L + 1), the distance |source| / √2; the level (1 + i/200)^-2
// with i = distance × Amplitude Variation × 4096, at most 4095.
const double farCornerLevel = 1.0 / ((1.0 + 4095.0 / 200.0) * (1.0 + 4095.0 / 200.0)); // 0.0021744
const double root2Over2 = std::sqrt(0.5);

const SpreadCase spreadCases[] = {
    // The listener: 0.293 of the level on each side, 4 samples.
    { "centre, stereo", 0.0, 0.0, 0.5f, 0.5f, 2, 44100.0, 16384, 4.0, { 0.1465, 0.1465 }, { 0, 1 } },
    // One or three outputs: both front speakers feed channel 0, the other channels stay silent.
    { "centre, mono out", 0.0, 0.0, 0.5f, 0.5f, 1, 44100.0, 16384, 4.0, { 0.293 }, { 0 } },
    { "centre, three outputs", 0.0, 0.0, 0.5f, 0.5f, 3, 44100.0, 16384, 4.0, { 0.293, 0.0, 0.0 }, { 0 } },
    // Right of the listener, full Vantrel Variation: 0.7071·L + 1 samples, in samples of each line.
    { "(1, 0) at 44.1 kHz", 1.0, 0.0, 0.0f, 1.0f, 2, 44100.0, 16384, root2Over2 * 16384 + 1, { 0.0, 0.3535 }, { 0, 1 } },
    { "(1, 0) at 96 kHz", 1.0, 0.0, 0.0f, 1.0f, 2, 96000.0, 32768, root2Over2 * 32768 + 1, { 0.0, 0.3535 }, { 0, 1 } },
    { "(1, 0) at 192 kHz", 1.0, 0.0, 0.0f, 1.0f, 2, 192000.0, 65536, root2Over2 * 65536 + 1, { 0.0, 0.3535 }, { 0, 1 } },
    { "(1, 0), mono out", 1.0, 0.0, 0.0f, 1.0f, 1, 44100.0, 16384, root2Over2 * 16384 + 1, { 0.3535 }, { 0 } },
    // The far corner at full Amplitude Variation: the last attenuation entry, heard by the
    // front-right speaker of four at (0.5, 0.5) with weight 0.25.
    { "far corner, quad", 1.0, 1.0, 1.0f, 0.0f, 4, 48000.0, 16384, 4.0, { 0.0, 0.125 * farCornerLevel, 0.0, 0.0 }, { 0, 1 } },
    // More than 1 from the right speaker in x: nothing there; the left one weighs 0.707 × 0.5.
    { "left, more than 1 from the right speaker", -1.0, 0.5, 0.0f, 0.0f, 2, 44100.0, 16384, 4.0, { 0.17675, 0.0 }, { 0, 1 } },
    // Eight outputs, source at (0.5, 0.5): the right-hand ring in the channel order of the layout.
    { "eight outputs", 0.5, 0.5, 0.0f, 0.0f, 8, 44100.0, 16384, 4.0,
      { 0.09775, 0.32725, 0.0, 0.32725, 0.0, 0.09775, 0.0, 0.0 }, { 0, 1 } },
    // 5.1: the dry input goes to the centre (channel 2), channel 3 (LFE) stays silent.
    { "six outputs", 0.0, 0.0, 0.0f, 0.0f, 6, 44100.0, 16384, 4.0,
      { 0.1235, 0.1235, 0.1465, 0.0, 0.1122, 0.1122 }, { 2 } },
    // Five outputs: the centre speaker and the dry input on channel 4.
    { "five outputs", 0.0, 0.0, 0.0f, 0.0f, 5, 44100.0, 16384, 4.0, { 0.1235, 0.1235, 0.1122, 0.1122, 0.1465 }, { 4 } },
};

void PrintTo(const SpreadCase& c, std::ostream* os)
{
    *os << c.name;
}

class VantrelMonoSpread : public ::testing::TestWithParam<SpreadCase>
{
};
} // namespace

TEST_P(VantrelMonoSpread, AStandingSourceIsHeardOnceWithTheDelayAndGainsOfItsPlace)
{
    const auto& c = GetParam();
    Rig rig(c.rate, c.outputs);
    ASSERT_EQ(rig.path->getLineLength(), c.lineLength);
    rig.path->setXPos(posValue(c.x));
    rig.path->setYPos(posValue(c.y));
    rig.path->setAmplitudeVariation(c.amplitudeVariation);
    rig.path->setVantrelVariation(c.vantrelVariation);
    rig.path->setMix(0.5f);
    rig.settle();

    std::vector<float> impulse((size_t) c.lineLength + 64, 0.0f);
    impulse[0] = 1.0f;
    rig.render(impulse, 1000);

    // The float glides of the variation and the distance (0.0001 a sample) stop where a step falls
    // below half a float step: some 3e-4 short of where they head, 6e-4 with the step's rounding.
    const double delayTolerance = 6.0e-4 * (double) c.lineLength * (c.vantrelVariation + 1.0) + 0.05;
    for (int ch = 0; ch < c.outputs; ++ch)
    {
        const auto& out = rig.channels[(size_t) ch];
        const bool dry = std::find(c.dry.begin(), c.dry.end(), ch) != c.dry.end();
        EXPECT_NEAR(out[0], dry ? 0.5f : 0.0f, 1e-4f) << "channel " << ch;

        const double expected = c.gains[(size_t) ch];
        const auto echo = echoOf(out);
        EXPECT_NEAR(echo.gain, expected, 1e-7 + 2e-3 * expected) << "channel " << ch;
        if (expected > 0.0)
        {
            EXPECT_NEAR(echo.delay, c.delay, delayTolerance) << "channel " << ch;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VantrelMonoSpread, ::testing::ValuesIn(spreadCases),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum((unsigned char) ch) ? ch : '_';
                             return name;
                         });

TEST(VantrelMonoSignalPath, AnImpulseComesOutFourSamplesLateAtEveryBlockLength)
{
    for (int block : { 1, 2, 3, 4, 5, 7, 64, 333, 1024, 4096, 8192 })
    {
        Rig rig(44100.0, 2);
        rig.settle();
        std::vector<float> impulse(20000, 0.0f);
        impulse[0] = 1.0f;
        rig.render(impulse, block);

        // Listener's place: 0.293 a side at full mix and linear gain 2.
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto& out = rig.channels[(size_t) ch];
            const auto peak = std::max_element(out.begin(), out.end(),
                                               [](float a, float b) { return std::fabs(a) < std::fabs(b); });
            EXPECT_EQ(peak - out.begin(), 4) << "block " << block << " channel " << ch;
            EXPECT_NEAR(out[4], 2.0 * (1.0 - 0.707), 2e-3) << "block " << block << " channel " << ch;
        }
    }
}
