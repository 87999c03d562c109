#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zarqtest
{
/** An outside program run as a child process, started with posix_spawn: nothing of this process
    runs in the child before the program does. (A fork copies a ThreadSanitizer runtime whose
    locks other threads may hold, and the child can hang there before it ever starts the program.)
    Its standard output can be read through a pipe; its standard error is discarded. */
class SpawnedProcess
{
public:
    enum class Output
    {
        discarded,
        piped
    };

    /** Starts `argv[0]`, looked up on PATH, with the arguments that follow it. */
    SpawnedProcess(const std::vector<std::string>& argv, Output output);
    /** Kills the program if it still runs, and reaps it. */
    ~SpawnedProcess();

    bool started() const { return pid > 0; }
    /** True until the program has ended. */
    bool isRunning();
    /** Reads at most `size` bytes of its output, blocking until some arrive; 0 at the end. */
    int read(char* buffer, int size);
    /** Waits (at most `timeoutMs`) for the program to end; its exit code, or -1 when it did not. */
    int waitForExit(int timeoutMs);
    void kill();

private:
    pid_t pid = 0;
    int outputFd = -1;
    bool ended = false;
    int exitCode = -1;
};
} // namespace zarqtest
