#pragma once

#include <functional>

namespace zarqtest
{
/** Runs the message loop of the calling (message) thread for about `milliseconds`. */
void runMessageLoop(int milliseconds);

/** Runs the message loop until `done` returns true or `timeoutMs` passes; returns `done()`. */
bool runMessageLoopUntil(const std::function<bool()>& done, int timeoutMs);
} // namespace zarqtest
