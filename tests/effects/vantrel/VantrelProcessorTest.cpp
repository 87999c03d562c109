// The Vantrel processor around its signal path: bus layouts of the two builds, what a block sees
// (missing channels, host bypass, long blocks, rates) and its positions.

#include "VantrelTestSupport.h"

#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <cmath>

using zarqtest::TestedVantrel;
namespace P = VantrelParam;

namespace
{
// Builds a layout of one input bus and one output bus. A count of 0 gives a disabled bus; any
// other count gives the canonical set for that many channels.
juce::AudioProcessor::BusesLayout layoutOf(int in, int out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(in == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet(in));
    layout.outputBuses.add(out == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet(out));
    return layout;
}

// Writes a 0.5-amplitude sine into the first channels channels, each offset by one radian per
// channel index. t advances across calls, so consecutive blocks join without a jump.
void fillSine(juce::AudioBuffer<float>& buffer, int channels, long& t)
{
    for (int n = 0; n < buffer.getNumSamples(); ++n, ++t)
        for (int c = 0; c < channels; ++c)
            buffer.setSample(c, n, 0.5f * std::sin(0.02f * (float) t + (float) c));
}
} // namespace

TEST(VantrelProcessor, EachBuildAcceptsItsLayoutsOnly)
{
    struct Case
    {
        int in, out;
        bool unitAccepts, stereoAccepts;
    };
    // Both builds take 2 in and 2 out. Only the unit build also takes 1 in and 2 out. Neither
    // takes mono output, a disabled bus or eight channels.
    const Case cases[] = {
        { 2, 2, true, true },   { 1, 2, true, false },  { 1, 1, false, false }, { 2, 1, false, false },
        { 0, 2, false, false }, { 2, 0, false, false }, { 8, 8, false, false }, { 2, 8, false, false },
    };
    for (bool unit : { true, false })
    {
        TestedVantrel v(unit);
        for (const auto& c : cases)
            EXPECT_EQ(v.checkBusesLayoutSupported(layoutOf(c.in, c.out)), unit ? c.unitAccepts : c.stereoAccepts)
                << (unit ? "Zarq Vantrel " : "Zarq Vantrel Stereo ") << c.in << " in, " << c.out << " out";
        // Both builds report two output channels whatever layouts they accept.
        EXPECT_EQ(v.getTotalNumOutputChannels(), 2);
    }
}

TEST(VantrelProcessor, WithOneInputTheSecondOutputStaysSilentWhateverItsChannelHeld)
{
    // The unit build prepared with one input channel.
    auto v = zarqtest::preparedVantrel(true, 1);
    ASSERT_NE(v, nullptr);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    long t = 0;
    double left = 0.0, right = 0.0;
    for (int b = 0; b < 300; ++b)
    {
        // Channel 1 is cleared, scaled by zero and then filled with a constant 0.9, a channel the
        // one-input layout lacks.
        fillSine(buffer, 1, t);
        buffer.clear(1, 0, 512);
        buffer.applyGain(1, 0, 512, 0.0f);
        for (int n = 0; n < 512; ++n)
            buffer.setSample(1, n, 0.9f); // what a host may leave in a channel the layout lacks
        v->processBlock(buffer, midi);
        // Only blocks 200..299 are summed, leaving out the start of processing.
        if (b >= 200)
        {
            left += buffer.getMagnitude(0, 0, 512);
            right += buffer.getMagnitude(1, 0, 512);
        }
    }
    EXPECT_GT(left, 1.0);
    // Exactly zero: neither the 0.9 constant nor any of the left signal reaches the second output.
    EXPECT_EQ(right, 0.0);
}

TEST(VantrelProcessor, ABypassedHostBlockOfAnyLengthFadesToDry)
{
    // Each block length is many times the 512 samples the instance is prepared for; 70000 is not a
    // multiple of 512.
    for (int frames : { 4096, 8192, 70000 })
    {
        auto v = zarqtest::preparedVantrel(true, 2, 44100.0, 512);
        ASSERT_NE(v, nullptr);
        juce::MidiBuffer midi;
        long t = 0;
        juce::AudioBuffer<float> buffer(2, frames);
        for (int b = 0; b < 4; ++b)
        {
            fillSine(buffer, 2, t);
            v->processBlock(buffer, midi);
        }
        // The wet part glides out at 0.0005 per sample: after some 40000 samples, only dry.
        float worst = 0.0f;
        // At least two bypassed blocks, enough for about 120000 samples: 29 blocks of 4096, 14 of
        // 8192, or 2 of 70000.
        for (int b = 0; b < std::max(2, 120000 / frames); ++b)
        {
            fillSine(buffer, 2, t);
            juce::AudioBuffer<float> dry;
            dry.makeCopyOf(buffer);
            v->processBlockBypassed(buffer, midi);
            // worst is reset for each block, so after the loop only the second half of the last
            // block is judged.
            worst = 0.0f;
            for (int c = 0; c < 2; ++c)
                for (int n = frames / 2; n < frames; ++n)
                {
                    ASSERT_TRUE(std::isfinite(buffer.getSample(c, n)));
                    worst = std::max(worst, std::fabs(buffer.getSample(c, n) - dry.getSample(c, n)));
                }
        }
        EXPECT_LT(worst, 1e-3f) << frames;
    }
}

