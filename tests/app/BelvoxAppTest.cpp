// The built BelvoxApp as a child process on a private JACK server, HOME in a temp folder: it
// connects its outputs, maps its window under its own name with the Belvox panel, and writes its
// settings (with the effect's state) when terminated.

#include "ChildApp.h"
#include "MessageLoop.h"
#include "PrivateJackServer.h"
#include "SoundFiles.h"
#include "StoredSettings.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace zarqtest;

TEST(BelvoxApp, StartsOnJackUnderItsOwnNameAndWritesItsSettingsWhenTerminated)
{
    if (sanitizerTree)
        GTEST_SKIP() << "the JACK client library is not instrumented";
    const auto app = juce::File(ZARQ_APPS_DIR).getChildFile("BelvoxApp");
    if (! app.existsAsFile())
        GTEST_SKIP() << "BelvoxApp not built";
    PrivateJackServer server(48000, 256);
    if (! server.started())
        GTEST_SKIP() << "no jackd";
    ASSERT_TRUE(waitUntil([] { return jackConnections().contains("system:playback_1"); }));

    TempFolder home;
    const auto settings = home.file(".config/Zarq/Zarq Belvox.settings");
    {
        const auto child = ChildApp::startUntilUp(app, home.get(), [] {
            return jackConnections().contains("Zarq:out_1\n   system:playback_1") && windowIsMapped("Zarq Belvox");
        });
        ASSERT_TRUE(child->started());
        EXPECT_TRUE(waitUntil([] { return jackConnections().contains("Zarq:out_1\n   system:playback_1"); }))
            << jackConnections();
        EXPECT_TRUE(waitUntil([] { return windowIsMapped("Zarq Belvox"); })) << "window mapped";
        EXPECT_EQ(child->stopWith(SIGTERM), 0) << "a clean exit: " << child->standardError();
    }

    juce::PropertiesFile written(settings, StoredSettings::optionsFor("Zarq Belvox"));
    ASSERT_TRUE(written.isValidFile());
    EXPECT_GT(written.getValue("filterState").length(), 1000) << "the effect's programs are kept";
}
