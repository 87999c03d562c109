// Stilmo's state loaders and writers against a running audio thread and a preparing thread: a load
// replaces the capture only once the block in progress has ended, a save copies a held capture the
// audio thread leaves alone, and neither meets a prepare that replaces the capture. Meant for the
// ThreadSanitizer tree, where a touch of the capture from two threads at once is reported.

#include "StilmoTestSupport.h"

#include "../ChunkBytes.h"
#include "AudioThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using namespace zarqtest;

namespace
{
/** One block of a sine through `s` a call, under the callback lock when `underCallbackLock` (as
    hosts hold it); `finite` falls at a sample that is not. */
std::function<void()> sineBlocks(Stilmo& s, bool underCallbackLock, std::atomic<bool>& finite)
{
    return [&s, &finite, underCallbackLock, signal = StilmoSine {}, buffer = juce::AudioBuffer<float>(2, 256),
            midi = juce::MidiBuffer {}]() mutable {
        signal.fill(buffer);
        if (underCallbackLock)
        {
            const juce::ScopedLock lock(s.getCallbackLock());
            s.processBlock(buffer, midi);
        }
        else
            s.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite(buffer.getSample(c, i)))
                    finite = false;
    };
}
} // namespace

TEST(StilmoLoaderRace, LoadsAndSavesWhileBlocksRunKeepTheOutputFiniteAndTheSoundWhole)
{
    auto source = heldStilmo();
    const auto saved = wholeChunk(*source);

    auto s = preparedStilmo(false, 2, 2);
    std::atomic<bool> finite { true };
    AudioThread audio(sineBlocks(*s, false, finite));

    // Wait until the audio thread runs (a condition, bounded).
    for (int k = 0; k < 10000 && audio.blocksProcessed() == 0; ++k)
        std::this_thread::yield();

    for (int round = 0; round < 4; ++round)
    {
        s->setStateInformation(saved.data(), (int) saved.size());
        EXPECT_TRUE(s->getStilmoState()) << "round " << round;
        const auto again = wholeChunk(*s);
        EXPECT_FALSE(again.empty());
    }
    audio.stop();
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
    auto source = heldStilmo(false, 96000.0);
    const auto saved = wholeChunk(*source);

    auto s = preparedStilmo(false, 2, 2);
    std::atomic<bool> finite { true };
    AudioThread audio(sineBlocks(*s, true, finite));
    std::atomic<bool> stop { false };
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

    for (int k = 0; k < 10000 && (audio.blocksProcessed() == 0 || prepares.load() == 0); ++k)
        std::this_thread::yield();
    for (int round = 0; round < 6; ++round)
    {
        s->setStateInformation(saved.data(), (int) saved.size());
        EXPECT_FALSE(wholeChunk(*s).empty()) << "round " << round;
    }
    stop = true;
    device.join();
    audio.stop();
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
