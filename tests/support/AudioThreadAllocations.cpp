/*
 * Plays a fixed number of stereo blocks through an effect on a new thread while the calling thread
 * runs the message loop, then reports whether the loop saw that thread finish in time and what the
 * allocation counter recorded. The two threads share only the atomic done flag and count.
 */
#include "AudioThreadAllocations.h"

#include "AllocationCounter.h"
#include "MessageLoop.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace zarqtest
{
AudioThreadAllocations countAudioThreadAllocations(juce::AudioProcessor& effect, int blocks,
                                                   const std::function<void()>& onMessageThread)
{
    std::atomic<bool> done { false };
    std::atomic<long> allocations { -1 };
    std::thread audio([&] {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize(256);
        // The counter is made only after the buffer and MIDI storage exist, so those setup
        // allocations come before it.
        AllocationCounter counter;
        for (int block = 0; block < blocks; ++block)
        {
            // The phase runs on across blocks: block 1, frame 0 is sample 512. The right channel
            // has twice the left's frequency.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample(ch, i, 0.3f * std::sin(0.02f * (float) (block * 512 + i) * (float) (ch + 1)));
            {
                const juce::ScopedLock lock(effect.getCallbackLock());
                effect.processBlock(buffer, midi);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        allocations = counter.count();
        // Set after the count is stored, so once the loop sees done the count is already there.
        done = true;
    });

    AudioThreadAllocations result;
    result.finished = runMessageLoopUntil([&] {
        onMessageThread();
        return done.load();
    });
    // Waits for the thread even after a loop timeout, so the count read next is its final one.
    audio.join();
    result.count = allocations.load();
    return result;
}
} // namespace zarqtest
