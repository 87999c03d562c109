/*
 * Tests how the application window starts up from stored settings: a first run, a restored last
 * file with its loop, stored files that cannot play, play mode and speed, out-of-range values, and
 * the effect state. Most tests write keys with settings() before openWindow(), because the window
 * reads them only while it opens. closeWindow() returns the settings written at close, and the
 * next openWindow() starts a fresh window.
 */
#include "AppWindowFixture.h"

#include "MessageLoop.h"

#include <sys/stat.h>

using namespace zarqtest;

namespace
{
// getLoop fills both ends through pointers; this helper keeps only the begin and loopEnd keeps
// only the end, so an assertion can check one value.
double loopBegin(ComponentPlayer& p)
{
    double b = 0, e = 0;
    p.soundEditor.getLoop(&b, &e);
    return b;
}

double loopEnd(ComponentPlayer& p)
{
    double b = 0, e = 0;
    p.soundEditor.getLoop(&b, &e);
    return e;
}
} // namespace

TEST_F(AppWindowTest, AFirstRunIsCentredWithDefaultsNoFileAndTheNameAsTitle)
{
    openWindow();
    EXPECT_EQ(window().getName(), "Zarq Tolvane");
    EXPECT_EQ(window().getCurrentFile(), juce::File());
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_NEAR(window().getBounds().getCentreX(), screen.getCentreX(), 2);
    EXPECT_NEAR(window().getBounds().getCentreY(), screen.getCentreY(), 2);
    EXPECT_FLOAT_EQ(streamer().getGain(), 0.8f);
    EXPECT_EQ(streamer().getSrMode(), 1);
    EXPECT_EQ(content().getPlayerHeight(), 60);
    EXPECT_FALSE(player().soundEditor.showTimeAtCursor);
    EXPECT_TRUE(player().soundEditor.showTimeAtMouse);
    // gtest evaluates the streamed message only when the check fails, so front() is read only when
    // shown holds an entry.
    EXPECT_TRUE(closer->shown.empty()) << closer->shown.front().title;
}

TEST_F(AppWindowTest, TheLastFileComesBackWithItsLoopAtTheTopOfTheRecentList)
{
    const auto voice = soundFile("voice.wav", 3.0);
    const auto other = soundFile("other.wav");
    settings().setValue("CurrentFiles", voice.getFullPathName());
    settings().setValue("RecentFiles", other.getFullPathName());
    settings().setValue("BeginLoop", 0.5);
    settings().setValue("EndLoop", 2.25);
    openWindow();

    EXPECT_EQ(window().getCurrentFile(), voice);
    EXPECT_EQ(window().getName(), "Zarq Tolvane : voice.wav (48 kHz)");
    EXPECT_EQ(window().getRecentFiles().getFile(0), voice);
    EXPECT_EQ(window().getRecentFiles().getFile(1), other);
    EXPECT_DOUBLE_EQ(loopBegin(player()), 0.5);
    EXPECT_DOUBLE_EQ(loopEnd(player()), 2.25);
    // The view's change message reaches the reader through the strip and the window.
    ASSERT_TRUE(waitFor([&] { return streamer().getReader()->getLoopStart() == 24000; }));
    // At 48 kHz the stored loop of 0.5 s to 2.25 s becomes frames 24000 to 108000. The wait above
    // only confirms that the start has arrived.
    EXPECT_EQ(streamer().getReader()->getLoopEnd(), 108000);
    EXPECT_TRUE(player().hasThumbnail());
}

