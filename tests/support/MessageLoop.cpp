/*
 * Helpers that wait for a condition with a deadline, either pumping the JUCE message loop in short
 * slices or just yielding, and build queue draining and timer checks on that loop.
 */
#include "MessageLoop.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <thread>

namespace zarqtest
{
bool runMessageLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    // The deadline is in the 32-bit millisecond counter's units.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    // Checks done once more, so a condition met right at the deadline still counts.
    return done();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! done() && juce::Time::getMillisecondCounter() < end)
        std::this_thread::yield();
    return done();
}

bool drainMessageQueue(int rounds, int timeoutMs)
{
    for (int i = 0; i < rounds; ++i)
    {
        // Shared ownership lets a marker delivered after a timeout still write to a live flag.
        auto delivered = std::make_shared<bool>(false);
        // The queue is first in, first out, so the marker arrives after everything posted before
        // it.
        juce::MessageManager::callAsync([delivered] { *delivered = true; });
        if (! runMessageLoopUntil([&] { return *delivered; }, timeoutMs))
            return false;
    }
    return true;
}

bool letTimersFire(int intervalMs, int ticks, int timeoutMs)
{
    struct Counter : juce::Timer
    {
        void timerCallback() override { ++fired; }
        int fired = 0;
    } counter;
    counter.startTimer(intervalMs);
    // The counter is a local, so it is stopped before it goes out of scope.
    const bool fired = runMessageLoopUntil([&] { return counter.fired >= ticks; }, timeoutMs);
    counter.stopTimer();
    return fired;
}
} // namespace zarqtest
