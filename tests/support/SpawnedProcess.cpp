/*
 * Starts a child with posix_spawnp, sends its stdout to a pipe or to /dev/null and its stderr
 * always to /dev/null, and tracks it by pid. isRunning reaps the child without blocking and caches
 * its exit code, which waitForExit, kill and the destructor all rely on. A pid of 0 stands for a
 * spawn that never happened.
 */
#include "SpawnedProcess.h"

#include <chrono>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace zarqtest
{
SpawnedProcess::SpawnedProcess(const std::vector<std::string>& argv, Output output)
{
    // The pointers refer to the caller's strings, which live through the spawn below.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // Close-on-exec, so that no other child of this process keeps the pipe open.
    int pipeFds[2] = { -1, -1 };
    // A pipe failure returns with pid 0, so the process counts as never running.
    if (output == Output::piped && pipe2(pipeFds, O_CLOEXEC) != 0)
        return;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == Output::piped)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The first argument is looked up on PATH; on failure pid is reset to 0.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);

    if (output == Output::piped)
    {
        // The parent drops its write end, so read returns 0 once the child has closed its stdout.
        close(pipeFds[1]);
        outputFd = pipeFds[0];
    }
}

SpawnedProcess::~SpawnedProcess()
{
    // Kills and reaps the child without a time limit, so no zombie is left.
    kill();
    waitForExit(-1);
    if (outputFd >= 0)
        close(outputFd);
}

bool SpawnedProcess::isRunning()
{
    // A reaped pid must not be waited on again, so the cached result answers.
    if (pid <= 0 || ended)
        return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid)
        return true;
    ended = true;
    // A child ended by a signal, as after kill, reports -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

int SpawnedProcess::read(char* buffer, int size)
{
    if (outputFd < 0)
        return 0;
    for (;;)
    {
        // Blocks until data arrives or the pipe ends; interrupted reads are retried and other
        // errors give 0.
        const auto n = ::read(outputFd, buffer, (size_t) size);
        if (n >= 0)
            return (int) n;
        if (errno != EINTR)
            return 0;
    }
}

int SpawnedProcess::waitForExit(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (isRunning())
    {
        // A negative timeout waits with no limit.
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The cached exit code of a child reaped just now or earlier.
    return exitCode;
}

void SpawnedProcess::kill()
{
    // Sends nothing to a child already reaped, whose pid may belong to another process by now.
    if (isRunning())
        ::kill(pid, SIGKILL);
}
} // namespace zarqtest
