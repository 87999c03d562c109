/*
 * Runs the built TolvaneApp as a child process, with a private home and a private JACK server or
 * with no server at all. Each test stops it with a signal and checks what it leaves behind: the
 * settings it writes, where it writes them, and how it handles an unreadable file, a link that
 * leads nowhere and folders it may not write. It also checks what the install script places and
 * the icon and look of the app's windows. runAndStop drives one start-to-quit cycle, and ModeFor
 * changes a file's mode for one scope and then restores it.
 */
#include "BuiltTolvaneApp.h"
#include "SoundFiles.h"
#include "StandaloneFilterWindow.h"
#include "StoredSettings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarqtest;

namespace
{
/** The built TolvaneApp on a private JACK server. */
class AppChildProcess : public BuiltTolvaneAppOnJack
{
protected:
    // This is the settings path under the private home's .config, which every test here expects
    // the app to use.
    juce::File settingsFile() const { return home.file(".config/Zarq/Zarq Tolvane.settings"); }

    /** Starts `app`, waits for its ports to connect and its window to map, then stops it with
        `signal` and returns the settings it wrote. */
    std::unique_ptr<juce::PropertiesFile> runAndStop(const juce::File& app, int signal, juce::String* errors = nullptr,
                                                     bool setConfigHome = true)
    {
        // The test of the former settings location passes setConfigHome false.
        const auto child = ChildApp::startUntilUp(app, home.get(), tolvaneUp, {}, setConfigHome);
        EXPECT_TRUE(child->started());
        // The connections listing shows a port followed by its indented peer, so the app is up
        // with its audio running before it is stopped.
        EXPECT_TRUE(waitUntil([] { return jackConnections().contains("Zarq:out_1\n   system:playback_1"); }))
            << jackConnections();
        EXPECT_TRUE(waitUntil([] { return windowIsMapped("Zarq Tolvane"); })) << "window mapped";
        // A zero exit status after the signal is required. The child's standard error goes into
        // the failure message.
        EXPECT_EQ(child->stopWith(signal), 0) << "a clean exit: " << child->standardError();
        if (errors != nullptr)
            *errors = child->standardError();
        // The saved file is read with the same options the app uses, so the keys and format match
        // what it wrote.
        return std::make_unique<juce::PropertiesFile>(settingsFile(), StoredSettings::optionsFor("Zarq Tolvane"));
    }

    /** Runs the install step of scripts/run.sh into `home`; returns what it printed. */
    juce::String installApps()
    {
        juce::ChildProcess install;
        // env points HOME at the private home so the script installs there. The last argument is
        // the folder above the built apps.
        const juce::StringArray command { "env", "HOME=" + home.get().getFullPathName(), "bash",
                                          ZARQ_SOURCE_DIR "/scripts/run.sh", "--install-apps",
                                          juce::File(ZARQ_APPS_DIR).getParentDirectory().getFullPathName() };
        EXPECT_TRUE(install.start(command));
        const auto output = install.readAllProcessOutput();
        // The script gets at most 20 seconds.
        EXPECT_TRUE(install.waitForProcessToFinish(20000));
        EXPECT_EQ(install.getExitCode(), 0u) << output;
        return output;
    }

};

/** A file's or folder's mode set for a while, and set back (a non-root test could not delete
    what a read-only folder holds). */
class ModeFor
{
public:
    // The permission bits are kept, including setuid, setgid and sticky, to be put back later. If
    // stat fails, 0755 is put back instead.
    ModeFor(const juce::File& f, mode_t mode) : path(f.getFullPathName().toStdString())
    {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0)
            previous = st.st_mode & 07777;
        // When chmod fails, applied() is false and the destructor leaves the mode alone.
        changed = chmod(path.c_str(), mode) == 0;
    }
    ~ModeFor()
    {
        if (changed)
            chmod(path.c_str(), previous);
    }
    bool applied() const { return changed; }

private:
    std::string path;
    mode_t previous = 0755;
    bool changed = false;
};

