// The Rastrel processor around its comb bank: bus layouts of the three builds, rates and line
// lengths, echo spacing through the parameters, the fade-in, the level meter, bypass (also a whole
// oversized block), non-finite input, and preparing again.

#include "TickedRastrel.h"

#include "RastrelValues.h"

#include "engine/HostAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using zarqtest::rastrelInfo;
using zarqtest::TickedRastrel;
namespace P = RastrelParam;

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

Layout layout(const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    Layout l;
    l.inputBuses.add(in);
    l.outputBuses.add(out);
    return l;
}

/** Processes `frames` frames of `value` (both channels) in blocks of `block`; returns the output of
    channel 0. */
std::vector<float> play(Rastrel& e, int frames, float value = 0.0f, int block = 512, int channels = 2)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buffer(channels, block);
    juce::MidiBuffer midi;
    for (int done = 0; done < frames; done += block)
    {
        const int n = std::min(block, frames - done);
        buffer.setSize(channels, n, false, false, true);
        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), value, n);
        e.processBlock(buffer, midi);
        out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + n);
    }
    return out;
}

std::vector<float> playImpulse(Rastrel& e, int frames, int channels = 2)
{
    juce::AudioBuffer<float> buffer(channels, frames);
    buffer.clear();
    for (int c = 0; c < channels; ++c)
        buffer.setSample(c, 0, 1.0f);
    juce::MidiBuffer midi;
    e.processBlock(buffer, midi);
    return std::vector<float>(buffer.getReadPointer(0), buffer.getReadPointer(0) + frames);
}

/** Five combs on one frequency, no feedback, unity gain, full mix: an impulse comes back once. */
void singleEcho(Rastrel& e, float masterFrequency, float frequency)
{
    e.setIndexedParameter(P::gain, 1.0f);
    e.setIndexedParameter(P::mix, 1.0f);
    e.setIndexedParameter(P::masterFrequency, masterFrequency);
    for (int k = 0; k < 5; ++k)
    {
        e.setIndexedParameter(P::frequency1 + k, frequency);
        e.setIndexedParameter(P::resonance1 + k, 0.0f);
    }
}

int firstAbove(const std::vector<float>& x, int from, float threshold)
{
    for (int i = from; i < (int) x.size(); ++i)
        if (std::abs(x[(size_t) i]) > threshold)
            return i;
    return -1;
}
} // namespace

