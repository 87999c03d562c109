#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace zarqtest
{
/** Plays the audio thread of a host: calls `processOneBlock` over and over on a thread of its own
    until stopped. The owner waits for progress with waitForBlocks, never with fixed sleeps. */
class AudioThread
{
public:
    explicit AudioThread(std::function<void()> processOneBlock);
    ~AudioThread();

    /** Waits (at most `timeoutMs`) until `count` blocks have been processed since start. */
    bool waitForBlocks(long count, int timeoutMs) const;

    /** Asks the thread to finish its block and joins it. Idempotent. */
    void stop();

    long blocksProcessed() const noexcept { return blocks.load(); }

private:
    std::function<void()> processOneBlock;
    std::atomic<bool> stopRequested { false };
    std::atomic<long> blocks { 0 };
    std::thread thread;
};
} // namespace zarqtest
