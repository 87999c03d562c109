// The Kaleida processor around its signal path: the layouts of the two builds and their defaults,
// what a block sees (one input to one or two outputs, host bypass, long blocks, rates).

#include "KaleidaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zarqtest;
namespace P = KaleidaParam;

namespace
{
// Builds a layout with one input and one output bus. A channel count of 0 gives a disabled bus;
// any other count gives JUCE's canonical set for that number of channels.
juce::AudioProcessor::BusesLayout layoutOf(int in, int out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(in == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet(in));
    layout.outputBuses.add(out == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet(out));
    return layout;
}

/** A build in a host that offers eight outputs. */
class MultichannelKaleida : public TestedKaleida
{
public:
    using TestedKaleida::TestedKaleida;
    // Reports that the host supports many channels, so the default layout can be checked under a
    // host that offers eight outputs.
    bool supportMultichannel() override { return true; }
};
} // namespace

// The mono build takes one input to one or two outputs, and the stereo build takes only two to
// two. Disabled buses and eight-channel sides are refused by both.
TEST(KaleidaProcessor, EachBuildAcceptsItsLayoutsOnly)
{
    struct Case
    {
        int in, out;
        bool monoAccepts, stereoAccepts;
    };
    const Case cases[] = {
        { 1, 1, true, false },  { 1, 2, true, false },  { 2, 2, false, true },  { 2, 1, false, false },
        { 0, 2, false, false }, { 1, 0, false, false }, { 2, 0, false, false }, { 1, 8, false, false },
        { 2, 8, false, false }, { 8, 8, false, false },
    };
    for (bool mono : { true, false })
    {
        TestedKaleida k(mono);
        for (const auto& c : cases)
            EXPECT_EQ(k.checkBusesLayoutSupported(layoutOf(c.in, c.out)), mono ? c.monoAccepts : c.stereoAccepts)
                << (mono ? "Zarq Kaleida " : "Zarq Kaleida Stereo ") << c.in << " in, " << c.out << " out";
    }
}

TEST(KaleidaProcessor, EachBuildsDefaultLayoutPassesItsOwnCheckAlsoWhereHostsOfferEightOutputs)
{
    for (bool mono : { true, false })
    {
        TestedKaleida plain(mono);
        MultichannelKaleida multi(mono);
        // Both the plain and the multichannel host must get a layout the build itself accepts. The
        // input is 1 or 2 channels by build, and there are always two outputs.
        for (Kaleida* k : { (Kaleida*) &plain, (Kaleida*) &multi })
        {
            const auto layout = k->getBusesLayout();
            EXPECT_TRUE(k->checkBusesLayoutSupported(layout)) << mono;
            EXPECT_EQ(layout.getMainInputChannels(), mono ? 1 : 2);
            EXPECT_EQ(layout.getMainOutputChannels(), 2);
        }
    }
}

// The mono build with one or two outputs, after 60 blocks of 512 samples. An RMS above 0.05 on
// each channel shows the second output carries signal. A peak below 2 shows that the 100.0 written
// into channel 1 before each block was replaced, not mixed in.
TEST(KaleidaProcessor, OneInputFeedsOneOrTwoOutputsAndTheSecondSideIsHeard)
{
    for (int outputs : { 1, 2 })
    {
        auto k = preparedKaleida(true, 1, outputs);
        ASSERT_NE(k, nullptr) << outputs;
        // A nonzero delay makes the two sides read different places, so channel 1 is not a plain
        // copy of channel 0.
        k->setIndexedParameter(P::delay, 0.05f); // the two sides read different places
        juce::AudioBuffer<float> buffer(outputs, 512);
        juce::MidiBuffer midi;
        float rms[2] = {};
        for (int b = 0; b < 60; ++b)
        {
            for (int n = 0; n < 512; ++n)
            {
                buffer.setSample(0, n, 0.5f * std::sin(0.03f * (float) (b * 512 + n)));
                // What a host leaves in an output-only channel must not be heard.
                if (outputs == 2)
                    buffer.setSample(1, n, 100.0f);
            }
            k->processBlock(buffer, midi);
        }
        for (int c = 0; c < outputs; ++c)
        {
            rms[c] = buffer.getRMSLevel(c, 0, 512);
            EXPECT_GT(rms[c], 0.05f) << outputs << " outputs, channel " << c;
            EXPECT_LT(buffer.getMagnitude(c, 0, 512), 2.0f) << outputs << " outputs, channel " << c;
        }
    }
}

