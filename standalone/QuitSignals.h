#pragma once

/** SIGTERM and SIGINT end the application as its close button does: the handler only writes
    to a pipe, and the message thread, woken by the pipe, asks the application to quit, so the
    settings are written on the way out. Installed once, for the life of the process. */
namespace QuitSignals
{
void install();
} // namespace QuitSignals
