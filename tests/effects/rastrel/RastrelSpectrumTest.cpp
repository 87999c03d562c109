// The Rastrel processor's output feeds its spectrum analyser: what the panel's display reads
// through getSpectrum, from the audio thread's blocks, without allocating there.

#include "AllocationCounter.h"
#include "TickedRastrel.h"

#include "engine/HostAdapter.h"
#include "engine/ScopedFlushDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double rate = 44100.0;
constexpr long bins = 8192;
constexpr int analysisLength = 16384;

std::unique_ptr<Rastrel> makeRastrel(DeliverableInfo::Format format = DeliverableInfo::Format::vst)
{
    DeliverableInfo info = zarqtest::rastrelInfo(format == DeliverableInfo::Format::audioUnit ? "Vrek" : "ZV5S");
    info.format = format;
    return std::make_unique<HostAdapter<Rastrel>>(info);
}

bool setLayout(Rastrel& effect, int channels)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(juce::AudioChannelSet::canonicalChannelSet(channels));
    layout.outputBuses.add(juce::AudioChannelSet::canonicalChannelSet(channels));
    return effect.setBusesLayout(layout);
}

/** Runs `frames` frames through processBlock in blocks of `block`; channel c of frame f gets
    input(first + f, c). */
template <typename Input>
void run(Rastrel& effect, int channels, int block, int frames, Input&& input, int first = 0)
{
    juce::AudioBuffer<float> buffer(channels, block);
    juce::MidiBuffer midi;
    for (int done = 0; done < frames; done += block)
    {
        const int n = std::min(block, frames - done);
        juce::AudioBuffer<float> slice(buffer.getArrayOfWritePointers(), channels, 0, n);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
                slice.setSample(c, i, input(first + done + i, c));
        effect.processBlock(slice, midi);
    }
}

float sineAt(double hertz, int frame, float amplitude = 0.5f)
{
    return amplitude * (float) std::sin(2.0 * pi * hertz * frame / rate);
}

std::vector<float> spectrumOf(Rastrel& effect)
{
    long count = -1;
    const float* power = effect.getSpectrum(&count);
    EXPECT_EQ(count, bins);
    return { power, power + bins };
}

size_t strongestBin(const std::vector<float>& power)
{
    return (size_t) (std::max_element(power.begin(), power.end()) - power.begin());
}

TEST(RastrelSpectrum, ASineThroughRastrelAtMixZeroPeaksAtItsBinInBothForms)
{
    // 1000 Hz at 44.1 kHz lies at bin 1000 * 16384 / 44100 = 371.5, the peak at 372. In the
    // two-channel form the analyser sees (left + right) / 2: with a silent right channel, the
    // power of a quarter.
    float monoPeak = 0.0f;
    for (int channels : { 1, 2 })
    {
        auto effect = makeRastrel();
        ASSERT_TRUE(setLayout(*effect, channels));
        effect->setIndexedParameter(RastrelParam::mix, 0.0f);
        effect->prepareToPlay(rate, 512);
        run(*effect, channels, 512, 2 * analysisLength, [](int frame, int c) { return c == 0 ? sineAt(1000.0, frame) : 0.0f; });

        const auto power = spectrumOf(*effect);
        EXPECT_EQ(strongestBin(power), 372u) << channels << " channels";
        if (channels == 1)
            monoPeak = power[372];
        else
            EXPECT_NEAR(power[372], monoPeak / 4.0f, monoPeak * 1e-3f);
    }
}