/** Every file and folder under `folder` with its mode and content, to compare before and after. */
juce::String contentsOf(const juce::File& folder)
{
    juce::StringArray lines;
    // Iteration is recursive and includes folders, so a file added anywhere under the folder
    // changes the result.
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
    {
        struct stat st {};
        const auto& f = entry.getFile();
        // The result of stat is not checked. st starts zeroed, so a failed stat lists mode 0.
        stat(f.getFullPathName().toRawUTF8(), &st);
        lines.add(f.getRelativePathFrom(folder) + " " + juce::String::formatted("%o", (unsigned) (st.st_mode & 07777)) + " "
                  + (f.isDirectory() ? juce::String("folder") : f.loadFileAsString()));
    }
    // Sorting makes the comparison independent of the iterator's order.
    lines.sort(false);
    return lines.joinIntoString("\n");
}

/** The built TolvaneApp on a private JACK server, refused what the files' modes refuse, even
    as root. */
class AppChildWithoutWriteAccess : public AppChildProcess
{
protected:
    // Skips when the launcher that drops the permission override cannot be had. Otherwise it
    // proves the launcher works: a touch run through it into a 0555 folder must fail and leave no
    // file. Without this check, a run as root would write anyway, and the tests below would fail
    // for a reason unrelated to the app.
    void SetUp() override
    {
        AppChildProcess::SetUp();
        // Stops here if the base fixture skipped or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        bool available = false;
        launcher = withoutPermissionOverride(&available);
        if (! available)
            GTEST_SKIP() << "setpriv is not installed (util-linux)";
        // The launcher does what it says: a child of it cannot write into a read-only folder.
        const auto folder = home.file("probe");
        ASSERT_TRUE(folder.createDirectory());
        // Restored at the end of SetUp so the probe folder can be deleted with the home.
        ModeFor readOnly(folder, 0555);
        ASSERT_TRUE(readOnly.applied());
        juce::ChildProcess touch;
        auto command = launcher;
        command.addArray({ "touch", folder.getChildFile("written").getFullPathName() });
        ASSERT_TRUE(touch.start(command));
        touch.readAllProcessOutput();
        ASSERT_TRUE(touch.waitForProcessToFinish(10000));
        ASSERT_NE(touch.getExitCode(), 0u);
        ASSERT_FALSE(folder.getChildFile("written").exists());
    }

    std::unique_ptr<ChildApp> startUp()
    {
        // This is the same start as the other tests, but through the launcher and with the config
        // home set.
        return ChildApp::startUntilUp(tolvaneApp, home.get(), tolvaneUp, {}, true, launcher);
    }

    juce::StringArray launcher;
};

/** The built TolvaneApp with no audio device to open: no JACK server (and none started for it). */
class AppChildWithoutDevice : public BuiltTolvaneApp
{
protected:
    juce::StringArray noServer() const
    {
        // A server name unique to this process, plus no auto-start, means the app finds no JACK
        // server and none is spawned for it.
        return { "JACK_DEFAULT_SERVER=zarq-none-" + juce::String(getpid()), "JACK_NO_START_SERVER=1" };
    }
};
} // namespace

// Runs once for SIGTERM and once for SIGINT. The file is deleted first so every key checked comes
// from that run.
TEST_F(AppChildProcess, TerminateAndInterruptQuitLikeTheCloseButtonWritingTheSettings)
{
    for (const int signal : { SIGTERM, SIGINT })
    {
        SCOPED_TRACE(signal);
        settingsFile().deleteFile();
        const auto written = runAndStop(tolvaneApp, signal);
        ASSERT_TRUE(written->isValidFile());
        for (const char* key : { "windowX", "windowY", "LiveInput", "Gain", "RecentFiles", "CurrentFiles", "fileOption",
                                 "bitsOption", "splitFiles", "srMode", "srQuality", "playMode", "variableSpeed",
                                 "TimeOnCursor", "TimeOnMouse", "filterState" })
            EXPECT_TRUE(written->containsKey(key)) << key;
        // More than 1000 characters shows the effect's state was written in full, not a trivial
        // value.
        EXPECT_GT(written->getValue("filterState").length(), 1000);
    }
}

