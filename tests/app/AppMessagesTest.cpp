/*
 * Drives the Tolvane window in-process through its message strings, its menu items and its strip,
 * and checks what the streamer, the reader and the dialogs then show. Boxes are caught by
 * `closer`, which records each shown box's title and text and answers with `closer->answer`, so
 * tests assert on those records. Most checks poll with waitFor, because the strip and the player
 * take up changes over time. The recording tests cover the rename and append file options, a
 * record file replaced by a folder during a take, and a loaded file deleted from disk while it
 * plays.
 */
#include "AppWindowFixture.h"

#include "MessageLoop.h"

using namespace zarqtest;

TEST_F(AppWindowTest, EveryStripMessageActsOnThePlayerWithValuesClamped)
{
    // 2 s at 48 kHz; positions and loops in frames.
    const auto voice = soundFile("voice.wav", 2.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    openWindow();
    auto& s = streamer();
    auto* reader = s.getReader();
    ASSERT_NE(reader, nullptr);

    struct Case
    {
        const char* message;
        std::function<bool()> holds;
    };
    // The cases run in order on one player, and later ones depend on what earlier ones left. At 48
    // kHz the 2 s file is 96000 frames, so "Loop 0.5 1.5" gives 24000..72000. A reversed or
    // out-of-range loop gives the whole file, and "0,25 1,75" parses commas as decimal points to
    // give 12000..84000. "Loop 0.5 x" expects that same loop to remain. "Gain loud" expects 0,
    // which is also what "Gain -1" left, and "Nonsense" expects the 0.8 set just before it.
    const Case cases[] = {
        { "LoopOn", [&] { return s.getLoop(); } },
        { "LoopOff", [&] { return ! s.getLoop(); } },
        { "Loop 0.5 1.5 ", [&] { return reader->getLoopStart() == 24000 && reader->getLoopEnd() == 72000; } },
        { "Loop 1.5 0.5 ", [&] { return reader->getLoopStart() == 0 && reader->getLoopEnd() == 96000; } },
        { "Loop -3 99 ", [&] { return reader->getLoopStart() == 0 && reader->getLoopEnd() == 96000; } },
        { "Loop 0,25 1,75 ", [&] { return reader->getLoopStart() == 12000 && reader->getLoopEnd() == 84000; } },
        { "Loop 0.5 x ", [&] { return reader->getLoopStart() == 12000 && reader->getLoopEnd() == 84000; } },
        { "Position 1", [&] { return std::abs(reader->getCurrentTime() - 1.0f) < 1e-3f; } },
        { "Position 99", [&] { return std::abs(reader->getCurrentTime() - 2.0f) < 1e-3f; } },
        { "Gain 0.500000", [&] { return s.getGain() == 0.5f; } },
        { "Gain 7", [&] { return s.getGain() == 1.0f; } },
        { "Gain -1", [&] { return s.getGain() == 0.0f; } },
        { "Gain loud", [&] { return s.getGain() == 0.0f; } },
        { "Gain 0.800000", [&] { return s.getGain() == 0.8f; } },
        { "Start", [&] { return s.isPlaying(); } },
        { "Pause", [&] { return ! s.isPlaying(); } },
        { "Begin", [&] { return ! s.isPlaying(); } },
        { "Start&Record", [&] { return s.isPlaying() && s.isRecording(); } },
        { "Begin", [&] { return s.isPlaying() && s.isRecording(); } },
        { "Pause&Record", [&] { return ! s.isPlaying() && ! s.isRecording(); } },
        { "RecordOn", [&] { return s.isRecording(); } },
        { "RecordOff", [&] { return ! s.isRecording(); } },
        { "ByPassOn", [&] { return ! s.isPlaying(); } },
        { "ByPassOff", [&] { return ! s.isPlaying(); } },
        { "Nonsense", [&] { return ! s.isPlaying() && s.getGain() == 0.8f; } },
    };
    for (const auto& c : cases)
    {
        window().actionListenerCallback(c.message);
        // On failure, the message prints the loop, time and gain, so a wrong case shows the state
        // it left.
        EXPECT_TRUE(waitFor(c.holds)) << c.message << ": loop " << reader->getLoopStart() << ".." << reader->getLoopEnd()
                                      << ", time " << reader->getCurrentTime() << ", gain " << s.getGain();
    }
    // None of these messages, including the unknown and unparsable ones, raised a box.
    EXPECT_TRUE(closer->shown.empty());
    // The Record cases above wrote their takes into the record file.
    EXPECT_TRUE(window().getRecordFile().existsAsFile()) << "takes go to the record file";
}

TEST_F(AppWindowTest, StartWithTheDirectInputOnAsksFirst)
{
    const auto voice = soundFile("voice.wav", 4.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    openWindow();

    struct Case
    {
        int answer;
        bool plays;
    };
    for (const Case c : { Case { 1, false }, Case { 2, true } }) // continue with direct input / play the file
    {
        // Turns direct input on. In the case that does not play, it is turned off again at the
        // end, so each iteration starts with it off.
        window().menuItemSelected(3, 0); // "Direct Input"
        ASSERT_TRUE(streamer().isInputExternal());
        // Cleared so that the size check counts only the question raised by this Start.
        closer->shown.clear();
        closer->answer = c.answer;
        window().actionListenerCallback("Start");
        ASSERT_EQ(closer->shown.size(), 1u);
        EXPECT_EQ(closer->shown[0].title, "Play sound file");
        EXPECT_EQ(closer->shown[0].text, "You currently use the direct input\nDo you want to play the sound file ?");
        // After the answer, input stays external exactly when the file does not play.
        EXPECT_EQ(streamer().isInputExternal(), ! c.plays);
        if (c.plays)
        {
            EXPECT_TRUE(waitFor([&] { return streamer().isPlaying(); }));
        }
        else
        {
            // Lets timers run a few rounds before checking that play did not start late.
            EXPECT_TRUE(letTimersFire(50, 3));
            EXPECT_FALSE(streamer().isPlaying());
        }
        window().actionListenerCallback("Pause");
        if (! c.plays)
            window().menuItemSelected(3, 0);
    }
}

TEST_F(AppWindowTest, TheFilesMenuOffersDirectInputAndQuitAndEnablesByState)
{
    openWindow();
    // The Files menu is rebuilt on each call, so each lookup reflects the current state. An id
    // that is not found gives a default Item, whose fields fail the checks.
    auto item = [&](int id) {
        const auto menu = window().getMenuForIndex(0, "Files");
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem();
        return juce::PopupMenu::Item();
    };
    EXPECT_EQ(window().getMenuBarNames(), juce::StringArray({ "Files", "Options" }));
    EXPECT_EQ(item(1).text, "Open Sound File...");
    // Items 2 and 6 act on the current file, so they stay disabled until one is open.
    EXPECT_FALSE(item(2).isEnabled) << "Clear Current File without a file";
    EXPECT_FALSE(item(6).isEnabled) << "File Infos... without a file";
    EXPECT_EQ(item(3).text, "Direct Input");
    EXPECT_TRUE(item(3).isEnabled) << "the device runs";
    EXPECT_FALSE(item(3).isTicked);
    EXPECT_EQ(item(4).text, "Quit");
    EXPECT_TRUE(item(4).shortcutKeyDescription.isNotEmpty());

    // Selecting item 3 twice must tick it and then clear the tick.
    window().menuItemSelected(3, 0);
    EXPECT_TRUE(item(3).isTicked);
    window().menuItemSelected(3, 0);
    EXPECT_FALSE(item(3).isTicked);

    window().actionListenerCallback("Open " + soundFile("voice.wav").getFullPathName());
    EXPECT_TRUE(item(2).isEnabled);
    EXPECT_TRUE(item(6).isEnabled);
    // File Infos shows a box titled with the file name, whose text starts with the file's folder.
    window().menuItemSelected(6, 0);
    ASSERT_EQ(closer->shown.size(), 1u);
    EXPECT_EQ(closer->shown[0].title, "voice.wav");
    EXPECT_TRUE(closer->shown[0].text.startsWith("location : " + home.get().getFullPathName() + "\n"));
}

TEST_F(AppWindowTest, TheStripFollowsThePlayerEvery50Ms)
{
    const auto voice = soundFile("voice.wav", 4.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    settings().setValue("Gain", 0.5);
    openWindow();
    window().actionListenerCallback("Start");
    // The strip's controls catch up with the streamer over time, so each is polled instead of read
    // at once.
    ASSERT_TRUE(waitFor([&] { return player().startButton.getToggleState(); }));
    ASSERT_TRUE(waitFor([&] { return player().gainSlider.getValue() == 0.5; }));
    ASSERT_TRUE(waitFor([&] { return player().soundEditor.currentTime > 0.0; }));
    EXPECT_EQ(player().getNumMeters(), 2) << "one meter per output";
    window().actionListenerCallback("Pause");
    EXPECT_TRUE(waitFor([&] { return ! player().startButton.getToggleState(); }));
}

TEST_F(AppWindowTest, InRenameModeTheStripNamesTheFileEachTakeGoesTo)
{
    settings().setValue("fileOption", 2); // rename
    openWindow();
    // The record file before any take; in rename mode each take goes to a sibling of it.
    const auto first = window().getRecordFile();
    auto takeNamed = [&](const juce::String& name) { return first.getSiblingFile(name); };
    // Each RecordOn in rename mode picks the next name: the plain one, then "(2)", then "(3)".
    const juce::String expected[] = { "Zarq Tolvane record.wav", "Zarq Tolvane record (2).wav",
                                      "Zarq Tolvane record (3).wav" };
    for (const auto& name : expected)
    {
        SCOPED_TRACE(name);
        window().actionListenerCallback("RecordOn");
        ASSERT_TRUE(waitFor([&] { return player().statusText.getText().startsWith(name + " "); }))
            << player().statusText.getText();
        // Waits until the record time leaves zero, so the take has frames before it stops.
        ASSERT_TRUE(waitFor([&] { return streamer().getRecordTime() != "  0: 0:  0"; })) << "some frames taken";
        window().actionListenerCallback("RecordOff");
        const auto take = readSoundFile(takeNamed(name));
        EXPECT_TRUE(take.ok && take.samples.getNumSamples() > 0) << "the take is where the strip said";
        ASSERT_TRUE(waitFor([&] { return player().statusText.getText().startsWith(name + " "); }))
            << "still named after the take: " << player().statusText.getText();

        // The file being written to is refused as a sound file.
        closer->shown.clear();
        // While a take's file is still the record file, opening it as a sound file is refused with
        // a box.
        window().actionListenerCallback("Open " + takeNamed(name).getFullPathName());
        ASSERT_EQ(closer->shown.size(), 1u);
        EXPECT_EQ(closer->shown[0].text, takeNamed(name).getFullPathName() + " is already open as a record file");
    }
}

TEST_F(AppWindowTest, InAppendModeTheRecordFileHoldsEachTakeAsSoonAsItStops)
{
    settings().setValue("fileOption", 1); // append
    openWindow();
    // Earlier content in the format of the takes (the device's rate, 16 bits, two outputs).
    const auto record = window().getRecordFile();
    constexpr int earlierFrames = 1000;
    ASSERT_TRUE(record.getParentDirectory().createDirectory());
    // Known ramp content, written in the takes' format so they append to it; it is compared sample
    // by sample below.
    ASSERT_TRUE(writeSoundFile(record, rate, 2, earlierFrames, 16));

    int frames = earlierFrames;
    for (int take = 1; take <= 2; ++take)
    {
        SCOPED_TRACE(take);
        window().actionListenerCallback("RecordOn");
        ASSERT_TRUE(waitFor([&] { return streamer().getRecordTime() != "  0: 0:  0"; })) << "some frames taken";
        window().actionListenerCallback("RecordOff");

        // What another program opening the file now gets, and what is left should the
        // application die now.
        const auto contents = readSoundFile(record);
        ASSERT_TRUE(contents.ok);
        // Each take must grow the file beyond the count from the previous check, and `frames`
        // carries that count into the next iteration.
        EXPECT_GT(contents.samples.getNumSamples(), frames) << "the take is in the file";
        for (int k = 0; k < earlierFrames; ++k)
            ASSERT_EQ(contents.samples.getSample(1, k), rampSample(1, k)) << "the earlier content stays, frame " << k;
        frames = contents.samples.getNumSamples();
        // One file in the folder means the append was written in place, with no copy left beside
        // it.
        EXPECT_EQ(record.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1) << "no copy left";
    }
    // The streamed `front()` is evaluated only when the expectation fails, that is, when `shown`
    // is not empty.
    EXPECT_TRUE(closer->shown.empty()) << closer->shown.front().title;
}

TEST_F(AppWindowTest, AnAppendTakeWhoseRecordFileIsDeletedWhileItRunsIsReportedAndKept)
{
    settings().setValue("fileOption", 1); // append
    openWindow();
    const auto record = window().getRecordFile();
    ASSERT_TRUE(record.getParentDirectory().createDirectory());
    ASSERT_TRUE(writeSoundFile(record, rate, 2, 1000, 16));
    window().actionListenerCallback("RecordOn");
    ASSERT_TRUE(waitFor([&] { return streamer().getRecordTime() != "  0: 0:  0"; }));
    // The record file's place is taken by a folder meanwhile.
    ASSERT_TRUE(record.deleteFile());
    // Creating a child file leaves a folder, not a file, at the record file's path when RecordOff
    // comes.
    ASSERT_TRUE(record.getChildFile("inside").create());
    window().actionListenerCallback("RecordOff");

    // The failure is reported in a box titled "Recording" that names the kept file: the record
    // file's name with " (2)" added.
    ASSERT_TRUE(waitFor([&] { return ! closer->shown.empty(); })) << "the user is told";
    EXPECT_EQ(closer->shown[0].title, "Recording");
    const auto kept = record.getSiblingFile(record.getFileNameWithoutExtension() + " (2).wav");
    EXPECT_TRUE(closer->shown[0].text.contains(kept.getFullPathName())) << closer->shown[0].text;
    const auto contents = readSoundFile(kept);
    ASSERT_TRUE(contents.ok) << "the take is kept";
    EXPECT_GT(contents.samples.getNumSamples(), 1000);
    // The kept take starts with the 1000 earlier frames, so the earlier content survives the
    // deletion.
    for (int k = 0; k < 1000; ++k)
        ASSERT_EQ(contents.samples.getSample(1, k), rampSample(1, k)) << "with the earlier content, frame " << k;
}

TEST_F(AppWindowTest, ALoadedFileDeletedFromDiskCanStillBeCleared)
{
    const auto voice = soundFile("voice.wav", 4.0);
    settings().setValue("CurrentFiles", voice.getFullPathName());
    openWindow();
    auto clearItem = [&] {
        const auto menu = window().getMenuForIndex(0, "Files");
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().itemID == 2)
                return it.getItem();
        return juce::PopupMenu::Item();
    };
    window().actionListenerCallback("Start");
    ASSERT_TRUE(waitFor([&] { return streamer().isPlaying(); }));
    // Deleted while it plays; playback must go on while Clear stays available.
    ASSERT_TRUE(voice.deleteFile());
    EXPECT_TRUE(waitFor([&] { return streamer().getPlayPosition() > 0.2f; })) << "it plays on from the open reader";

    EXPECT_EQ(clearItem().text, "Clear Current File");
    EXPECT_TRUE(clearItem().isEnabled);
    window().menuItemSelected(2, 0);
    // Clearing resets the current file to a default File and the title to the bare application
    // name.
    EXPECT_EQ(window().getCurrentFile(), juce::File());
    EXPECT_EQ(window().getName(), "Zarq Tolvane");
    EXPECT_TRUE(waitFor([&] { return ! streamer().isPlaying(); }));
    EXPECT_FALSE(clearItem().isEnabled) << "nothing left to clear";
    // After clearing, Start must not bring the file back. The timers get a few rounds to act
    // before the check.
    window().actionListenerCallback("Start");
    EXPECT_TRUE(letTimersFire(50, 3));
    EXPECT_FALSE(streamer().isPlaying()) << "the cleared file does not come back";
}
