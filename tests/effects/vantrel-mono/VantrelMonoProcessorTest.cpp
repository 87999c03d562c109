// The Vantrel mono processor around its signal path: bus layouts, what a block sees (a stereo
// input, host bypass, long blocks, rates) and the delay at the listener.

#include "VantrelMonoTestSupport.h"

#include "VantrelValues.h"

#include <gtest/gtest.h>

#include <cmath>

using zarqtest::TestedVantrelMono;
namespace P = VantrelMonoParam;

namespace
{
// Builds a layout with one input bus and one output bus. A count of 0 disables that bus; any other
// count takes JUCE's canonical set for that many channels.
juce::AudioProcessor::BusesLayout layoutOf(int in, int out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(in == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet(in));
    layout.outputBuses.add(out == 0 ? juce::AudioChannelSet::disabled() : juce::AudioChannelSet::canonicalChannelSet(out));
    return layout;
}

// Writes 0.5·sin(0.02 t + c) into the first `channels` channels, with channel c shifted by c
// radians. t counts samples across calls, so consecutive blocks join without a jump. Channels past
// `channels` keep what they held.
void fillSine(juce::AudioBuffer<float>& buffer, int channels, long& t)
{
    for (int n = 0; n < buffer.getNumSamples(); ++n, ++t)
        for (int c = 0; c < channels; ++c)
            buffer.setSample(c, n, 0.5f * std::sin(0.02f * (float) t + (float) c));
}
} // namespace

TEST(VantrelMonoProcessor, AcceptsAMonoOrStereoInputAndAStereoOutputOrMonoToMono)
{
    struct Case
    {
        int in, out;
        bool accepted;
    };
    // Accepted: mono to mono, mono to stereo and stereo to stereo. Refused: stereo to mono, a
    // disabled bus, and more than two channels on either side.
    const Case cases[] = {
        { 1, 1, true },   { 1, 2, true },   { 2, 2, true },   { 2, 1, false }, { 0, 2, false },
        { 1, 0, false },  { 0, 0, false },  { 3, 2, false },  { 1, 4, false }, { 2, 8, false },
    };
    TestedVantrelMono v;
    for (const auto& c : cases)
        EXPECT_EQ(v.checkBusesLayoutSupported(layoutOf(c.in, c.out)), c.accepted) << c.in << " in, " << c.out << " out";
    // The instance itself is built mono in, stereo out.
    EXPECT_EQ(v.getTotalNumInputChannels(), 1);
    EXPECT_EQ(v.getTotalNumOutputChannels(), 2);
}

TEST(VantrelMonoProcessor, AtTheListenerAnImpulseComesOutFourSamplesLateOnBothSides)
{
    // Default program: the source rests at the listener, so the line delays by its minimum of 4
    // samples; mix 1 leaves no dry part once the mix has glided in (e^-20 of it left at the
    // impulse, far below the threshold).
    for (int block : { 1, 3, 64, 4096 })
    {
        // Block sizes from 1 to 4096 frames are tried, all at 48 kHz.
        auto v = zarqtest::preparedVantrelMono(1, 2, 48000.0, block);
        ASSERT_NE(v, nullptr);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer(2, block);
        const int impulseAt = 40000;
        int firstLeft = -1, firstRight = -1;
        // Runs until 64 samples past the impulse, rounded up to whole blocks.
        for (int done = 0; done < impulseAt + 64; done += block)
        {
            buffer.clear();
            // Places the impulse in whichever block holds sample 40000, at its offset within that
            // block.
            if (impulseAt >= done && impulseAt < done + block)
                buffer.setSample(0, impulseAt - done, 1.0f);
            buffer.setSample(1, 0, 0.75f); // the second input channel of a stereo host buffer is never heard
            v->processBlock(buffer, midi);
            for (int n = 0; n < block; ++n)
            {
                // Records the first sample above 1e-3 on each side.
                if (firstLeft < 0 && std::fabs(buffer.getSample(0, n)) > 1e-3f)
                    firstLeft = done + n;
                if (firstRight < 0 && std::fabs(buffer.getSample(1, n)) > 1e-3f)
                    firstRight = done + n;
            }
        }
        EXPECT_EQ(firstLeft, impulseAt + 4) << block;
        EXPECT_EQ(firstRight, impulseAt + 4) << block;
    }
}