TEST_F(AppChildProcess, WithoutXdgConfigHomeTheSettingsLiveInDotConfigAndAFormerFileMovesThere)
{
    // What earlier builds wrote: ~/Zarq/<name>.settings, here with the server's device and a gain.
    const auto former = home.file("Zarq/Zarq Tolvane.settings");
    {
        ASSERT_TRUE(former.getParentDirectory().createDirectory());
        juce::PropertiesFile old(former, StoredSettings::optionsFor("Zarq Tolvane"));
        juce::XmlElement setup("DEVICESETUP");
        setup.setAttribute("deviceType", "JACK");
        setup.setAttribute("audioOutputDeviceName", "system");
        old.setValue("audioSetup", &setup);
        old.setValue("Gain", 0.25);
        ASSERT_TRUE(old.save());
    }
    // Running without the config home variable leads the app to ~/.config, where the former file
    // must be found and moved.
    const auto written = runAndStop(tolvaneApp, SIGTERM, nullptr, false);
    EXPECT_TRUE(written->isValidFile());
    // A Gain of 0.25 can only come from the former file.
    EXPECT_EQ(written->getDoubleValue("Gain"), 0.25) << "the former file was read";
    EXPECT_TRUE(written->containsKey("filterState")) << "and the run wrote to the new place";
    EXPECT_FALSE(former.exists());
    // The former folder goes once it is emptied.
    EXPECT_FALSE(home.file("Zarq").exists());
}

TEST_F(AppChildProcess, TheWindowAppearsOnceWhenTheApplicationStarts)
{
    // The watcher starts before the child so every window the app maps is counted.
    MapWatcher watcher;
    const auto child = ChildApp::startUntilUp(tolvaneApp, home.get(), tolvaneUp);
    ASSERT_TRUE(child->started());
    ASSERT_TRUE(waitUntil([] { return jackConnections().contains("Zarq:out_1\n   system:playback_1"); }));
    ASSERT_TRUE(waitUntil([] { return windowIsMapped("Zarq Tolvane"); }));
    EXPECT_EQ(watcher.windowsMappedByOwnerOf("Zarq Tolvane"), 1) << "no window flashed up before it";
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
}

