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
    // A loaded test machine can keep a client from answering for a while: the long client
    // timeout lets it join and stay instead of being dropped by the server.
    const char* argv[] = { "jackd", "-n", name.c_str(), "--no-realtime", "-t", "10000", "-d", "dummy",
                           "-r", rateText.c_str(), "-p", periodText.c_str(), nullptr };
    if (posix_spawnp(&pid, "jackd", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        pid = 0;
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    if (pid > 0)
        waitUntilAcceptingClients();
}

void PrivateJackServer::waitUntilAcceptingClients() const
{
    // The server takes clients once its socket exists and its own "system" client is registered;
    // a client opened before then fails, and a device scan would find no device. A server that
    // never gets there is left to fail the test that needs it.
    const std::string uid = std::to_string(getuid());
    const std::string socket = "/dev/shm/jack_" + name + "_" + uid + "_0";
    const std::string systemClient = "/dev/shm/jack_sem." + uid + "_" + name + "_system";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (access(socket.c_str(), F_OK) == 0 && access(systemClient.c_str(), F_OK) == 0)
            return;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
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