// Bypass must glide the output to the dry input and back. 200 blocks of 512 samples is 102400
// samples, about 51 glide time constants of 2000. That leaves a residual well under 1e-4 of the
// wet–dry difference.
TEST(KaleidaProcessor, BypassGlidesToTheDryInputAndBack)
{
    auto k = preparedKaleida(false, 2, 2);
    ASSERT_NE(k, nullptr);
    k->setIndexedParameter(P::delay, 0.2f); // the wet signal is far from the dry one
    juce::AudioBuffer<float> buffer(2, 512), dry(2, 512);
    juce::MidiBuffer midi;
    long t = 0;
    // Refills the dry signal with the running sample counter t, so phase carries on across blocks.
    // Each channel is offset by one radian, and the processor then works on a copy of the dry
    // signal.
    const auto fill = [&] {
        for (int n = 0; n < 512; ++n, ++t)
            for (int c = 0; c < 2; ++c)
                dry.setSample(c, n, 0.5f * std::sin(0.011f * (float) t + (float) c));
        buffer.makeCopyOf(dry);
    };
    // The largest absolute difference between output and dry input over both channels of the last
    // block.
    const auto differenceFromDry = [&] {
        float d = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < 512; ++n)
                d = std::max(d, std::abs(buffer.getSample(c, n) - dry.getSample(c, n)));
        return d;
    };
    for (int b = 0; b < 100; ++b)
    {
        fill();
        k->processBlock(buffer, midi);
    }
    EXPECT_GT(differenceFromDry(), 0.1f);
    for (int b = 0; b < 200; ++b) // the glide's time constant is 2000 samples
    {
        fill();
        k->processBlockBypassed(buffer, midi);
    }
    EXPECT_LT(differenceFromDry(), 1e-4f);
    for (int b = 0; b < 200; ++b)
    {
        fill();
        k->processBlock(buffer, midi);
    }
    EXPECT_GT(differenceFromDry(), 0.1f);
}

// Each rate is prepared with 4096 as the fourth argument, the largest block length used. Full
// feedback and the 1 ms fragment are set before the lengths run. The lengths include 1, odd sizes
// and a drop from 4096 back to 3000 and 7, three rounds each. One non-finite sample anywhere fails
// that rate.
TEST(KaleidaProcessor, EveryBlockLengthAndRateGivesFiniteOutput)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        auto k = preparedKaleida(false, 2, 2, rate, 4096);
        ASSERT_NE(k, nullptr);
        k->setIndexedParameter(P::feedback, 1.0f);
        k->setIndexedParameter(P::fragment, 0.0f);
        juce::MidiBuffer midi;
        bool finite = true;
        long t = 0;
        for (int length : { 1, 2, 63, 64, 511, 1024, 1025, 2048, 4096, 3000, 7 })
        {
            juce::AudioBuffer<float> buffer(2, length);
            for (int round = 0; round < 3; ++round)
            {
                for (int n = 0; n < length; ++n, ++t)
                    for (int c = 0; c < 2; ++c)
                        buffer.setSample(c, n, std::sin(0.05f * (float) t));
                k->processBlock(buffer, midi);
                for (int c = 0; c < 2; ++c)
                    for (int n = 0; n < length; ++n)
                        finite = finite && std::isfinite(buffer.getSample(c, n));
            }
        }
        EXPECT_TRUE(finite) << rate;
    }
}