TEST(RastrelProcessor, AcceptsMonoAndStereoThroughAndNothingElse)
{
    using S = juce::AudioChannelSet;
    struct Case
    {
        S in;
        S out;
        bool stereoBuild;
        bool monoBuild;
    };
    const Case cases[] = {
        { S::mono(), S::mono(), true, true },
        { S::stereo(), S::stereo(), true, false }, // Zarq Vrek takes one input at most
        { S::mono(), S::stereo(), false, false },
        { S::stereo(), S::mono(), false, false },
        { S::disabled(), S::stereo(), false, false },
        { S::stereo(), S::disabled(), false, false },
        { S::create5point1(), S::create5point1(), false, false },
    };
    TickedRastrel stereo(rastrelInfo("ZV5S", 2));
    TickedRastrel mono(rastrelInfo("ZQV5", 1));
    for (const auto& c : cases)
    {
        EXPECT_EQ(stereo.isBusesLayoutSupported(layout(c.in, c.out)), c.stereoBuild)
            << c.in.getDescription() << " -> " << c.out.getDescription();
        EXPECT_EQ(mono.isBusesLayoutSupported(layout(c.in, c.out)), c.monoBuild)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
    EXPECT_EQ(stereo.getChannelCountOfBus(true, 0), 2);
    EXPECT_EQ(mono.getChannelCountOfBus(true, 0), 1);
    EXPECT_EQ(mono.getChannelCountOfBus(false, 0), 1);
}

TEST(RastrelProcessor, AnImpulseReturnsAfterTheDelayOfTheRateAndLineLength)
{
    // (rate, Master Frequency, Frequency) -> echo. The delay is rate / (Hz * 2 m), limited to the
    // line length (32768 up to 48 kHz, 65536 up to 96 kHz, else 131072; 22000 Hz runs at 44100).
    // The gliding delay is truncated: a whole target reads one short, and the float glide stops
    // where 0.0005 of the distance is less than half an ulp: up to ulp / 0.001 short of its target
    // (2, 4 and 8 samples below lines of 32768, 65536 and 131072).
    struct Case
    {
        double rate;
        float masterFrequency;
        float frequency;
        int earliest;
        int latest;
        int64_t lineLength;
    };
    const Case cases[] = {
        { 44100.0, 0.5f, 0.0f, 979, 979, 32768 },       // 980 samples
        { 22000.0, 0.5f, 0.0f, 979, 979, 32768 },       // at 44100
        { 48000.0, 0.5f, 0.0f, 1066, 1066, 32768 },     // 1066.67
        { 48000.0, 0.0f, 0.3f, 32765, 32767, 32768 },   // the whole line
        { 48001.0, 0.0f, 0.3f, 65531, 65535, 65536 },
        { 96000.0, 0.25f, 0.0f, 4266, 4266, 65536 },    // 4266.67
        { 192000.0, 0.5f, 0.0f, 4266, 4266, 131072 },   // 4266.67
        { 192000.0, 0.0f, 0.7f, 131063, 131071, 131072 },
    };
    for (const auto& c : cases)
    {
        TickedRastrel e;
        e.prepareToPlay(c.rate, 512);
        EXPECT_EQ(e.getCombBank().getLineLength(), c.lineLength) << c.rate;
        singleEcho(e, c.masterFrequency, c.frequency);
        const double settle = std::log(2.0 * (double) c.lineLength) / 0.0005 + 20000.0;
        play(e, (int) settle, 0.0f, 4096);
        const auto y = playImpulse(e, c.latest + 16);
        const int echo = firstAbove(y, 1, 0.5f);
        EXPECT_GE(echo, c.earliest) << c.rate << " " << c.masterFrequency;
        EXPECT_LE(echo, c.latest) << c.rate << " " << c.masterFrequency;
        EXPECT_NEAR(y[(size_t) std::max(0, echo)], 1.0f, 1e-4f) << "five combs at a fifth of unity gain";
    }
}

TEST(RastrelProcessor, EachEchoIsThePreviousTimesFeedbackAndLowPassCoefficient)
{
    // (Resonance, Master Resonance, Low-pass, Master Low-pass) -> ratio feedback x coefficient, with
    // feedback 0.194 ln(1 + 171.83 min(1, r (0.8 + 0.4 m))) and coefficient min(0.999, l 1.2 mc).
    struct Case
    {
        float resonance, masterResonance, lowPass, masterLowPass;
    };
    const Case cases[] = { { 0.95f, 0.5f, 0.95f, 0.8333333f }, { 1.0f, 1.0f, 1.0f, 1.0f }, { 0.6f, 0.2f, 0.5f, 0.5f },
                           { 0.8f, 0.9f, 0.3f, 1.0f } };
    for (const auto& c : cases)
    {
        TickedRastrel e;
        e.prepareToPlay(48000.0, 512);
        singleEcho(e, 0.5f, 0.5f); // 48.41 samples: the loop period is 48
        for (int k = 0; k < 5; ++k)
        {
            e.setIndexedParameter(P::resonance1 + k, c.resonance);
            e.setIndexedParameter(P::lowPass1 + k, c.lowPass);
        }
        e.setIndexedParameter(P::masterResonance, c.masterResonance);
        e.setIndexedParameter(P::masterLowPass, c.masterLowPass);
        play(e, 40000, 0.0f, 4096);

        const double y = std::min(1.0, (double) c.resonance * (0.8 + 0.4 * (double) c.masterResonance));
        const double feedback = 0.19408815483615705 * std::log(1.0 + 171.8281828459045 * y);
        const double coefficient = std::min(0.999, (double) c.lowPass * 1.2 * (double) c.masterLowPass);
        const auto out = playImpulse(e, 5 * 48 + 1);
        EXPECT_NEAR(out[48], 1.0f, 1e-4f);
        for (int k = 2; k <= 4; ++k)
            EXPECT_NEAR(out[(size_t) (k * 48)] / out[(size_t) ((k - 1) * 48)], feedback * coefficient, 2e-4)
                << c.resonance << " " << c.masterResonance << " echo " << k;
    }
}

TEST(RastrelProcessor, ANewProcessorFadesTheWetSignalIn)
{
    TickedRastrel e;
    e.prepareToPlay(44100.0, 512);
    EXPECT_EQ(e.getCombBank().getSmoothedMix(), 0.0f);
    // The mix rises by 0.0005 of the remaining distance per frame toward Mix = 1.
    for (int frames : { 1, 100, 1000, 10000 })
    {
        TickedRastrel fresh;
        fresh.prepareToPlay(44100.0, 512);
        play(fresh, frames, 0.5f, 64);
        EXPECT_NEAR(fresh.getCombBank().getSmoothedMix(), 1.0 - std::pow(1.0 - 0.0005, frames), 1e-4) << frames;
    }
}

TEST(RastrelProcessor, TheMeterShowsTheWetPeakOncePerBlock)
{
    TickedRastrel e;
    e.prepareToPlay(48000.0, 512);
    EXPECT_EQ(e.getVuMeter(), -1.0f);
    singleEcho(e, 0.5f, 0.5f);
    play(e, 40000, 0.0f, 4096);
    e.getVuMeter();
    EXPECT_EQ(e.getVuMeter(), -1.0f) << "no block since the last call";

    juce::AudioBuffer<float> buffer(2, 128);
    buffer.clear();
    buffer.setSample(0, 0, 0.1f); // five combs at a fifth: a wet sum of 0.1
    juce::MidiBuffer midi;
    e.processBlock(buffer, midi);
    EXPECT_NEAR(e.getVuMeter(), 0.6f, 1e-4f); // -20 dB
    play(e, 128, 0.0f, 128);
    EXPECT_EQ(e.getVuMeter(), 0.0f);
}

TEST(RastrelProcessor, ANonFiniteInputSampleEntersAsSilence)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (float b : bad)
    {
        TickedRastrel clean, hit;
        for (auto* e : { &clean, &hit })
        {
            e->prepareToPlay(48000.0, 512);
            play(*e, 4096, 0.25f);
        }
        juce::AudioBuffer<float> a(2, 256), c(2, 256);
        a.clear();
        c.clear();
        a.setSample(0, 10, b);
        juce::MidiBuffer midi;
        hit.processBlock(a, midi);
        clean.processBlock(c, midi);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(a.getSample(0, i), c.getSample(0, i)) << i;
        const auto after = play(hit, 48000, 0.25f);
        const auto reference = play(clean, 48000, 0.25f);
        EXPECT_EQ(after, reference);
    }
}

