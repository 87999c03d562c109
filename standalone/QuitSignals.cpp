/*
 * Turns SIGTERM and SIGINT into a quit request on the message thread through a pipe that the
 * signal handler writes and the event loop watches.
 */
#include "QuitSignals.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
int quitPipe[2] = { -1, -1 };

void onQuitSignal(int)
{
    const char byte = 1;
    // write is allowed inside a signal handler; the pipe is non-blocking, so when it is full the
    // byte is dropped instead of stalling the handler.
    [[maybe_unused]] const auto written = write(quitPipe[1], &byte, 1);
}
} // namespace

namespace QuitSignals
{
void install()
{
    // A second call, or a pipe that cannot be made, returns before any handler is set, so the
    // signals keep their default action.
    if (quitPipe[0] >= 0 || pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    juce::LinuxEventLoop::registerFdCallback(quitPipe[0], [](int fd) {
        char bytes[16];
        // Drains every waiting byte, so signals that arrive before the callback runs give one quit
        // request.
        while (read(fd, bytes, sizeof(bytes)) > 0)
        {
        }
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
} // namespace QuitSignals
