#pragma once

#include <functional>

namespace zarqtest
{
/** How long a wait for something that must happen may take before the test fails: generous, so
    that a loaded machine or a sanitizer build is never mistaken for a fault. */
constexpr int defaultTimeoutMs = 20000;

/** Runs the message loop until `done` returns true or `timeoutMs` passes; returns `done()`.
    Callers assert on the result: a timeout is a failure, never a pass. */
bool runMessageLoopUntil(const std::function<bool()>& done, int timeoutMs = defaultTimeoutMs);

/** Waits without running the message loop until `done` returns true or `timeoutMs` passes;
    returns `done()`. For conditions that other threads (or the clock) bring about, where
    delivering messages would change what is tested. */
bool waitUntil(const std::function<bool()>& done, int timeoutMs = defaultTimeoutMs);

/** Runs the message loop until every message posted before the call has been delivered, and the
    messages those post in turn, `rounds` deep (an async update that posts another async update
    needs two). Posts a marker per round and waits for it: the queue is first in, first out.
    Returns false if a marker was not delivered within `timeoutMs`. */
bool drainMessageQueue(int rounds = 3, int timeoutMs = defaultTimeoutMs);

/** Runs the message loop until a timer of `intervalMs`, started now, has fired `ticks` times.
    Every timer of that interval or a shorter one that was running before the call has then had
    its callbacks too: use it to show that a stopped timer really does nothing any more. */
bool letTimersFire(int intervalMs, int ticks = 3, int timeoutMs = defaultTimeoutMs);
} // namespace zarqtest
