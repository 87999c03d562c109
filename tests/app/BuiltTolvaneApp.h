#pragma once

// The built TolvaneApp as a child process: what the tests that start it share.

#include "ChildApp.h"
#include "MessageLoop.h"
#include "PrivateJackServer.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace zarqtest
{
inline const juce::File tolvaneApp = juce::File(ZARQ_APPS_DIR).getChildFile("TolvaneApp");

/** TolvaneApp is up: its outputs play to the server and its window is shown. */
inline bool tolvaneUp()
{
    return jackConnections().contains("Zarq:out_1\n   system:playback_1") && windowIsMapped("Zarq Tolvane");
}

/** The built TolvaneApp, run with HOME in a temp folder. */
class BuiltTolvaneApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (sanitizerTree)
            GTEST_SKIP() << "the JACK client library is not instrumented";
        if (! tolvaneApp.existsAsFile())
            GTEST_SKIP() << "TolvaneApp not built";
    }

    TempFolder home;
};

/** The built TolvaneApp on a private JACK server running at `rate`. */
class BuiltTolvaneAppOnJack : public BuiltTolvaneApp
{
protected:
    static constexpr int rate = 48000;

    void SetUp() override
    {
        BuiltTolvaneApp::SetUp();
        if (IsSkipped())
            return;
        server = std::make_unique<PrivateJackServer>(rate, 256);
        if (! server->started())
            GTEST_SKIP() << "no jackd";
        ASSERT_TRUE(waitUntil([] { return jackConnections().contains("system:playback_1"); }))
            << "the server takes clients";
    }

    std::unique_ptr<PrivateJackServer> server;
};
} // namespace zarqtest