TEST(RastrelProcessor, BypassFadesToDryEvenInOneWholeOversizedBlock)
{
    DeliverableInfo info = rastrelInfo("Vrek");
    info.format = DeliverableInfo::Format::audioUnit;
    HostAdapter<Rastrel> e(info);
    e.prepareToPlay(48000.0, 512);
    play(e, 48000, 0.25f);

    // An Audio Unit original hands a bypassed host block over whole.
    const int n = 70000;
    juce::AudioBuffer<float> buffer(2, n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            buffer.setSample(c, i, 0.25f * (float) std::sin(0.01 * i));
    juce::AudioBuffer<float> dry(buffer);
    juce::MidiBuffer midi;
    e.processBlockBypassed(buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(c, i))) << i;
    for (int i = n - 100; i < n; ++i)
        EXPECT_NEAR(buffer.getSample(0, i), dry.getSample(0, i), 1e-3f) << i;

    // After the bypass the wet signal fades back in.
    const auto y = play(e, 20000, 0.0f);
    juce::ignoreUnused(y);
    EXPECT_GT(e.getCombBank().getSmoothedMix(), 0.99f);
}

TEST(RastrelProcessor, PreparingAgainClearsTheLoopsAndKeepsTheParameters)
{
    TickedRastrel e;
    e.prepareToPlay(44100.0, 512);
    e.setIndexedParameter(P::frequency1 + 1, 0.37f);
    play(e, 30000, 0.3f);
    const float smoothed = e.getCombBank().getSmoothedDelay(1);

    e.prepareToPlay(44100.0, 256);
    EXPECT_EQ(e.getIndexedParameter(P::frequency1 + 1), 0.37f);
    EXPECT_EQ(e.getProgram(0).frequency[1], 0.37f);
    EXPECT_EQ(e.getCombBank().getSmoothedDelay(1), smoothed) << "same rate: no new lines, the glide goes on";
    const auto silent = play(e, 4096, 0.0f);
    EXPECT_EQ(firstAbove(silent, 0, 0.0f), -1) << "lines, low-pass states and trackers were cleared";

    e.prepareToPlay(96000.0, 256);
    EXPECT_EQ(e.getIndexedParameter(P::frequency1 + 1), 0.37f);
    EXPECT_EQ(e.getCombBank().getSmoothedDelay(1), 0.0f) << "a new rate: the delays glide from 0";
    EXPECT_EQ(e.getCombBank().getDelayTarget(1), FloatToVrekDelay(0.37f, nullptr, 0.25f, 96000.0f));
}
