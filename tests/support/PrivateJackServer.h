#pragma once

#include <string>
#include <sys/types.h>

namespace zarqtest
{
/** A private JACK server on the dummy driver, started for one test (or suite) and killed by its
    pid. Its name goes into JACK_DEFAULT_SERVER, and JACK_NO_START_SERVER keeps clients from
    starting another one, so JACK clients of this process and of its children find it. */
class PrivateJackServer
{
public:
    PrivateJackServer(int rate, int period);
    ~PrivateJackServer();

    void stop();
    bool started() const { return pid > 0; }
    const std::string& getName() const { return name; }

private:
    void waitUntilAcceptingClients() const;

    pid_t pid = 0;
    std::string name;
};

/** True in the sanitizer trees, where the JACK client library (not instrumented) cannot run. */
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitizerTree = true;
#else
constexpr bool sanitizerTree = false;
#endif
} // namespace zarqtest
