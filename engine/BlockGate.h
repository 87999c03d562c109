#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

/**
    Keeps the audio thread out of buffers another thread replaces (a state load, a new capture),
    without the audio thread ever waiting or locking.

    The audio thread brackets each block with enter() and leave(); enter() answers false while the
    gate is closed, and the block then leaves the buffers alone. Another thread closes the gate
    and waits until no block is inside; every block that starts later sees it closed. A sequence
    number tells a block's inside (odd) from the time between blocks (even), so the waiting thread
    also knows when the block in progress has ended.
*/
class BlockGate
{
public:
    /** Audio thread, at the top of a block: false while the gate is closed (the block must not
        touch what the gate guards; it still calls leave()). */
    bool enter() noexcept
    {
        sequence.fetch_add(1, std::memory_order_seq_cst);
        return ! closed.load(std::memory_order_seq_cst);
    }

    /** Audio thread, at the end of every block that called enter(). */
    void leave() noexcept { sequence.fetch_add(1, std::memory_order_release); }

    /** Closes the gate and waits (at most `timeoutMs`) until no block is inside. False when a
        block is still inside at the timeout: the gate stays closed, but the caller must not touch
        what it guards. Not for the audio thread. */
    bool close(int timeoutMs) noexcept
    {
        closed.store(true, std::memory_order_seq_cst);
        return waitForBlockEnd(timeoutMs);
    }

    void open() noexcept { closed.store(false, std::memory_order_release); }
    bool isClosed() const noexcept { return closed.load(std::memory_order_acquire); }

    /** Waits (at most `timeoutMs`) until the block in progress, if any, has ended; true at once
        between blocks. Not for the audio thread. */
    bool waitForBlockEnd(int timeoutMs) const noexcept
    {
        const uint64_t seen = sequence.load(std::memory_order_seq_cst);
        if ((seen & 1u) == 0)
            return true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (sequence.load(std::memory_order_acquire) == seen)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

private:
    std::atomic<uint64_t> sequence { 0 };
    std::atomic<bool> closed { false };
};
