// Stilmo's state loaders and writers against a running audio thread and a preparing thread: a load
// replaces the capture only once the block in progress has ended, a save copies a held capture the
// audio thread leaves alone, and neither meets a prepare that replaces the capture. Meant for the
// ThreadSanitizer tree, where a touch of the capture from two threads at once is reported.

#include "StilmoTestSupport.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace zarqtest;

TEST(StilmoLoaderRace, LoadsAndSavesWhileBlocksRunKeepTheOutputFiniteAndTheSoundWhole)
{
    auto source = heldStilmo();
    const auto saved = wholeChunk(*source);

    auto s = preparedStilmo(false, 2, 2);
    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    std::atomic<int> blocks { 0 };
    std::thread audio([&] {
        StilmoSine signal;
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            signal.fill(buffer);
            s->processBlock(buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite(buffer.getSample(c, i)))
                        finite = false;
            ++blocks;
        }
    });

    // Wait until the audio thread runs (a condition, bounded).
    for (int k = 0; k < 10000 && blocks.load() == 0; ++k)
        std::this_thread::yield();

    for (int round = 0; round < 4; ++round)
    {
        s->setStateInformation(saved.data(), (int) saved.size());
        EXPECT_TRUE(s->getStilmoState()) << "round " << round;
        const auto again = wholeChunk(*s);
        EXPECT_FALSE(again.empty());
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(finite.load());

    // The last load's sound is the saved one, sample for sample.
    std::vector<float> a((size_t) s->getBufferSize()), b((size_t) s->getBufferSize());
    s->getSignalPath().copySamples(0, a.data(), false);
    source->getSignalPath().copySamples(0, b.data(), false);
    EXPECT_EQ(a, b);
}

TEST(StilmoLoaderRace, PreparesOnAnotherThreadThanLoadsAndSavesNeverMeetInTheCapture)
{
    // A host whose device thread prepares (a standalone host restarting its device) while the
    // message thread loads and saves states of another rate's length; blocks run between, under
    // the callback lock as hosts hold it.
    auto source = preparedStilmo(false, 2, 2, 96000.0);
    StilmoSine recorded { 0.0, 96000.0 };
    runStilmo(*source, recorded, 40);
    source->setParameterNotifyingHost(StilmoParam::hold, 1.0f);
    runStilmo(*source, recorded, 8);
    const auto saved = wholeChunk(*source);

    auto s = preparedStilmo(false, 2, 2);
    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    std::atomic<int> blocks { 0 };
    std::thread audio([&] {
        StilmoSine signal;
        juce::AudioBuffer<float> buffer(2, 256);
        juce::MidiBuffer midi;
        while (! stop.load())
        {
            signal.fill(buffer);
            {
                const juce::ScopedLock lock(s->getCallbackLock());
                s->processBlock(buffer, midi);
            }
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite(buffer.getSample(c, i)))
                        finite = false;
            ++blocks;
        }
    });
    std::atomic<int> prepares { 0 };
    std::thread device([&] {
        for (int round = 0; ! stop.load(); ++round)
        {
            if (round % 3 == 0)
                s->releaseResources();
            s->prepareToPlay(round % 2 == 0 ? 96000.0 : 44100.0, 256);
            ++prepares;
        }
    });

    for (int k = 0; k < 10000 && (blocks.load() == 0 || prepares.load() == 0); ++k)
        std::this_thread::yield();
    for (int round = 0; round < 6; ++round)
    {
        s->setStateInformation(saved.data(), (int) saved.size());
        EXPECT_FALSE(wholeChunk(*s).empty()) << "round " << round;
    }
    stop = true;
    device.join();
    audio.join();
    EXPECT_TRUE(finite.load());

    // Restored while released and prepared at its rate, the sound is the saved one.
    s->releaseResources();
    s->setStateInformation(saved.data(), (int) saved.size());
    s->prepareToPlay(96000.0, 256);
    EXPECT_TRUE(s->getStilmoState());
    std::vector<float> a((size_t) s->getBufferSize()), b((size_t) source->getBufferSize());
    s->getSignalPath().copySamples(1, a.data(), false);
    source->getSignalPath().copySamples(1, b.data(), false);
    EXPECT_EQ(a, b);
}
