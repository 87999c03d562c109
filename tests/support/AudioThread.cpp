/*
 * Runs the given block function in a loop on its own thread, counting finished blocks in an atomic
 * that waitForBlocks polls; stop sets a flag read between blocks, then joins.
 */
#include "AudioThread.h"

#include <chrono>

namespace zarqtest
{
AudioThread::AudioThread(std::function<void()> process) : processOneBlock(std::move(process))
{
    thread = std::thread([this] {
        while (! stopRequested.load())
        {
            processOneBlock();
            blocks.fetch_add(1);
        }
    });
}

AudioThread::~AudioThread() { stop(); }

bool AudioThread::waitForBlocks(long count, int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Yields instead of sleeping, and gives up with false once the deadline passes.
    while (blocks.load() < count)
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

void AudioThread::stop()
{
    stopRequested = true;
    if (thread.joinable())
        thread.join();
}
} // namespace zarqtest
