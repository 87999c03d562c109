#include "PrivateJackServer.h"

#include <atomic>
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
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = 0;
    }
}
} // namespace zarqtest