TEST_F(AppChildProcess, AnUnreadableSettingsFileIsKeptAsBadAndSaidSo)
{
    ASSERT_TRUE(settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE(settingsFile().replaceWithText("garbage, not settings"));
    juce::String errors;
    const auto written = runAndStop(tolvaneApp, SIGTERM, &errors);
    // The .settings extension is replaced, giving "Zarq Tolvane.settings.bad" beside the original.
    const auto kept = settingsFile().withFileExtension("settings.bad");
    // The bad file's content is kept as it was, byte for byte.
    EXPECT_EQ(kept.loadFileAsString(), "garbage, not settings");
    EXPECT_TRUE(errors.contains(kept.getFullPathName())) << errors;
    EXPECT_TRUE(written->isValidFile());
    EXPECT_TRUE(written->containsKey("filterState"));
}

// A link into a sync folder that is not mounted yet: the quit's save would have put a plain file
// in its place.
TEST_F(AppChildProcess, ASettingsLinkThatLeadsNowhereIsToldOnceAndStaysTheSameLink)
{
    const auto target = home.file("Sync/Zarq Tolvane.settings");
    ASSERT_TRUE(settingsFile().getParentDirectory().createDirectory());
    // The link points into Sync, a folder that does not exist.
    ASSERT_EQ(symlink(target.getFullPathName().toRawUTF8(), settingsFile().getFullPathName().toRawUTF8()), 0);
    juce::String errors;
    runAndStop(tolvaneApp, SIGTERM, &errors);
    EXPECT_TRUE(errors.contains(settingsFile().getFullPathName() + " is a link that leads nowhere ("
                                + target.getFullPathName() + ")"))
        << errors;
    // Neither start nor quit repeats the message.
    EXPECT_EQ(occurrences(errors, "leads nowhere"), 1) << "told once\n" << errors;
    EXPECT_TRUE(settingsFile().isSymbolicLink()) << "still a link";
    EXPECT_EQ(settingsFile().getLinkedTarget().getFullPathName(), target.getFullPathName());
    EXPECT_FALSE(target.getParentDirectory().exists()) << "nothing made through it";
    // The link is the only entry in its folder.
    EXPECT_EQ(settingsFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
        << "nothing written beside it";
}

TEST_F(AppChildProcess, TheInstallStepPlacesTheApplicationAndItsMenuEntryAndTheInstalledAppStarts)
{
    const auto output = installApps();
    // If the install failed, nothing below would check anything useful.
    ASSERT_FALSE(HasFailure());

    const auto bin = home.file(".local/bin/TolvaneApp");
    const auto entry = home.file(".local/share/applications/TolvaneApp.desktop");
    EXPECT_TRUE(output.contains("Installed " + bin.getFullPathName())) << output;
    EXPECT_TRUE(output.contains("Installed " + entry.getFullPathName())) << output;
    // Only the applications meant for users are installed.
    EXPECT_FALSE(output.contains("TestEffectApp")) << "internal applications stay out";
    ASSERT_TRUE(bin.existsAsFile());
    EXPECT_EQ(access(bin.getFullPathName().toRawUTF8(), X_OK), 0) << "executable";
    const auto desktop = entry.loadFileAsString();
    // The surrounding newlines make whole lines match, not a prefix of a longer value.
    EXPECT_TRUE(desktop.contains("\nName=Zarq Tolvane\n")) << desktop;
    EXPECT_TRUE(desktop.contains("\nExec=" + bin.getFullPathName() + "\n")) << desktop;

    const auto written = runAndStop(bin, SIGTERM);
    EXPECT_TRUE(written->containsKey("filterState"));
}

TEST_F(AppChildProcess, TheMenuEntryAndTheWindowShowTheFamilysLogo)
{
    const auto output = installApps();
    ASSERT_FALSE(HasFailure());
    const auto entry = home.file(".local/share/applications/TolvaneApp.desktop").loadFileAsString();
    // This takes the value of the Icon= line, up to the end of that line.
    const auto iconName = entry.fromFirstOccurrenceOf("\nIcon=", false, false).upToFirstOccurrenceOf("\n", false, false);
    ASSERT_TRUE(iconName.isNotEmpty()) << entry;
    // A name, looked up in the icon theme, where the user's own icons go.
    const auto installed = home.file(".local/share/icons/hicolor/256x256/apps/" + iconName + ".png");
    EXPECT_TRUE(output.contains("Installed " + installed.getFullPathName())) << output;
    const auto logo = juce::ImageFileFormat::loadFrom(installed);
    ASSERT_TRUE(logo.isValid()) << installed.getFullPathName();
    EXPECT_EQ(logo.getWidth(), 256);
    EXPECT_EQ(logo.getHeight(), 256);

    // Starts the installed copy, not the one in the build tree.
    const auto child = ChildApp::startUntilUp(home.file(".local/bin/TolvaneApp"), home.get(), tolvaneUp);
    ASSERT_TRUE(child->started());
    ASSERT_TRUE(waitUntil([] { return windowIsMapped("Zarq Tolvane"); }));
    juce::Image shown;
    // The icon is assigned inside the wait so that the last one read is kept for the comparison.
    ASSERT_TRUE(waitUntil([&] { return (shown = windowIcon("Zarq Tolvane")).isValid(); })) << "the window has an icon";
    ASSERT_EQ(shown.getBounds(), logo.getBounds());
    // Edge pixels are partly transparent: their colour goes through premultiplication twice
    // (and says little where it is nearly transparent).
    int differing = 0;
    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
        {
            const auto a = shown.getPixelAt(x, y), b = logo.getPixelAt(x, y);
            // Alpha must always match. Opaque pixels must match exactly, translucent ones may
            // differ by up to 4 per channel, and colour is not compared below alpha 32. For
            // example, at alpha 200, red 100 against 103 passes, but against 105 it counts.
            const int tolerance = b.getAlpha() == 255 ? 0 : 4;
            if (std::abs(a.getAlpha() - b.getAlpha()) > 0
                || (b.getAlpha() >= 32
                    && (std::abs(a.getRed() - b.getRed()) > tolerance || std::abs(a.getGreen() - b.getGreen()) > tolerance
                        || std::abs(a.getBlue() - b.getBlue()) > tolerance)))
                ++differing;
        }
    EXPECT_EQ(differing, 0) << "the window shows the installed logo";
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
}

// With no server, the app shows the "Audio device" warning and then "Options" before the main
// window. A brightness above 0.6 means the light look.
TEST_F(AppChildWithoutDevice, TheStartUpWarningAndTheOptionsDialogAreDrawnInTheApplicationsLook)
{
    ChildApp child(tolvaneApp, home.get(), noServer());
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(waitUntil([] { return windowIsMapped("Audio device") || windowIsMapped("Zarq Tolvane"); }));
    // When a device opens, the main window comes first and there is nothing to test.
    if (! windowIsMapped("Audio device"))
        GTEST_SKIP() << "this machine has an audio device";

    // The application's look is light (the effect panels' and the player's dialogs); JUCE's
    // default is dark. Both boxes come before the effect's editor exists.
    EXPECT_TRUE(waitUntil([] { return windowBrightness("Audio device") > 0.6; }))
        << "the warning is drawn light: " << windowBrightness("Audio device");
    // Return dismisses the warning, which brings up the options dialog.
    ASSERT_TRUE(sendKey("Audio device", "Return"));
    ASSERT_TRUE(waitUntil([] { return windowIsMapped("Options"); })) << "the options dialog follows";
    EXPECT_TRUE(waitUntil([] { return windowBrightness("Options", 20) > 0.6; }))
        << "its title bar is drawn light: " << windowBrightness("Options", 20);
    ASSERT_TRUE(sendKey("Options", "Escape"));
    EXPECT_TRUE(waitUntil([] { return windowIsMapped("Zarq Tolvane"); })) << "then the application runs";
    EXPECT_EQ(child.stopWith(SIGTERM), 0) << child.standardError();
}

TEST_F(AppChildWithoutDevice, TheStartUpWarningAndTheOptionsDialogCarryTheFamilysIcon)
{
    ChildApp child(tolvaneApp, home.get(), noServer());
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(waitUntil([] { return windowIsMapped("Audio device") || windowIsMapped("Zarq Tolvane"); }));
    if (! windowIsMapped("Audio device"))
        GTEST_SKIP() << "this machine has an audio device";

    // They come before the main window is shown.
    const auto family = StandaloneFilterWindow::familyIcon().getBounds();
    EXPECT_TRUE(waitUntil([&] { return windowIcon("Audio device").getBounds() == family; })) << "the warning";
    ASSERT_TRUE(sendKey("Audio device", "Return"));
    ASSERT_TRUE(waitUntil([] { return windowIsMapped("Options"); }));
    EXPECT_TRUE(waitUntil([&] { return windowIcon("Options").getBounds() == family; })) << "the options dialog";
    ASSERT_TRUE(sendKey("Options", "Escape"));
    EXPECT_TRUE(waitUntil([] { return windowIsMapped("Zarq Tolvane"); }));
    EXPECT_EQ(child.stopWith(SIGTERM), 0) << child.standardError();
}

TEST_F(AppChildWithoutWriteAccess, SettingsThatCannotBeWrittenAreToldAtStartAndTheRunGoesOnWritingNothing)
{
    // withFile, made and mode set up the case. told is the part of the message that names the
    // cause.
    struct Case
    {
        const char* name;
        bool withFile;     ///< a settings file that places the window at (200, 150)
        const char* made;  ///< what is made read-only, under HOME
        mode_t mode;
        const char* told;
    };
    const Case cases[] = {
        { "its folder is not writable", true, ".config/Zarq", 0555, "/.config/Zarq is not writable" },
        { "its folder cannot be created", false, ".config", 0555, "/.config/Zarq cannot be created" },
        { "the file is read-only", true, ".config/Zarq/Zarq Tolvane.settings", 0444, "the file is read-only" },
    };
    const juce::Point<int> stored { 200, 150 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh .config. The previous case's ModeFor has already restored
        // the mode, so the deletion can go through.
        home.file(".config").deleteRecursively();
        ASSERT_TRUE(home.file(".config").createDirectory());
        if (c.withFile)
        {
            ASSERT_TRUE(settingsFile().getParentDirectory().createDirectory());
            juce::PropertiesFile settings(settingsFile(), StoredSettings::optionsFor("Zarq Tolvane"));
            settings.setValue("windowX", stored.x);
            settings.setValue("windowY", stored.y);
            ASSERT_TRUE(settings.save());
        }
        ModeFor readOnly(home.file(c.made), c.mode);
        ASSERT_TRUE(readOnly.applied());
        // A snapshot of every mode and content, compared after the run.
        const auto before = contentsOf(home.file(".config"));

        const auto child = startUp();
        ASSERT_TRUE(child->started());
        // The app tells the user in a "Settings" window.
        EXPECT_TRUE(waitUntil([] { return windowIsMapped("Settings"); })) << "told in a message";
        EXPECT_TRUE(waitUntil(tolvaneUp)) << "and the application runs";
        if (c.withFile)
        {
            // The window lands at the stored place, so the file was read even though it cannot be
            // written.
            EXPECT_EQ(windowPlace("Zarq Tolvane").client.getPosition().toString(), stored.toString())
                << "with the settings it read";
        }
        const int status = child->stopWith(SIGTERM);
        const auto errors = child->standardError();
        EXPECT_EQ(status, 0) << errors;
        EXPECT_TRUE(errors.contains("The settings file " + settingsFile().getFullPathName() + " cannot be written"))
            << errors;
        EXPECT_TRUE(errors.contains(c.told)) << errors;
        // Only this start's errors are counted, so the message appears once across both start and
        // quit.
        EXPECT_EQ(occurrences(child->standardErrorOfLastStart(), "cannot be written"), 1) << "told once: " << errors;
        EXPECT_EQ(contentsOf(home.file(".config")), before) << "nothing written";
    }
}

// The folder is writable at start and made read-only while the app runs.
TEST_F(AppChildWithoutWriteAccess, AFolderMadeReadOnlyWhileTheApplicationRunsIsToldAndNothingIsWritten)
{
    const auto folder = settingsFile().getParentDirectory();
    ASSERT_TRUE(folder.createDirectory());
    const auto child = startUp();
    ASSERT_TRUE(child->started());
    ASSERT_TRUE(waitUntil(tolvaneUp));
    EXPECT_FALSE(windowIsMapped("Settings")) << "the folder was writable at start: " << child->standardError();

    ModeFor readOnly(folder, 0555);
    ASSERT_TRUE(readOnly.applied());
    EXPECT_TRUE(waitUntil([] { return windowIsMapped("Settings"); })) << "told while it runs";
    EXPECT_TRUE(windowIsMapped("Zarq Tolvane")) << "and it goes on";
    const int status = child->stopWith(SIGTERM);
    const auto errors = child->standardError();
    EXPECT_EQ(status, 0) << errors;
    EXPECT_TRUE(errors.contains("The settings file " + settingsFile().getFullPathName() + " cannot be written"))
        << errors;
    EXPECT_EQ(occurrences(child->standardErrorOfLastStart(), "cannot be written"), 1)
        << "told once, not again at exit: " << errors;
    // The folder was empty at start, and the save at quit wrote nothing into it.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0) << "nothing written";
}
