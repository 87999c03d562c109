// Stilmo's state loaders and writers against a running audio thread: a load replaces the capture
// only once the block in progress has ended, and a save copies a held capture the audio thread
// leaves alone. Meant for the ThreadSanitizer tree, where a touch of the capture from both threads
// at once is reported.

#include "StilmoTestSupport.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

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