TEST_F(AppWindowTest, AStoredFileThatCannotPlayIsDroppedSilently)
{
    struct Case
    {
        const char* name;
        std::function<juce::File()> make;
    };
    // Each case gives the stored path something that cannot play. The window must open as on a
    // first run and raise no message box.
    const Case cases[] = {
        { "deleted", [this] { return home.file("gone.wav"); } },
        { "text", [this] {
             auto f = home.file("text.wav");
             f.replaceWithText("no sound in here");
             return f;
         } },
        { "0 frames", [this] { return soundFile("empty.wav", 0.0); } },
        { "3 channels", [this] { return soundFile("three.wav", 1.0, 3); } },
        { "a named pipe", [this] {
             auto f = home.file("pipe.wav");
             mkfifo(f.getFullPathName().toRawUTF8(), 0644);
             return f;
         } },
        { "not a path", [] { return juce::File(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = c.make();
        // An empty File has no path to store, so a relative path string stands in for it.
        settings().setValue("CurrentFiles", file == juce::File() ? juce::String("relative/voice.wav") : file.getFullPathName());
        settings().setValue("BeginLoop", 0.5);
        openWindow();
        EXPECT_EQ(window().getName(), "Zarq Tolvane");
        EXPECT_EQ(window().getCurrentFile(), juce::File());
        EXPECT_EQ(streamer().getReader(), nullptr);
        EXPECT_TRUE(closer->shown.empty()) << "no box for the last run's file";
        // Each case closes its window so that the next case's openWindow() reads freshly set keys.
        auto written = closeWindow();
        EXPECT_EQ(written->getValue("CurrentFiles"), "");
        // Only the file key is cleared at close. The loop keys written before opening come back
        // unchanged.
        EXPECT_EQ(written->getDoubleValue("BeginLoop"), 0.5) << "loop keys kept";
    }
}

TEST_F(AppWindowTest, AStoredVariableModeAndSpeedApplyToTheRestoredFile)
{
    const auto voice = soundFile("voice.wav");
    settings().setValue("CurrentFiles", voice.getFullPathName());
    settings().setValue("playMode", 2);
    settings().setValue("variableSpeed", -0.5);
    openWindow();
    ASSERT_NE(streamer().getReader(), nullptr);
    EXPECT_EQ(streamer().getReader()->getPlayMode(), 2);
    EXPECT_FLOAT_EQ(streamer().getVariableSpeed(), -0.5f);
    // The strip height is waited for rather than read at once. It is 80 here, not the first run's
    // 60, once the reader is in mode 2.
    ASSERT_TRUE(waitFor([&] { return content().getPlayerHeight() == 80; })) << "the strip follows the reader";
    // The content's height is exactly the strip plus the editor.
    EXPECT_EQ(content().getHeight(), 80 + content().getEditor()->getHeight());
}

TEST_F(AppWindowTest, InNormalModeAStoredSpeedIsNotApplied)
{
    const auto voice = soundFile("voice.wav");
    settings().setValue("CurrentFiles", voice.getFullPathName());
    settings().setValue("playMode", 0);
    settings().setValue("variableSpeed", 1.5);
    openWindow();
    ASSERT_NE(streamer().getReader(), nullptr);
    EXPECT_EQ(streamer().getReader()->getPlayMode(), 0);
    // In mode 0 the stored 1.5 is ignored and the speed stays 1.0.
    EXPECT_FLOAT_EQ(streamer().getVariableSpeed(), 1.0f);
}

TEST_F(AppWindowTest, GarbageKeysTakeTheirDefaultsAndTheWindowStaysOnScreen)
{
    const auto voice = soundFile("voice.wav", 2.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    settings().setValue("BeginLoop", 1.5);
    settings().setValue("EndLoop", 0.5);          // begin after end: the whole file
    settings().setValue("Gain", "loud");
    // srMode and playMode are stored as out-of-range strings, and Gain as text that is not a
    // number, so each falls back to its first-run default.
    settings().setValue("srMode", "7");
    settings().setValue("playMode", "5");
    settings().setValue("windowX", 100000);
    settings().setValue("windowY", -100000);
    openWindow();

    EXPECT_FLOAT_EQ(streamer().getGain(), 0.8f);
    EXPECT_EQ(streamer().getSrMode(), 1);
    EXPECT_EQ(streamer().getReader()->getPlayMode(), 0);
    // With begin after end the loop becomes the whole 2 s file, from 0.0 to 2.0.
    EXPECT_DOUBLE_EQ(loopBegin(player()), 0.0);
    EXPECT_DOUBLE_EQ(loopEnd(player()), 2.0);
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
    // The stored position lies far off every display. The test asks only that the window overlaps
    // the total display area.
    EXPECT_TRUE(screen.intersects(window().getBounds())) << window().getBounds().toString();
}

TEST_F(AppWindowTest, ALoopBeyondTheFileIsTheWholeFile)
{
    const auto voice = soundFile("voice.wav", 2.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    settings().setValue("BeginLoop", 0.5);
    // The end lies past the 2 s file, so the loop falls back to the whole file, not to 0.5 to 2.0.
    settings().setValue("EndLoop", 30.0);
    openWindow();
    EXPECT_DOUBLE_EQ(loopBegin(player()), 0.0);
    EXPECT_DOUBLE_EQ(loopEnd(player()), 2.0);
}

TEST_F(AppWindowTest, TheEffectStateIsRestoredFromTheSettings)
{
    openWindow();
    window().getEffect()->setCurrentProgram(3);
    // Closing writes the chosen program into filterState, and that string is fed back before the
    // next open.
    auto written = closeWindow();
    ASSERT_TRUE(written->getValue("filterState").isNotEmpty());

    settings().setValue("filterState", written->getValue("filterState"));
    openWindow();
    EXPECT_EQ(window().getEffect()->getCurrentProgram(), 3);
    closeWindow();

    // A value that cannot be decoded leaves program 0 rather than keeping 3 from the previous run.
    settings().setValue("filterState", "garbage!");
    openWindow();
    EXPECT_EQ(window().getEffect()->getCurrentProgram(), 0) << "an undecodable state leaves the effect's own";
}
