// The built applications under a window manager (openbox on a private display), which frames
// their windows as a desktop does: where a window opens, and where it opens again.

#include "ChildApp.h"
#include "ManagedDisplay.h"
#include "MessageLoop.h"
#include "PrivateJackServer.h"
#include "StoredSettings.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace zarqtest;

namespace
{
// Size of the private display that the window manager frames; the expected places below are
// computed against it.
constexpr int screenWidth = 1280, screenHeight = 800, menuBarHeight = 24;

struct App
{
    const char* executable;
    const char* title;
};
// Each title names both the window looked up on the display and the settings file that stores its
// position.
const App applications[] = { { "TolvaneApp", "Zarq Tolvane" }, { "RastrelApp", "Zarq Rastrel" },
                             { "BelvoxApp", "Zarq Belvox" } };

class FramedApp : public ::testing::Test
{
protected:
    // The display and the JACK server are started once and shared by every test in the suite. In a
    // sanitizer tree neither is started, and SetUp skips each test before it uses them.
    static void SetUpTestSuite()
    {
        if (sanitizerTree)
            return;
        display = std::make_unique<ManagedDisplay>(screenWidth, screenHeight);
        server = std::make_unique<PrivateJackServer>(48000, 256);
    }

    static void TearDownTestSuite()
    {
        server.reset();
        display.reset();
    }

    void SetUp() override
    {
        if (sanitizerTree)
            GTEST_SKIP() << "the JACK client library is not instrumented";
        if (! display->started())
            GTEST_SKIP() << display->problem();
        if (! server->started())
            GTEST_SKIP() << "no jackd";
        // A test starts only once the server lists its playback port.
        ASSERT_TRUE(waitUntil([] { return jackConnections().contains("system:playback_1"); }));
    }

    // Each test has its own home folder and one settings file per application title, so a stored
    // position never carries over into the next test.
    juce::File settingsFile(const App& app) const
    {
        return home.file(".config/Zarq/" + juce::String(app.title) + ".settings");
    }

    // Writes the position the application reads when it starts, so it must run before
    // runUntilPlaced.
    void storePosition(const App& app, int x, int y)
    {
        juce::PropertiesFile settings(settingsFile(app), StoredSettings::optionsFor(app.title));
        settings.setValue("windowX", x);
        settings.setValue("windowY", y);
        ASSERT_TRUE(settings.save());
    }

    juce::Point<int> storedPosition(const App& app) const
    {
        juce::PropertiesFile settings(settingsFile(app), StoredSettings::optionsFor(app.title));
        // A missing key reads as -1, so a position that was never stored fails the comparisons
        // instead of passing on a default.
        return { settings.getIntValue("windowX", -1), settings.getIntValue("windowY", -1) };
    }

    /** Runs `app` on the display until its window is framed and `placed` holds for where it is
        (or the wait ends), then closes it as the title bar's close button does (after all that
        the window manager told the window); returns the last place seen. */
    WindowPlace runUntilPlaced(const App& app, const std::function<bool(const WindowPlace&)>& placed)
    {
        // The application is started with DISPLAY set to the private display and with the test's
        // home folder, and it counts as up once its window is mapped there.
        const auto child = ChildApp::startUntilUp(
            juce::File(ZARQ_APPS_DIR).getChildFile(app.executable), home.get(),
            [&] { return windowIsMapped(app.title, display->name().c_str()); },
            { "DISPLAY=" + juce::String(display->name()) });
        EXPECT_TRUE(child->started());
        WindowPlace place;
        // Polls until the window is framed and the caller's condition holds. `place` keeps the
        // last sample, so on timeout the message and the return value show where the window got
        // to.
        EXPECT_TRUE(waitUntil([&] {
            place = windowPlace(app.title, display->name().c_str());
            return place.framed && placed(place);
        })) << "client " << place.client.toString() << ", frame " << place.frameBounds().toString();
        // The window is closed instead of the process being killed, and the exit code must be 0;
        // the tests read the stored position only after this.
        EXPECT_TRUE(closeWindow(app.title, display->name().c_str()));
        EXPECT_EQ(child->waitForExit(), 0) << child->standardError();
        return place;
    }

    static std::unique_ptr<ManagedDisplay> display;
    static std::unique_ptr<PrivateJackServer> server;
    TempFolder home;
};

std::unique_ptr<ManagedDisplay> FramedApp::display;
std::unique_ptr<PrivateJackServer> FramedApp::server;
} // namespace

TEST_F(FramedApp, EveryApplicationReopensWhereItWasLeft)
{
    // Stored before each start; the wait then asks for the frame's top-left to land exactly there.
    const juce::Point<int> left { 200, 150 };
    for (const auto& app : applications)
    {
        SCOPED_TRACE(app.title);
        storePosition(app, left.x, left.y);
        const auto place = runUntilPlaced(app, [&](const WindowPlace& p) { return p.frameBounds().getPosition() == left; });
        EXPECT_GT(place.frame.getTop(), 0) << "a title bar framed the window";
        // The stored position is the frame's, so each reopening asks for the same place without
        // drifting.
        EXPECT_EQ(storedPosition(app).toString(), left.toString()) << "the next start asks for the same place";
    }
}

TEST_F(FramedApp, AWindowStoredFarOffScreenInAnyDirectionOpensWhollyOnTheScreen)
{
    // One application is enough here; the first test covers all three.
    const App& app = applications[0];
    const juce::Rectangle<int> screen { 0, 0, screenWidth, screenHeight };
    constexpr int far = 100000;
    // On each axis: a far-off position comes to the nearer edge, one on the screen stays.
    auto expectedAt = [](int stored, int frameSize, int screenSize) {
        // For example, a 400-wide frame stored at x = 100000 on the 1280 screen comes to 880. At x
        // = -100000 it comes to 0, and at x = 200 it stays, since 600 fits.
        return stored < 0 ? 0 : stored + frameSize > screenSize ? screenSize - frameSize : stored;
    };
    // All eight directions, straight and diagonal; on the straight ones the other axis is a
    // position on the screen.
    const juce::Point<int> storedPositions[] = { { 200, far },  { 200, -far }, { far, 150 },  { -far, 150 },
                                                 { far, far },  { -far, -far }, { -far, far }, { far, -far } };
    for (const auto stored : storedPositions)
    {
        SCOPED_TRACE(stored.toString());
        storePosition(app, stored.x, stored.y);
        // Built from the frame size as seen, because the decorated size is known only once the
        // window manager has framed the window.
        auto expected = [&](const WindowPlace& p) {
            const auto frame = p.frameBounds();
            return frame.withPosition(expectedAt(stored.x, frame.getWidth(), screenWidth),
                                      expectedAt(stored.y, frame.getHeight(), screenHeight));
        };
        const auto place = runUntilPlaced(app, [&](const WindowPlace& p) { return p.frameBounds() == expected(p); });
        // Checked apart from exact equality, so a failure shows whether the frame left the screen
        // at all.
        EXPECT_TRUE(screen.contains(place.frameBounds())) << "frame " << place.frameBounds().toString();
        EXPECT_EQ(place.frameBounds().toString(), expected(place).toString());
        // The position saved on close is where the window actually opened, not the far-off one, so
        // the next start opens on the screen too.
        EXPECT_EQ(storedPosition(app).toString(), place.frameBounds().getPosition().toString())
            << "the next start asks for where it opened";
    }
}
