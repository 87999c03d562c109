/*
 * Tests how the application window opens sound files, using the AppWindowTest fixture. Each test
 * makes files in the home folder, opens the window, and then calls its menu, action-message and
 * drop handlers directly. A table-driven test sends several files through each way of opening. It
 * checks either that the file loads, titles the window and heads the recent list, or that exactly
 * one message appears and nothing changes. The other tests cover the remembered folder, keeping
 * play and loop across an open, clearing the file, the recent menu, the recent list's limit and
 * truncated files.
 */
#include "AppWindowFixture.h"

#include "MessageLoop.h"

#include <sys/stat.h>

using namespace zarqtest;

namespace
{
// The three paths into opening a file that the table test walks through.
enum class Way
{
    menu,
    recent,
    drop
};

// Gives the label the table test puts in SCOPED_TRACE; any value other than menu or recent is
// named "drop".
const char* nameOf(Way way)
{
    return way == Way::menu ? "menu" : way == Way::recent ? "recent" : "drop";
}
} // namespace

TEST_F(AppWindowTest, EveryWayOfOpeningValidatesTheFileAndRefusesWithItsText)
{
    struct Case
    {
        Way way;
        const char* file; ///< made below by name
        const char* expectedText; ///< empty: loaded; "%" stands for the name the way shows
    };
    // The recent rows have no "record" case. A three-channel drop is refused with different
    // wording from the menu and recent ways.
    const Case cases[] = {
        { Way::menu, "voice.wav", "" },
        { Way::menu, "three.wav", "% is a 3 channels audio file\n Zarq Tools cannot read more than 2 channels" },
        { Way::menu, "text.wav", "% is not a valid sound file" },
        { Way::menu, "empty.wav", "% is not a valid sound file" },
        { Way::menu, "pipe.wav", "% is not a valid sound file" },
        { Way::menu, "record", "% is already open as a record file" },
        { Way::recent, "voice.wav", "" },
        { Way::recent, "three.wav", "% is a 3 channels audio file\n Zarq Tools cannot read more than 2 channels" },
        { Way::recent, "text.wav", "% is not a valid sound file" },
        { Way::recent, "empty.wav", "% is not a valid sound file" },
        { Way::recent, "pipe.wav", "% is not a valid sound file" },
        { Way::drop, "voice.wav", "" },
        { Way::drop, "three.wav", "% is a 3 channels audio file\n Zarq Tools can read only mono or stereo audio files" },
        { Way::drop, "text.wav", "% is not a valid sound file" },
        { Way::drop, "empty.wav", "% is not a valid sound file" },
        { Way::drop, "pipe.wav", "% is not a valid sound file" },
        { Way::drop, "record", "% is already open as a record file" },
    };

    // first.wav is the file every case returns to. The second argument is the length in seconds,
    // so empty.wav holds no audio and three.wav is made with 3 as a further argument.
    const auto first = soundFile("first.wav");
    soundFile("voice.wav", 1.0);
    soundFile("three.wav", 1.0, 3);
    soundFile("empty.wav", 0.0);
    // Plain text under a .wav name, so only its contents can get it refused.
    home.file("text.wav").replaceWithText("not a sound");
    // Its open would wait for a writer: this test hangs when a way of opening does not refuse it first.
    ASSERT_EQ(mkfifo(home.file("pipe.wav").getFullPathName().toRawUTF8(), 0644), 0);
    settings().setValue("CurrentFiles", first.getFullPathName());
    openWindow();
    // The record file's folder is created and a real 16-bit stereo file is written there. The
    // "already open as a record file" refusal then concerns a file that would otherwise load.
    const auto recordFile = window().getRecordFile();
    ASSERT_TRUE(recordFile.getParentDirectory().createDirectory());
    ASSERT_TRUE(writeSoundFile(recordFile, rate, 2, 4800, 16));

    for (const auto& c : cases)
    {
        // "record" in the table marks the window's record file; every other entry is a name in the
        // home folder.
        const auto file = juce::String(c.file) == "record" ? recordFile : home.file(c.file);
        SCOPED_TRACE(juce::String(nameOf(c.way)) + " " + file.getFileName());
        // Each case starts from first.wav, so that a refusal can be seen to change nothing.
        if (window().getCurrentFile() != first)
            window().actionListenerCallback("Open " + first.getFullPathName());
        ASSERT_EQ(window().getCurrentFile(), first);
        // Kept so that a refusal can be shown not to have swapped the streamer's reader.
        const auto* readerBefore = streamer().getReader();
        // Emptied so each case counts only the messages it caused itself.
        closer->shown.clear();

        if (c.way == Way::menu)
        {
            // Menu 0, item 1 opens through a file chooser; the file it takes is set first through
            // TestWindow's chosen field.
            static_cast<TestWindow&>(window()).chosen = file;
            window().menuItemSelected(1, 0);
        }
        else if (c.way == Way::recent)
        {
            // addFile puts the file at the front of the list, so item 100 is taken as this entry.
            window().getRecentFiles().addFile(file);
            window().menuItemSelected(100, 0);
        }
        else
        {
            // Through the strip and the content, as a drop arrives.
            player().filesDropped({ file.getFullPathName() }, 10, 10);
            // A drop's outcome is waited for: either a message or the new current file. The menu
            // and recent ways are checked straight after their call.
            ASSERT_TRUE(waitFor([&] { return ! closer->shown.empty() || window().getCurrentFile() == file; }));
        }

        // Drop messages name the full path, while menu and recent messages name only the file
        // name; this is what replaces "%" in the expected text.
        const auto shownName = c.way == Way::drop ? file.getFullPathName() : file.getFileName();
        if (juce::String(c.expectedText).isEmpty())
        {
            EXPECT_TRUE(closer->shown.empty()) << closer->shown.front().text;
            EXPECT_EQ(window().getCurrentFile(), file);
            // Title form: the application name, the file name and the rate in kHz.
            EXPECT_EQ(window().getName(), "Zarq Tolvane : " + file.getFileName() + " (48 kHz)");
            EXPECT_EQ(window().getRecentFiles().getFile(0), file);
        }
        else
        {
            // Exactly one message; a refusal shown twice fails here.
            ASSERT_EQ(closer->shown.size(), 1u);
            // The title uses the bare file name even where the text uses the full path.
            EXPECT_EQ(closer->shown[0].title, "Error in reading " + file.getFileName());
            EXPECT_EQ(closer->shown[0].text, juce::String(c.expectedText).replace("%", shownName));
            EXPECT_EQ(window().getCurrentFile(), first) << "nothing changed";
            // The same reader pointer shows the streamer was not reloaded by the refused open.
            EXPECT_EQ(streamer().getReader(), readerBefore);
            EXPECT_EQ(window().getName(), "Zarq Tolvane : first.wav (48 kHz)");
        }
    }
    // lstat does not follow links, so S_ISFIFO checks the pipe entry itself after every way has
    // met it.
    struct stat st {};
    ASSERT_EQ(lstat(home.file("pipe.wav").getFullPathName().toRawUTF8(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it is";
}

// Choosing a file through the menu stores its folder under "initialFile" in the global settings.
TEST_F(AppWindowTest, TheMenuRemembersTheFoldersOfChosenFiles)
{
    const auto voice = soundFile("voice.wav");
    openWindow();
    static_cast<TestWindow&>(window()).chosen = voice;
    window().menuItemSelected(1, 0);
    EXPECT_EQ(window().getGlobalSettings()->getValue("initialFile"), home.get().getFullPathName());
}

// Opening a new file while looped playback runs keeps both playing and looping for the new file.
TEST_F(AppWindowTest, AFileOpenedWhilePlayingAndLoopingPlaysAndLoopsOn)
{
    const auto first = soundFile("first.wav", 4.0);
    const auto voice = soundFile("voice.wav", 4.0);
    settings().setValue("CurrentFiles", first.getFullPathName());
    openWindow();
    window().actionListenerCallback("LoopOn");
    window().actionListenerCallback("Start");
    ASSERT_TRUE(waitFor([&] { return streamer().isPlaying(); }));

    window().actionListenerCallback("Open " + voice.getFullPathName());
    EXPECT_EQ(window().getCurrentFile(), voice);
    EXPECT_TRUE(waitFor([&] { return streamer().isPlaying(); }));
    EXPECT_TRUE(streamer().getLoop());
}

// Menu item 2 drops the file, the title falls back to the bare name, and no thumbnail remains.
// Each play message must then leave the player stopped, and closing stores an empty CurrentFiles.
TEST_F(AppWindowTest, ClearingTheFileStopsItForGood)
{
    const auto voice = soundFile("voice.wav", 4.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    openWindow();
    window().menuItemSelected(2, 0); // "Clear Current File"
    EXPECT_EQ(window().getName(), "Zarq Tolvane");
    EXPECT_EQ(window().getCurrentFile(), juce::File());
    EXPECT_FALSE(player().hasThumbnail());

    for (const char* message : { "Start", "Begin", "Position 1", "Start&Record" })
    {
        window().actionListenerCallback(message);
        // Lets timers run, so a start driven by a timer would show up before the isPlaying check.
        EXPECT_TRUE(letTimersFire(50, 3));
        EXPECT_FALSE(streamer().isPlaying()) << message << " played the cleared file";
    }
    auto written = closeWindow();
    EXPECT_EQ(written->getValue("CurrentFiles"), "");
}

// gone.wav is never created, so the menu must skip it while keeping a and b in stored order,
// followed by the clear entry.
TEST_F(AppWindowTest, TheRecentMenuOffersExistingFilesOnlyAndCanBeCleared)
{
    const auto a = soundFile("a.wav"), b = soundFile("b.wav");
    settings().setValue("RecentFiles", a.getFullPathName() + "\n" + home.file("gone.wav").getFullPathName() + "\n" + b.getFullPathName());
    openWindow();

    // Walks the Files menu to its "Open Recent File" submenu and collects every non-separator
    // text, so the clear entry comes last.
    auto recentItems = [&] {
        juce::StringArray texts;
        const auto menu = window().getMenuForIndex(0, "Files");
        for (juce::PopupMenu::MenuItemIterator files(menu); files.next();)
            if (files.getItem().text == "Open Recent File" && files.getItem().subMenu != nullptr)
                for (juce::PopupMenu::MenuItemIterator recent(*files.getItem().subMenu); recent.next();)
                    if (! recent.getItem().isSeparator)
                        texts.add(recent.getItem().text);
        return texts;
    };
    EXPECT_EQ(recentItems(), juce::StringArray(a.getFullPathName(), b.getFullPathName(), "Clear recent files"));
    // Item 201 is the "Clear recent files" entry; afterwards the submenu offers nothing at all.
    window().menuItemSelected(201, 0);
    EXPECT_TRUE(recentItems().isEmpty());
}

// Twelve opens leave ten entries, with the last opened first.
TEST_F(AppWindowTest, TheRecentListKeepsTenFiles)
{
    openWindow();
    for (int i = 0; i < 12; ++i)
        window().actionListenerCallback("Open " + soundFile("f" + juce::String(i) + ".wav", 0.1).getFullPathName());
    EXPECT_EQ(window().getRecentFiles().getNumFiles(), 10);
    EXPECT_EQ(window().getRecentFiles().getFile(0).getFileName(), "f11.wav");
}

TEST_F(AppWindowTest, AFileCutShortShowsAndPlaysWhatItHolds)
{
    // The header announces 3 s; 0.16 s (7680 frames of 16-bit stereo) are on disk.
    const auto cut = soundFile("cut.wav", 3.0);
    ASSERT_TRUE(cutSoundData(cut, 4, 7680));
    const double held = 7680.0 / rate;
    openWindow();
    window().actionListenerCallback("Open " + cut.getFullPathName());
    ASSERT_EQ(window().getCurrentFile(), cut);
    // The reader reports the frames actually held, not the three seconds the header announces.
    EXPECT_DOUBLE_EQ(streamer().getReader()->getFileDuration(), held);
    EXPECT_TRUE(waitFor([&] { return std::abs(player().soundEditor.getLength() - held) < 1e-6; }))
        << "the waveform spans " << player().soundEditor.getLength() << " s";
    double loopBegin = 0, loopEnd = 0;
    // The loop end is set to what the file holds.
    player().soundEditor.getLoop(&loopBegin, &loopEnd);
    EXPECT_NEAR(loopEnd, held, 1e-6);

    // Records the highest play position seen at each poll until playback stops by itself.
    float furthest = 0.0f;
    window().actionListenerCallback("Start");
    ASSERT_TRUE(waitFor([&] { return streamer().isPlaying(); }));
    EXPECT_TRUE(waitFor([&] {
        furthest = juce::jmax(furthest, streamer().getPlayPosition());
        return ! streamer().isPlaying();
    })) << "the player stops by itself";
    // 1e-4 s of tolerance allows for the sampled position's rounding.
    EXPECT_LE(furthest, held + 1e-4) << "the cursor stays within what the file holds";
}

// A file holding only its header is refused with its full path. No file was open before, so the
// current file stays empty.
TEST_F(AppWindowTest, AFileCutDownToItsHeaderIsRefused)
{
    openWindow();
    const auto cut = soundFile("cut.wav", 1.0);
    ASSERT_TRUE(cutSoundData(cut, 4, 0));
    window().actionListenerCallback("Open " + cut.getFullPathName());
    ASSERT_EQ(closer->shown.size(), 1u);
    EXPECT_EQ(closer->shown[0].text, cut.getFullPathName() + " is not a valid sound file");
    EXPECT_EQ(window().getCurrentFile(), juce::File());
}