TEST(VantrelMonoProcessor, ABypassedHostBlockOfAnyLengthFadesToDry)
{
    for (int frames : { 4096, 8192, 70000 })
    {
        auto v = zarqtest::preparedVantrelMono(1, 2, 44100.0, 512);
        ASSERT_NE(v, nullptr);
        juce::MidiBuffer midi;
        long t = 0;
        juce::AudioBuffer<float> buffer(2, frames);
        // Four normal blocks come first, so the wet path is running when bypass starts.
        for (int b = 0; b < 4; ++b)
        {
            fillSine(buffer, 1, t);
            v->processBlock(buffer, midi);
        }
        // The wet part glides out at 0.0005 per sample: after some 2000 samples only the dry
        // input remains, on both outputs.
        float worst = 0.0f;
        // Enough bypassed blocks for about 120000 samples, and at least two: 70000 frames gives 2
        // blocks, 4096 frames gives 29.
        for (int b = 0; b < std::max(2, 120000 / frames); ++b)
        {
            fillSine(buffer, 1, t);
            juce::AudioBuffer<float> dry;
            dry.makeCopyOf(buffer);
            v->processBlockBypassed(buffer, midi);
            // worst is reset for each block, so the final check sees only the last block.
            worst = 0.0f;
            for (int c = 0; c < 2; ++c)
                for (int n = frames / 2; n < frames; ++n)
                {
                    ASSERT_TRUE(std::isfinite(buffer.getSample(c, n)));
                    // Both outputs are compared with input channel 0, the dry mono signal, and
                    // only over the second half of each block.
                    worst = std::max(worst, std::fabs(buffer.getSample(c, n) - dry.getSample(0, n)));
                }
        }
        EXPECT_LT(worst, 1e-3f) << frames;
    }
}

TEST(VantrelMonoProcessor, ANewRateRecomputesTheCircleAndTheFollowerFromTheStoredValues)
{
    for (double rate : { 48000.0, 96000.0, 192000.0, 16000.0 })
    {
        // Prepared first at 44.1 kHz, then prepared again at the rate under test.
        auto v = zarqtest::preparedVantrelMono(1, 2, 44100.0);
        ASSERT_NE(v, nullptr);
        v->prepareToPlay(rate, 512);
        juce::AudioBuffer<float> buffer(2, 64);
        juce::MidiBuffer midi;
        buffer.clear();
        v->processBlock(buffer, midi);
        // Below 22 kHz the expected values use 44100 instead of the actual rate, so the 16 kHz
        // case is checked as if it ran at 44.1 kHz.
        const double conversion = rate <= 22000.0 ? 44100.0 : rate;
        const auto& path = v->getSignalPath();
        const float v9 = v->getIndexedParameter(P::circleFrequency);
        // The circle's phase step is hertz × 4096 table units divided by the rate: at 1 Hz and 48
        // kHz that is 4096 / 48000 ≈ 0.0853.
        EXPECT_NEAR(path.getPhaseIncrement(), circleFrequencyHz(v9) * 4096.0 / conversion, 1e-6) << rate;
        const float v7 = v->getIndexedParameter(P::followingTime);
        // The following coefficient is 1 / (lag in seconds × rate), with the lag running from 1 ms
        // to 3 s over the value. At the default value of 0.1 the lag is 0.3009 s.
        EXPECT_NEAR(path.getFollowingCoefficient(), 1.0 / ((0.001 + 2.999 * v7) * conversion), 1e-8) << rate;
        // The delay line's length doubles with the rate: 16384 up to 48 kHz, 32768 up to 96 kHz
        // and 65536 above.
        const int64_t line = rate <= 48000.0 ? 16384 : rate <= 96000.0 ? 32768 : 65536;
        EXPECT_EQ(path.getLineLength(), line) << rate;
    }
}

TEST(VantrelMonoProcessor, MonoToMonoPlaysTheSourceOnItsOneOutput)
{
    auto v = zarqtest::preparedVantrelMono(1, 1);
    ASSERT_NE(v, nullptr);
    juce::AudioBuffer<float> buffer(1, 512);
    juce::MidiBuffer midi;
    long t = 0;
    double level = 0.0;
    for (int b = 0; b < 100; ++b)
    {
        fillSine(buffer, 1, t);
        v->processBlock(buffer, midi);
        for (int n = 0; n < 512; ++n)
            ASSERT_TRUE(std::isfinite(buffer.getSample(0, n)));
        // Only the last 50 blocks count, well after any start-up glide.
        if (b >= 50)
            level += buffer.getRMSLevel(0, 0, 512);
    }
    // The mean RMS of those blocks must exceed 0.05; the input sine's own RMS is about 0.354.
    EXPECT_GT(level / 50.0, 0.05);
}

TEST(VantrelMonoProcessor, ItsEditorOpensAtThePanelsDesignedSize)
{
    TestedVantrelMono v;
    EXPECT_TRUE(v.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor(v.createEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 520);
    EXPECT_EQ(editor->getHeight(), 380);
    // The instance is told about the editor before unique_ptr destroys it at the end of the scope.
    v.editorBeingDeleted(editor.get());
}
