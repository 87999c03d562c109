#include "PrivateJackServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zarqtest
{
PrivateJackServer::PrivateJackServer(int rate, int period)
{
    static std::atomic<int> serial { 0 };
    name = "zarq-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    const std::string rateText = std::to_string(rate), periodText = std::to_string(period);
    const char* argv[] = { "jackd", "-n", name.c_str(), "--no-realtime", "-d", "dummy",
                           "-r", rateText.c_str(), "-p", periodText.c_str(), nullptr };
    if (posix_spawnp(&pid, "jackd", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        pid = 0;
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
}

PrivateJackServer::~PrivateJackServer()
{
    stop();
}

void PrivateJackServer::stop()
{
    if (pid <= 0)
        return;
    // A server stuck on a client that never finishes its period may ignore SIGTERM.
    kill(pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, &status, WNOHANG) != pid)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    pid = 0;
}
} // namespace zarqtest