TEST(RastrelSpectrum, TheSpectrumIsThatOfTheOutputAfterTheMixInBothForms)
{
    // At full Mix the output differs from the input; an analyser of our own, fed the output
    // samples (their average in the two-channel form), must give the very same spectrum.
    for (int channels : { 1, 2 })
    {
        auto effect = makeRastrel();
        ASSERT_TRUE(setLayout(*effect, channels));
        effect->prepareToPlay(rate, 1024);
        rastrel::ComputeFFT reference(analysisLength);

        juce::AudioBuffer<float> buffer(channels, 1024);
        juce::MidiBuffer midi;
        std::uint32_t seed = 17;
        for (int length : { 1024, 333, 1024, 1, 700, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024 })
        {
            juce::AudioBuffer<float> block(buffer.getArrayOfWritePointers(), channels, 0, length);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < length; ++i)
                {
                    seed = seed * 1664525u + 1013904223u;
                    block.setSample(c, i, (float) (seed >> 8) / 8388608.0f - 1.0f);
                }
            effect->processBlock(block, midi);
            if (channels == 2)
                reference.fillBuffer(block.getReadPointer(0), block.getReadPointer(1), length);
            else
                reference.fillBuffer(block.getReadPointer(0), length);
        }

        const float* expected = reference.getSpectrum();
        const auto power = spectrumOf(*effect);
        EXPECT_TRUE(std::equal(power.begin(), power.end(), expected)) << channels << " channels";
    }
}

TEST(RastrelSpectrum, GetSpectrumGivesItsBinCountEveryTime)
{
    auto effect = makeRastrel();
    const auto fresh = spectrumOf(*effect);
    EXPECT_TRUE(std::all_of(fresh.begin(), fresh.end(), [](float p) { return p == 0.0f; })) << "nothing fed yet";

    effect->prepareToPlay(rate, 256);
    for (int round = 0; round < 3; ++round)
    {
        run(*effect, 2, 256, 1024, [](int frame, int) { return sineAt(3000.0, frame); });
        spectrumOf(*effect);
        spectrumOf(*effect);
    }
}

TEST(RastrelSpectrum, FeedingAndReadingTheAnalyserLeaveTheOutputAsTheCombBankMakesIt)
{
    // processBlock is the comb bank plus the feed: with spectra read between blocks, as an open
    // panel does, every output sample must be the comb bank's own.
    for (int channels : { 1, 2 })
    {
        auto effect = makeRastrel();
        ASSERT_TRUE(setLayout(*effect, channels));
        effect->setIndexedParameter(RastrelParam::mix, 0.7f);
        effect->prepareToPlay(rate, 1024);

        const CombBank& theirs = effect->getCombBank();
        CombBank bank;
        bank.prepare(rate);
        for (int k = 0; k < CombBank::numCombs; ++k)
        {
            bank.setDelayTarget(k, theirs.getDelayTarget(k));
            bank.setFeedback(k, theirs.getFeedback(k));
            bank.setLowPass(k, theirs.getLowPass(k));
        }
        bank.setInputGain(theirs.getInputGain());
        bank.setMix(theirs.getSmoothedMix());

        juce::AudioBuffer<float> buffer(channels, 1024), expected(channels, 1024);
        juce::MidiBuffer midi;
        int frame = 0;
        for (int length : { 1024, 1, 333, 1024, 700, 64, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024 })
        {
            juce::AudioBuffer<float> block(buffer.getArrayOfWritePointers(), channels, 0, length);
            juce::AudioBuffer<float> own(expected.getArrayOfWritePointers(), channels, 0, length);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < length; ++i)
                    block.setSample(c, i, sineAt(220.0 * (c + 1), frame + i) + sineAt(5000.0, frame + i, 0.1f));
            own.makeCopyOf(block, true);
            frame += length;

            effect->processBlock(block, midi);
            {
                const ScopedFlushDenormals noDenormals;
                bank.process(own.getArrayOfWritePointers(), channels, length, false);
            }
            spectrumOf(*effect);

            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ(block.getSample(c, i), own.getSample(c, i))
                        << channels << " channels, channel " << c << ", frame " << frame - length + i;
        }
    }
}