TEST(VantrelProcessor, PositionsBeforeTheFirstBlockAndAfterTheSourcesSettled)
{
    auto v = zarqtest::preparedVantrel(false, 2);
    ASSERT_NE(v, nullptr);
    float x1, y1, x2, y2;
    // Before any block the sources sit at x 0.25 and 0.75 on the middle line y 0.5.
    v->GetPosition(&x1, &y1, &x2, &y2);
    EXPECT_FLOAT_EQ(x1, 0.25f);
    EXPECT_FLOAT_EQ(y1, 0.5f);
    EXPECT_FLOAT_EQ(x2, 0.75f);
    EXPECT_FLOAT_EQ(y2, 0.5f);

    // Separation 0 and Phase at its middle: the two sources coincide, here above the listener.
    v->setIndexedParameter(P::separation, 0.0f);
    v->setIndexedParameter(P::yPos, 0.8f);
    // Following Time 0 lets the sources reach their targets within the 20 silent blocks.
    v->setIndexedParameter(P::followingTime, 0.0f);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < 20; ++b)
    {
        buffer.clear();
        v->processBlock(buffer, midi);
    }
    v->GetPosition(&x1, &y1, &x2, &y2);
    // X pos keeps its default 0.5, which is the centre of the pad.
    EXPECT_NEAR(x1, 0.5f, 1e-5f);
    EXPECT_NEAR(y1, 0.5f - 0.5f * 0.6f, 1e-5f); // y = 2 * 0.8 - 1, pad y downwards
    EXPECT_NEAR(x2, x1, 1e-6f);
    EXPECT_NEAR(y2, y1, 1e-6f);
}

TEST(VantrelProcessor, ANewRateRecomputesTheCircleAndTheFollowerFromTheStoredValues)
{
    for (double rate : { 48000.0, 96000.0, 16000.0 })
    {
        auto v = zarqtest::preparedVantrel(false, 2, rate);
        ASSERT_NE(v, nullptr);
        juce::AudioBuffer<float> buffer(2, 64);
        juce::MidiBuffer midi;
        buffer.clear();
        v->processBlock(buffer, midi);
        // Rates up to 22000 Hz are converted as if at 44100 Hz; higher rates use the real rate, so
        // 16000 takes the first case.
        const double conversion = rate <= 22000.0 ? 44100.0 : rate;
        const float v9 = v->getIndexedParameter(P::circleFrequency);
        // The phase increment is Hz * 4096 / rate, so the phase advances 4096 per period. For
        // example, 1 Hz at 48000 Hz gives about 0.0853 per sample.
        EXPECT_NEAR(v->getSignalPath().getPhaseIncrement(), circleFrequencyHz(v9) * 4096.0 / conversion, 1e-6) << rate;
        const float v7 = v->getIndexedParameter(P::followingTime);
        // The coefficient is 1 / (time constant in samples), with the time constant 0.001 + 2.999
        // * v seconds. For example, v 0.1 gives 0.3009 s, which at 48000 Hz is a coefficient of
        // about 6.92e-5.
        EXPECT_NEAR(v->getSignalPath().getFollowingCoefficient(), 1.0 / ((0.001 + 2.999 * v7) * conversion), 1e-8)
            << rate;
    }
}

TEST(VantrelProcessor, GainSetsTheLinearFactorTwiceTheCurve)
{
    auto v = zarqtest::preparedVantrel(false, 2);
    ASSERT_NE(v, nullptr);
    juce::AudioBuffer<float> buffer(2, 16);
    juce::MidiBuffer midi;
    for (float g : { 0.0f, 8.0f / 9.0f, 1.0f })
    {
        v->setIndexedParameter(P::gain, g);
        buffer.clear();
        v->processBlock(buffer, midi);
        // The linear gain is 2 * 10^(5.4g - 4.8): g 0 gives about 3.17e-5, g 8/9 gives exactly 2,
        // and g 1 gives about 7.96.
        EXPECT_NEAR(v->getSignalPath().getLinearGain(), 2.0 * std::pow(10.0, 5.4 * g - 4.8), 1e-5 * 8.0) << g;
    }
}

TEST(VantrelProcessor, ItsEditorOpensAtThePanelsDesignedSize)
{
    TestedVantrel v;
    EXPECT_TRUE(v.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor(v.createEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 550);
    EXPECT_EQ(editor->getHeight(), 380);
    // The processor is told about the editor before the unique_ptr destroys it at the end of
    // scope.
    v.editorBeingDeleted(editor.get());
}
