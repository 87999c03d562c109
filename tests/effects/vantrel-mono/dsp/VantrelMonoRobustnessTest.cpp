#include "VantrelMonoRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace vantrelmonotest;

//==================================================================================================
// Host bypass

TEST(VantrelMonoSignalPath, BypassGlidesToTheDryInputAtFiveTenThousandthsASampleAndBack)
{
    for (int outputs : { 1, 2 })
    {
        // Straight ahead at y = 1 the stereo pair hears nothing: the output is the dry part
        // (1 - mix) × input alone, so a constant input of 1 reads the smoothed mix as 1 - output.
        Rig rig(44100.0, outputs);
        rig.path->setYPos(1.0f);
        rig.render(std::vector<float>(200000, 1.0f), 4096);
        const double settled = 1.0 - rig.channels[0].back();
        ASSERT_NEAR(settled, 1.0, 1e-4);

        // A host that bypasses hands over long blocks whole.
        const int frames = 8192;
        rig.render(std::vector<float>((size_t) frames, 1.0f), frames, true);
        for (int n = 0; n < frames; n += 97)
            ASSERT_NEAR(1.0 - rig.channels[0][(size_t) n], settled * std::pow(1.0 - 0.0005, n + 1), 1e-4)
                << outputs << " outputs, bypassed frame " << n;
        const double left = 1.0 - rig.channels[0].back();

        rig.render(std::vector<float>((size_t) frames, 1.0f), 100);
        for (int n = 0; n < frames; n += 97)
            ASSERT_NEAR(rig.channels[0][(size_t) n], (1.0 - left) * std::pow(1.0 - 0.0005, n + 1), 1e-4)
                << outputs << " outputs, frame " << n << " after the bypass";
    }
}

//==================================================================================================
// Values from outside

namespace
{
using Setter = void (VantrelMonoSignalPath::*)(float);

struct HostileCase
{
    const char* name;
    Setter setter;
};

const HostileCase hostileSetters[] = {
    { "Gain", &VantrelMonoSignalPath::setGain },
    { "Mix", &VantrelMonoSignalPath::setMix },
    { "Amplitude Variation", &VantrelMonoSignalPath::setAmplitudeVariation },
    { "Vantrel Variation", &VantrelMonoSignalPath::setVantrelVariation },
    { "Following Time", &VantrelMonoSignalPath::setFollowingTime },
    { "Circle Amplitude", &VantrelMonoSignalPath::setCircleAmplitude },
    { "Circle Frequency", &VantrelMonoSignalPath::setCircleFrequency },
    { "X pos", &VantrelMonoSignalPath::setXPos },
    { "Y pos", &VantrelMonoSignalPath::setYPos },
};

/** Eight outputs of noise through a path with every value mid-range but the one `c` writes. */
std::vector<std::vector<float>> renderWith(const HostileCase& c, float value)
{
    Rig rig(44100.0, 8);
    rig.path->setAmplitudeVariation(0.6f);
    rig.path->setVantrelVariation(0.7f);
    rig.path->setCircleAmplitude(0.4f);
    rig.path->setCircleFrequency(0.8f);
    rig.path->setFollowingTime(0.01f);
    rig.path->setXPos(0.3f);
    rig.path->setYPos(0.6f);
    (rig.path.get()->*c.setter)(value);
    rig.render(noise(60000), 999);
    return rig.channels;
}
} // namespace

TEST(VantrelMonoSignalPath, AValueFromOutsideActsAsTheNearestValueInRangeAndNaNAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // From a corrupt chunk or a careless caller; what each must act as.
    const struct
    {
        float given, actsAs;
    } values[] = { { nan, 0.0f }, { 3.0f, 1.0f }, { -1.0f, 0.0f }, { inf, 1.0f }, { -inf, 0.0f }, { 1e30f, 1.0f } };

    for (const auto& setter : hostileSetters)
        for (const auto& v : values)
        {
            const auto hostile = renderWith(setter, v.given);
            const auto clipped = renderWith(setter, v.actsAs);
            for (size_t ch = 0; ch < hostile.size(); ++ch)
                for (size_t n = 0; n < hostile[ch].size(); ++n)
                {
                    ASSERT_TRUE(std::isfinite(hostile[ch][n])) << setter.name << " " << v.given << " ch " << ch << " " << n;
                    ASSERT_EQ(hostile[ch][n], clipped[ch][n]) << setter.name << " " << v.given << " ch " << ch << " " << n;
                }
        }
}

TEST(VantrelMonoSignalPath, CircleFrequencyThreeStepsNoFasterThanAHundredHertz)
{
    VantrelMonoSignalPath path;
    path.setCircleFrequency(3.0f);
    // 100 Hz at 44100 Hz: 4096 × 100 / 44100 table units a sample.
    EXPECT_NEAR(path.getPhaseIncrement(), 4096.0 * 100.0 / 44100.0, 1e-3);
    path.setCircleFrequency(-3.0f);
    EXPECT_NEAR(path.getPhaseIncrement(), -4096.0 * 100.0 / 44100.0, 1e-3);
}

//==================================================================================================
// Any block, any layout

TEST(VantrelMonoSignalPath, OutputStaysFiniteAndBoundedForEveryBlockLengthAndLayout)
{
    uint32_t seed = 7;
    const auto draw = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return (int) ((seed >> 8) % (uint32_t) below);
    };
    for (int outputs : { 1, 2, 3, 4, 5, 6, 7, 8, 9 })
        for (float frequency : { 0.0f, 0.499999f, 0.500001f, 1.0f })
        {
            // Everything at its loudest and fastest, the farthest lines.
            Rig rig(192000.0, outputs);
            rig.path->setGain(1.0f);
            rig.path->setCircleAmplitude(1.0f);
            rig.path->setCircleFrequency(frequency);
            rig.path->setXPos(1.0f);
            rig.path->setYPos(0.0f);
            rig.path->setAmplitudeVariation(1.0f);
            rig.path->setVantrelVariation(1.0f);

            int done = 0;
            while (done < 60000)
            {
                const int block = draw(4) == 0 ? 8192 - draw(4) : 1 + draw(8192);
                rig.render(noise((size_t) block, seed), block, draw(3) == 0);
                for (const auto& ch : rig.channels)
                    for (float v : ch)
                        ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 20.0f)
                            << outputs << " outputs, " << frequency << ", block " << block;
                done += block;
            }
        }
}

TEST(VantrelMonoSignalPath, ChannelsBeyondTheLayoutAreWrittenSilent)
{
    struct Case
    {
        int preparedFor, given, fed;
    };
    // Three and seven outputs feed channel 0 only; the eight-output layout leaves a ninth channel
    // silent; fewer channels than prepared for are written as far as they go.
    for (const auto c : { Case { 3, 3, 1 }, Case { 7, 7, 1 }, Case { 8, 9, 8 }, Case { 8, 2, 2 } })
    {
        Rig rig(44100.0, c.preparedFor);
        rig.channels.resize((size_t) c.given);
        rig.path->setXPos(0.6f); // (0.2, 0): within 1 of every speaker of every layout
        rig.render(noise(50000));
        for (int ch = 0; ch < c.given; ++ch)
        {
            double energy = 0.0;
            for (float v : rig.channels[(size_t) ch])
                energy += (double) v * v;
            if (ch < c.fed)
                EXPECT_GT(energy, 1.0) << c.preparedFor << " / " << c.given << " channel " << ch;
            else
                EXPECT_EQ(energy, 0.0) << c.preparedFor << " / " << c.given << " channel " << ch;
        }
    }
}