TEST(RastrelSpectrum, ABypassed70000FrameBlockOnTheAudioUnitBuildIsFedInSlices)
{
    // The Audio Unit original hands a bypassed host block whole to the effect; more than the
    // analyser's 65536-frame mix buffer must still go in safely.
    auto effect = makeRastrel(DeliverableInfo::Format::audioUnit);
    effect->setIndexedParameter(RastrelParam::mix, 0.0f);
    effect->prepareToPlay(rate, 70000);
    juce::AudioBuffer<float> buffer(2, 70000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 70000; ++i)
            buffer.setSample(c, i, sineAt(1000.0, i));
    juce::MidiBuffer midi;
    effect->processBlockBypassed(buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 70000; ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(c, i))) << c << ", " << i;
    EXPECT_EQ(strongestBin(spectrumOf(*effect)), 372u);
}

TEST(RastrelSpectrum, TheFeedAllocatesNothingOnTheAudioThread)
{
    auto effect = makeRastrel();
    effect->prepareToPlay(48000.0, 1024);
    juce::AudioBuffer<float> buffer(2, 1024);
    juce::MidiBuffer midi;

    long allocations = 0;
    {
        zarqtest::AllocationCounter counter;
        int block = 0;
        for (int length : { 1, 64, 1023, 1024, 500, 7 })
            for (int k = 0; k < 20; ++k, ++block)
            {
                juce::AudioBuffer<float> slice(buffer.getArrayOfWritePointers(), 2, 0, length);
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < length; ++i)
                        slice.setSample(c, i, sineAt(2000.0, block * 1024 + i));
                if (k % 5 == 4)
                    effect->processBlockBypassed(slice, midi);
                else
                    effect->processBlock(slice, midi);
            }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    const auto power = spectrumOf(*effect);
    EXPECT_GT(*std::max_element(power.begin(), power.end()), 0.0f) << "the counted blocks reached the analyser";
}

TEST(RastrelSpectrum, InstancesComeAndGoWhileOneProcessesAndItsSpectrumIsRead)
{
    // Every instance's analyser shares the process-wide FFT tables: the last to go frees them and
    // the next builds them, while the running instance's panel keeps reading spectra. The audio
    // thread here runs far faster than real time and outruns the panel, so its ring fills and
    // drops samples: a constant input keeps the spectrum known all the same, (N/2 a)^2 in bin 0,
    // (N/4 a)^2 in bin 1 and nothing above.
    constexpr float level = 0.5f;
    auto running = makeRastrel();
    running->setIndexedParameter(RastrelParam::mix, 0.0f);
    running->prepareToPlay(rate, 512);
    const auto constant = [](int, int) { return level; };
    run(*running, 2, 512, 2 * analysisLength, constant);

    const auto isRight = [](long count, const float* power) {
        const double dc = std::pow(analysisLength / 2.0 * level, 2.0), next = std::pow(analysisLength / 4.0 * level, 2.0);
        return count == bins && std::abs(power[0] - dc) < dc * 1e-3 && std::abs(power[1] - next) < next * 1e-3
               && std::all_of(power + 2, power + bins, [](float p) { return p < 1.0f; });
    };
    long count = 0;
    const float* first = running->getSpectrum(&count);
    ASSERT_TRUE(isRight(count, first));

    std::atomic<bool> stop { false };
    std::atomic<bool> spectraRight { true };
    std::atomic<int> spectra { 0 };
    std::thread panel([&] {
        while (! stop || spectra < 3)
        {
            long n = 0;
            const float* power = running->getSpectrum(&n);
            if (! isRight(n, power))
                spectraRight = false;
            ++spectra;
        }
    });
    std::thread audio([&] {
        while (! stop)
            run(*running, 2, 512, 512, constant);
    });

    for (int k = 0; k < 6; ++k)
    {
        auto other = makeRastrel();
        other->prepareToPlay(96000.0, 256);
        run(*other, 2, 256, 256, [](int, int) { return 0.0f; });
        long n = 0;
        other->getSpectrum(&n);
    }
    stop = true;
    audio.join();
    panel.join();
    EXPECT_TRUE(spectraRight.load());
}
} // namespace
