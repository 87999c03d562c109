/*
 * Tests the StoredSettings holder. It puts its file under XDG_CONFIG_HOME, or ~/.config when that
 * is unset or not absolute, moving a file from the former ~/Zarq place once. It keeps an
 * unreadable file aside as ".bad" and starts from defaults, and it reports write problems once: in
 * getWriteProblem() when found at init, otherwise through onWriteProblem. It handles links, pipes,
 * sockets, full disks and file modes. Each test sets its environment through a scope object whose
 * destructor deletes the singleton before restoring it. Changes are saved on deleteInstance() and
 * by the holder's timer while the message loop runs.
 */
#include "StoredSettings.h"

#include "MessageLoop.h"
#include "SmallFileSystem.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace zarqtest;

namespace
{
/** XDG_CONFIG_HOME points into a temp folder for one test. */
class SettingsFolder
{
public:
    // Keeps the earlier value so the destructor can restore it; an earlier value that was empty is
    // restored as unset.
    SettingsFolder()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            previous = old;
        // The third argument 1 overwrites any value already set, so the holder sees only this
        // test's folder.
        setenv("XDG_CONFIG_HOME", folder.get().getFullPathName().toRawUTF8(), 1);
    }
    ~SettingsFolder()
    {
        // Deleting the singleton first makes its final save land in this temp folder while the
        // variable still points there; the TempFolder member is destroyed only after this body.
        StoredSettings::deleteInstance();
        if (previous.isNotEmpty())
            setenv("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // Where the holder is expected to put the file for the application name "Zarq Test": a "Zarq"
    // folder under the config home.
    juce::File settingsFile() const { return folder.file("Zarq/Zarq Test.settings"); }

private:
    TempFolder folder;
    juce::String previous;
};
} // namespace

TEST(StoredSettings, TheFileLivesUnderXdgConfigHomeAndIsWrittenWhenTheHolderGoes)
{
    SettingsFolder folder;
    StoredSettings::getInstance()->init("Zarq Test");
    // getFile() is compared before anything is saved, so the path comes from init() alone.
    EXPECT_EQ(StoredSettings::getInstance()->getFile(), folder.settingsFile());
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.25);
    // The save on deletion is what creates the file; nothing was written before this line.
    StoredSettings::deleteInstance();

    ASSERT_TRUE(folder.settingsFile().existsAsFile());
    // A new instance made after deleteInstance() reads the file back from disk rather than keeping
    // the values held in memory.
    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty());
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getDoubleValue("Gain"), 0.25);
}

TEST(StoredSettings, AnUnreadableFileIsKeptAsBadAndTheRunStartsFromDefaults)
{
    // Four unreadable kinds: text that is not XML, XML whose root element is not the expected one,
    // XML cut off in the middle, and non-text bytes.
    const char* garbage[] = { "not xml at all", "<?xml version=\"1.0\"?>\n<OTHER><VALUE name=\"Gain\" val=\"0.1\"/></OTHER>",
                              "<PROPERTIES><VALUE name=", "\x01\x02\x03\x04garbage" };
    for (const char* text : garbage)
    {
        // A new SettingsFolder for each case gives an empty folder, and its destructor drops the
        // singleton left from the case before.
        SettingsFolder folder;
        ASSERT_TRUE(folder.settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE(folder.settingsFile().replaceWithData(text, strlen(text)));

        StoredSettings::getInstance()->init("Zarq Test");
        auto* settings = StoredSettings::getInstance();
        // withFileExtension replaces ".settings", so the name kept aside is "Zarq
        // Test.settings.bad".
        const auto kept = folder.settingsFile().withFileExtension("settings.bad");
        EXPECT_TRUE(kept.existsAsFile()) << text;
        EXPECT_EQ(kept.loadFileAsString(), juce::String(text)) << "kept as it was";
        // The load problem names the ".bad" path, so the user can find what was kept.
        EXPECT_TRUE(settings->getLoadProblem().contains(kept.getFullPathName())) << settings->getLoadProblem();
        // Defaults here means no properties at all, not a partial read of the bad file.
        EXPECT_EQ(settings->getProps()->getAllProperties().size(), 0) << "defaults";

        settings->getProps()->setValue("Gain", 0.5);
        StoredSettings::deleteInstance();
        // The exit save writes a new settings file beside the ".bad" copy and never touches that
        // copy.
        EXPECT_EQ(kept.loadFileAsString(), juce::String(text)) << "the run's exit leaves it alone";
        StoredSettings::getInstance()->init("Zarq Test");
        EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty()) << "the new file reads";
        EXPECT_EQ(StoredSettings::getInstance()->getProps()->getDoubleValue("Gain"), 0.5);
    }
}

namespace
{
/** HOME in a temp folder and XDG_CONFIG_HOME as given (null: unset) for one test. */
class HomeFolder
{
public:
    explicit HomeFolder(const char* configHome)
    {
        // Both variables are recorded before either is changed; a name that was unset stays out of
        // `previous` and is unset again at the end.
        for (const char* name : { "HOME", "XDG_CONFIG_HOME" })
            if (const char* old = std::getenv(name))
                previous.set(name, juce::String(old));
        setenv("HOME", folder.get().getFullPathName().toRawUTF8(), 1);
        if (configHome != nullptr)
            setenv("XDG_CONFIG_HOME", configHome, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ~HomeFolder()
    {
        // As in SettingsFolder, the singleton's final save happens while HOME still names this
        // temp folder.
        StoredSettings::deleteInstance();
        for (const char* name : { "HOME", "XDG_CONFIG_HOME" })
            if (previous.contains(name))
                setenv(name, previous.getWithDefault(name, {}).toString().toRawUTF8(), 1);
            else
                unsetenv(name);
    }
    juce::File file(const juce::String& path) const { return folder.file(path); }

private:
    TempFolder folder;
    juce::NamedValueSet previous;
};

void writeSettings(const juce::File& file, double gain)
{
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    // optionsFor gives the same PropertiesFile options the holder uses, so the file is written in
    // the form the holder reads.
    juce::PropertiesFile props(file, StoredSettings::optionsFor("Zarq Test"));
    props.setValue("Gain", gain);
    ASSERT_TRUE(props.save());
}

double storedGain()
{
    // The default −1 tells an absent Gain apart from any gain these tests store, all of which are
    // positive.
    return StoredSettings::getInstance()->getProps()->getDoubleValue("Gain", -1.0);
}

double gainIn(const juce::File& file)
{
    // Reads with a plain PropertiesFile, independent of the holder, to check what is actually on
    // disk.
    return juce::PropertiesFile(file, StoredSettings::optionsFor("Zarq Test")).getDoubleValue("Gain", -1.0);
}
} // namespace

// The holder reads the file itself rather than through JUCE's PropertiesFile: what JUCE reads from
// a file it wrote is what the holder reads.
TEST(StoredSettings, EveryValueReadsAsJuceReadsIt)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.settingsFile().getParentDirectory().createDirectory());
    {
        // The values are chosen to exercise escaping: a nested XML element, an ampersand and angle
        // brackets, quotes and a newline, a key that differs from "Gain" only in case, and an
        // empty value.
        juce::PropertiesFile written(folder.settingsFile(), StoredSettings::optionsFor("Zarq Test"));
        juce::XmlElement setup("DEVICESETUP");
        setup.setAttribute("deviceType", "JACK");
        setup.createNewChildElement("MIDIINPUT")->setAttribute("name", "a & <b>");
        written.setValue("audioSetup", &setup);
        written.setValue("RecentFiles", "/a \"quoted\".wav\n/b & c.wav");
        written.setValue("Gain", 0.25);
        written.setValue("gain", "another key");
        written.setValue("Empty", juce::String());
        ASSERT_TRUE(written.save());
    }
    juce::PropertiesFile juceRead(folder.settingsFile(), StoredSettings::optionsFor("Zarq Test"));
    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty());
    const auto& held = StoredSettings::getInstance()->getProps()->getAllProperties();
    // Comparing the sizes catches keys that only one reader has, and the "(missing)" default makes
    // a key the holder lacks show plainly in the failure.
    EXPECT_EQ(held.size(), juceRead.getAllProperties().size());
    for (const auto& key : juceRead.getAllProperties().getAllKeys())
        EXPECT_EQ(held.getValue(key, "(missing)"), juceRead.getValue(key)) << key;
}

TEST(StoredSettings, WithoutAnAbsoluteXdgConfigHomeTheFileLivesInDotConfig)
{
    // Unset, empty and relative values all take the fallback; SCOPED_TRACE names which case
    // failed.
    for (const char* configHome : { (const char*) nullptr, "", "relative/config" })
    {
        SCOPED_TRACE(configHome == nullptr ? "unset" : configHome);
        HomeFolder home(configHome);
        const auto file = home.file(".config/Zarq/Zarq Test.settings");
        StoredSettings::getInstance()->init("Zarq Test");
        EXPECT_EQ(StoredSettings::getInstance()->getFile(), file);
        StoredSettings::getInstance()->getProps()->setValue("Gain", 0.25);
        StoredSettings::deleteInstance();
        EXPECT_TRUE(file.existsAsFile());
        // HOME/Zarq is the former place; a fresh save must never create it.
        EXPECT_FALSE(home.file("Zarq").exists()) << "nothing at the former place";
    }
}

TEST(StoredSettings, AFileLeftAtTheFormerPlaceIsReadOnceAndMoved)
{
    HomeFolder home(nullptr);
    const auto former = home.file("Zarq/Zarq Test.settings");
    const auto file = home.file(".config/Zarq/Zarq Test.settings");
    writeSettings(former, 0.25);
    // A second application's file in the same former folder checks that only this application's
    // file moves, and that the folder stays while it holds anything.
    writeSettings(home.file("Zarq/Zarq Other.settings"), 0.5);

    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_EQ(storedGain(), 0.25) << "its values are read";
    EXPECT_FALSE(former.exists()) << "moved";
    // The move happens during init(), so the file exists at the new place even if the run never
    // saves.
    EXPECT_TRUE(file.existsAsFile()) << "moved at once, before the run writes it";
    EXPECT_TRUE(home.file("Zarq/Zarq Other.settings").existsAsFile()) << "another application's file stays";
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.75);
    StoredSettings::deleteInstance();

    // A file that turns up at the former place later is never read again: the new one holds.
    writeSettings(former, 0.125);
    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_EQ(storedGain(), 0.75);
    StoredSettings::deleteInstance();
    EXPECT_TRUE(former.existsAsFile()) << "left alone";

    // The last application to move out removes the emptied folder.
    former.deleteFile();
    StoredSettings::getInstance()->init("Zarq Other");
    EXPECT_EQ(storedGain(), 0.5);
    EXPECT_FALSE(home.file("Zarq").exists());
    EXPECT_TRUE(home.file(".config/Zarq/Zarq Other.settings").existsAsFile());
}

TEST(StoredSettings, AnUnreadableFileAtTheFormerPlaceIsMovedAndKeptAsBad)
{
    HomeFolder home(nullptr);
    const auto former = home.file("Zarq/Zarq Test.settings");
    ASSERT_TRUE(former.getParentDirectory().createDirectory());
    ASSERT_TRUE(former.replaceWithText("not settings"));
    StoredSettings::getInstance()->init("Zarq Test");
    const auto kept = home.file(".config/Zarq/Zarq Test.settings.bad");
    EXPECT_EQ(kept.loadFileAsString(), "not settings");
    EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().contains(kept.getFullPathName()));
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getAllProperties().size(), 0);
}

// rename(2) cannot move a file to another file system; JUCE's move then copied it, reading it by
// name again.
TEST(StoredSettings, AFormerFileOnAnotherFileSystemIsMovedAllTheSame)
{
    HomeFolder home(nullptr);
    // A small file system mounted over ~/.config puts the new place on another device than HOME,
    // where a rename cannot move the file; the test is skipped when it cannot be mounted.
    SmallFileSystem config(home.file(".config"), 1024);
    if (! config.mounted())
        GTEST_SKIP() << config.problem();
    const auto former = home.file("Zarq/Zarq Test.settings");
    writeSettings(former, 0.25);

    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty());
    EXPECT_EQ(storedGain(), 0.25);
    StoredSettings::deleteInstance();
    EXPECT_FALSE(former.exists()) << "moved";
    EXPECT_FALSE(home.file("Zarq").exists());
    // Read after the holder is gone, so the value must be in the moved file itself.
    EXPECT_EQ(gainIn(home.file(".config/Zarq/Zarq Test.settings")), 0.25);
}

namespace
{
/** The notices the holder gives while it lives (none from init(), which keeps its own). */
struct WriteProblems
{
    WriteProblems()
    {
        // The callback captures this, so each test keeps the struct alive until deleteInstance(),
        // whose final save may still report a problem.
        StoredSettings::getInstance()->onWriteProblem = [this](const juce::String& text) { told.add(text); };
    }
    juce::StringArray told;
};
} // namespace

// Faults that hold for every user, root with its override of file permissions included (the
// tests run as such): a plain file where the folder goes. What permissions alone forbid is
// tested through the application (AppChildProcessTest).
TEST(StoredSettings, AFolderThatCannotBeCreatedIsToldAtInitAndNothingIsWritten)
{
    SettingsFolder folder;
    const auto zarq = folder.settingsFile().getParentDirectory();
    // A regular file where the folder should be makes creating the folder fail even for root,
    // which would otherwise pass permission checks.
    ASSERT_TRUE(zarq.replaceWithText("a file where the folder goes"));

    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    auto* settings = StoredSettings::getInstance();
    // The struct was made after init(), so a problem found at init can only show here, not in
    // `told`.
    const auto problem = settings->getWriteProblem();
    EXPECT_TRUE(problem.contains(folder.settingsFile().getFullPathName())) << problem;
    EXPECT_TRUE(problem.contains("cannot be created")) << problem;
    EXPECT_TRUE(settings->getLoadProblem().isEmpty());

    // The run goes on with what it has, and is not told again.
    settings->getProps()->setValue("Gain", 0.25);
    EXPECT_EQ(settings->getProps()->getDoubleValue("Gain"), 0.25);
    // Two check intervals pass with a change pending; nothing is reported because init already
    // reported it.
    ASSERT_TRUE(letTimersFire(StoredSettings::checkIntervalMs, 2));
    EXPECT_TRUE(problems.told.isEmpty()) << problems.told.joinIntoString("|");
    StoredSettings::deleteInstance();
    // The file standing in the folder's place is left exactly as it was.
    EXPECT_EQ(zarq.loadFileAsString(), "a file where the folder goes");
}

TEST(StoredSettings, AFolderLostWhileTheApplicationRunsIsToldOnceNamingTheFile)
{
    SettingsFolder folder;
    const auto zarq = folder.settingsFile().getParentDirectory();
    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    EXPECT_TRUE(StoredSettings::getInstance()->getWriteProblem().isEmpty());
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.25);
    ASSERT_TRUE(runMessageLoopUntil([&] { return folder.settingsFile().existsAsFile(); }))
        << "a change is saved while the application runs";

    // After one good save the folder is swapped for a file, so the next save finds no folder to
    // write into.
    ASSERT_TRUE(zarq.deleteRecursively());
    ASSERT_TRUE(zarq.replaceWithText("a file where the folder goes"));
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.5);
    ASSERT_TRUE(runMessageLoopUntil([&] { return ! problems.told.isEmpty(); }));
    EXPECT_TRUE(problems.told[0].contains(folder.settingsFile().getFullPathName())) << problems.told[0];
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getDoubleValue("Gain"), 0.5) << "the change is held";

    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.75);
    ASSERT_TRUE(letTimersFire(StoredSettings::checkIntervalMs, 2));
    // A third change and two more intervals still leave a single notice.
    EXPECT_EQ(problems.told.size(), 1) << "told once";
    StoredSettings::deleteInstance();
    EXPECT_EQ(zarq.loadFileAsString(), "a file where the folder goes");
}

// A disk with room for all but the last piece of the file: JUCE's own save let such a file pass
// as saved, cut, in place of the good one.
TEST(StoredSettings, ASaveTheDiskHasNoRoomForIsToldOnceAndTheFileStaysAsItWas)
{
    SettingsFolder folder;
    const auto zarq = folder.settingsFile().getParentDirectory();
    SmallFileSystem disk(zarq, 1024);
    if (! disk.mounted())
        GTEST_SKIP() << disk.problem();
    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    auto* props = StoredSettings::getInstance()->getProps();
    // Five 16 KiB pieces and 12000 bytes more.
    props->setValue("State", juce::String::repeatedString("a", 5 * 16384 + 12000));
    props->setValue("Gain", 0.25);
    // Waits until the whole state, and not just part of it, is on disk before the space is taken
    // away.
    ASSERT_TRUE(runMessageLoopUntil([&] { return folder.settingsFile().getSize() > 5 * 16384 + 12000; }))
        << "saved while the application runs";
    juce::MemoryBlock before;
    ASSERT_TRUE(folder.settingsFile().loadFileAsData(before));

    // With room for 5 × 16384 + 8192 bytes and a file over 5 × 16384 + 12000 bytes, writing a new
    // copy beside the old one runs out of space in its last piece.
    ASSERT_TRUE(disk.fillLeaving(5 * 16384 + 8192));
    props->setValue("Gain", 0.5);
    ASSERT_TRUE(runMessageLoopUntil([&] { return ! problems.told.isEmpty(); })) << "told while it runs";
    EXPECT_TRUE(problems.told[0].contains(folder.settingsFile().getFullPathName())) << problems.told[0];
    EXPECT_TRUE(problems.told[0].contains("saving it failed")) << problems.told[0];
    EXPECT_EQ(props->getDoubleValue("Gain"), 0.5) << "the change is held";

    props->setValue("Gain", 0.75);
    StoredSettings::deleteInstance(); // the last save fails too, and is not told again
    EXPECT_EQ(problems.told.size(), 1);
    juce::MemoryBlock after;
    ASSERT_TRUE(folder.settingsFile().loadFileAsData(after));
    // Compared byte for byte: a save cut short must not have replaced the earlier, complete file.
    EXPECT_TRUE(after == before) << "the file stays as it was: " << after.getSize() << " bytes";
    EXPECT_EQ(zarq.getNumberOfChildFiles(juce::File::findFiles), 2) << "no temporary file is left";
}

namespace
{
// The kinds of non-regular entry that the settings name is made to hold.
enum class Kind
{
    pipe,
    socket,
    linkToPipe
};

/** Makes a `kind` at `file`'s name (a link's pipe beside it); false when it could not. */
bool makeSpecial(const juce::File& file, Kind kind)
{
    if (! file.getParentDirectory().createDirectory())
        return false;
    const auto path = file.getFullPathName();
    // The pipe is only made, never opened, so creating it does not wait.
    if (kind == Kind::pipe)
        return mkfifo(path.toRawUTF8(), 0644) == 0;
    if (kind == Kind::linkToPipe)
    {
        // The link's target is named "pipe" in the same folder, which is why that case later
        // expects two entries there.
        const auto target = file.getSiblingFile("pipe");
        return mkfifo(target.getFullPathName().toRawUTF8(), 0644) == 0
               && symlink(target.getFullPathName().toRawUTF8(), path.toRawUTF8()) == 0;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, so a path this long or longer cannot be
    // bound.
    if (path.getNumBytesAsUTF8() >= sizeof(address.sun_path))
        return false;
    std::strcpy(address.sun_path, path.toRawUTF8());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding is what creates the socket file; connecting is never needed.
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (s >= 0)
        ::close(s); // the socket file stays
    return bound;
}

/** `file`'s name still holds a `kind`, as it was made. */
bool stillThere(const juce::File& file, Kind kind)
{
    struct stat st {};
    const auto path = file.getFullPathName().toRawUTF8();
    if (kind == Kind::linkToPipe)
        return ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path, &st) == 0 && S_ISFIFO(st.st_mode);
    return ::lstat(path, &st) == 0 && (kind == Kind::pipe ? S_ISFIFO(st.st_mode) : S_ISSOCK(st.st_mode));
}
} // namespace

// Opening a pipe would wait for a writer (this test then hangs), and moving aside or replacing
// any of these would take it from whoever made it.
TEST(StoredSettings, ASettingsNameThatHoldsNoRegularFileIsNeverOpenedMovedOrReplaced)
{
    struct Case
    {
        const char* name;
        Kind kind;
        bool formerPlace;
    };
    for (const auto& c : { Case { "a pipe", Kind::pipe, false }, Case { "a socket", Kind::socket, false },
                           Case { "a link to a pipe", Kind::linkToPipe, false },
                           Case { "a pipe at the former place", Kind::pipe, true } })
    {
        SCOPED_TRACE(c.name);
        HomeFolder home(nullptr);
        const auto file = home.file(".config/Zarq/Zarq Test.settings");
        // For the former-place case the pipe sits at ~/Zarq while the new name stays free for the
        // run's save.
        const auto special = c.formerPlace ? home.file("Zarq/Zarq Test.settings") : file;
        ASSERT_TRUE(makeSpecial(special, c.kind)) << strerror(errno);

        StoredSettings::getInstance()->init("Zarq Test");
        auto* settings = StoredSettings::getInstance();
        const auto problem = settings->getLoadProblem();
        EXPECT_TRUE(problem.contains(special.getFullPathName())) << problem;
        EXPECT_TRUE(problem.contains("not a regular file")) << problem;
        EXPECT_EQ(settings->getProps()->getAllProperties().size(), 0) << "defaults";
        settings->getProps()->setValue("Gain", 0.5);
        StoredSettings::deleteInstance();

        EXPECT_TRUE(stillThere(special, c.kind)) << "left as it is";
        // The special entry is not renamed to ".bad", unlike an unreadable regular file.
        EXPECT_FALSE(special.withFileExtension("settings.bad").exists()) << "not moved aside";
        if (c.formerPlace)
        {
            // The run's save went to the new place, and the pipe left at the former place is not
            // reported again because the new file takes precedence.
            StoredSettings::getInstance()->init("Zarq Test");
            EXPECT_EQ(storedGain(), 0.5) << "the run's settings went to the new place";
            EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty()) << "told once";
        }
        else
        {
            // One entry is the special itself, two for the link and the pipe beside it; any more
            // would mean something was written next to it.
            EXPECT_EQ(file.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories),
                      c.kind == Kind::linkToPipe ? 2 : 1)
                << "nothing written beside it";
        }
    }
}

TEST(StoredSettings, ASettingsFileThatIsALinkStaysALinkToTheFileThatTakesTheSave)
{
    HomeFolder home(nullptr);
    const auto file = home.file(".config/Zarq/Zarq Test.settings");
    const auto kept = home.file("dotfiles/Zarq Test.settings");
    writeSettings(kept, 0.25);
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    // The settings name is a link into a separate "dotfiles" folder, where the real file lives.
    ASSERT_EQ(symlink(kept.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);

    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_TRUE(StoredSettings::getInstance()->getWriteProblem().isEmpty());
    EXPECT_EQ(storedGain(), 0.25);
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.5);
    StoredSettings::deleteInstance();

    EXPECT_TRUE(file.isSymbolicLink()) << "still a link";
    EXPECT_EQ(file.getLinkedTarget(), kept);
    const juce::PropertiesFile saved(kept, StoredSettings::optionsFor("Zarq Test"));
    EXPECT_EQ(saved.getDoubleValue("Gain"), 0.5) << "the file it leads to took the save";
    // Only the real file is in its folder, so the save's temporary file was not left behind.
    EXPECT_EQ(kept.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1) << "no temporary file is left";
}

TEST(StoredSettings, ASaveKeepsAPrivateFilePrivateNamedDirectlyOrThroughALink)
{
    for (const bool throughALink : { false, true })
    {
        SCOPED_TRACE(throughALink ? "through a link" : "directly");
        HomeFolder home(nullptr);
        const auto file = home.file(".config/Zarq/Zarq Test.settings");
        const auto kept = throughALink ? home.file("dotfiles/Zarq Test.settings") : file;
        writeSettings(kept, 0.25);
        // The file is made private before the run, so the check shows the save kept the mode
        // rather than using a default.
        ASSERT_EQ(chmod(kept.getFullPathName().toRawUTF8(), 0600), 0);
        if (throughALink)
        {
            ASSERT_TRUE(file.getParentDirectory().createDirectory());
            ASSERT_EQ(symlink(kept.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
        }

        StoredSettings::getInstance()->init("Zarq Test");
        StoredSettings::getInstance()->getProps()->setValue("Gain", 0.5);
        StoredSettings::deleteInstance();

        struct stat st {};
        ASSERT_EQ(stat(kept.getFullPathName().toRawUTF8(), &st), 0);
        // Masking with 07777 includes the setuid, setgid and sticky bits, so none may be added;
        // the owner must also stay the test's user.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_uid, getuid());
        const juce::PropertiesFile saved(kept, StoredSettings::optionsFor("Zarq Test"));
        EXPECT_EQ(saved.getDoubleValue("Gain"), 0.5) << "the save took place";
    }
}

namespace
{
/** `file` is a symbolic link to `target` (whatever is there), its folder made first. */
bool makeLink(const juce::File& file, const juce::File& target)
{
    return file.getParentDirectory().createDirectory()
           && symlink(target.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
}

/** `file` is still a symbolic link, and to `target`. */
::testing::AssertionResult linksTo(const juce::File& file, const juce::File& target)
{
    // The reason is streamed into the failure, so the test output shows what the link became.
    if (! file.isSymbolicLink())
        return ::testing::AssertionFailure() << file.getFullPathName() << " is no link any more";
    if (file.getLinkedTarget() != target)
        return ::testing::AssertionFailure() << "it leads to " << file.getLinkedTarget().getFullPathName();
    return ::testing::AssertionSuccess();
}
} // namespace

// Say a link into a sync folder that is not mounted yet: saving through it would put a plain file
// in its place, and the user's link would be lost.
TEST(StoredSettings, ALinkThatLeadsNowhereIsToldAtStartAndNothingIsSavedThroughIt)
{
    HomeFolder home(nullptr);
    const auto file = home.file(".config/Zarq/Zarq Test.settings");
    const auto target = home.file("Sync/Zarq Test.settings");
    // The link's target lies in a folder that does not exist, so the link resolves to nothing.
    ASSERT_TRUE(makeLink(file, target));

    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    auto* settings = StoredSettings::getInstance();
    const auto problem = settings->getLoadProblem();
    EXPECT_TRUE(problem.contains(file.getFullPathName() + " is a link that leads nowhere (" + target.getFullPathName()
                                 + ")"))
        << problem;
    EXPECT_TRUE(problem.contains("not saved until it leads to a file")) << problem;
    // Reported once, in the load problem; the write problem stays empty although saves are held
    // back.
    EXPECT_TRUE(settings->getWriteProblem().isEmpty()) << "told once: " << settings->getWriteProblem();
    EXPECT_EQ(settings->getProps()->getAllProperties().size(), 0) << "defaults";

    settings->getProps()->setValue("Gain", 0.5);
    ASSERT_TRUE(letTimersFire(StoredSettings::checkIntervalMs, 2));
    EXPECT_TRUE(problems.told.isEmpty()) << problems.told.joinIntoString("|");
    StoredSettings::deleteInstance();

    EXPECT_TRUE(linksTo(file, target));
    // Saving through the link would have created the Sync folder; its absence shows nothing was
    // written.
    EXPECT_FALSE(target.getParentDirectory().exists()) << "nothing made through it";
    EXPECT_EQ(file.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
        << "nothing written beside it";
}

TEST(StoredSettings, ALinkThatComesToLeadToAFileTakesTheNextSaveAndStaysALink)
{
    HomeFolder home(nullptr);
    const auto file = home.file(".config/Zarq/Zarq Test.settings");
    const auto target = home.file("Sync/Zarq Test.settings");
    ASSERT_TRUE(makeLink(file, target));
    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    auto* props = StoredSettings::getInstance()->getProps();
    props->setValue("Gain", 0.5);
    ASSERT_TRUE(letTimersFire(StoredSettings::checkIntervalMs, 2));
    EXPECT_TRUE(linksTo(file, target)) << "not replaced while it leads nowhere";

    // The folder is mounted: the file there holds what other runs saved.
    {
        // Creating the folder and a file there with other values stands for the sync folder being
        // mounted with another run's settings.
        ASSERT_TRUE(target.getParentDirectory().createDirectory());
        juce::PropertiesFile synced(target, StoredSettings::optionsFor("Zarq Test"));
        synced.setValue("Gain", 0.25);
        synced.setValue("RecentFiles", "/a.wav");
        ASSERT_TRUE(synced.save());
    }
    // The next save by the holder's timer goes through the link once it leads to a file.
    ASSERT_TRUE(runMessageLoopUntil([&] { return gainIn(target) == 0.5; })) << "saved while the application runs";
    EXPECT_TRUE(linksTo(file, target));
    // The save merged with the target: a key the run never set survives in the file and is also
    // held in memory.
    EXPECT_EQ(juce::PropertiesFile(target, StoredSettings::optionsFor("Zarq Test")).getValue("RecentFiles"), "/a.wav")
        << "what this run did not set is kept";
    EXPECT_EQ(props->getValue("RecentFiles"), "/a.wav");

    props->setValue("Gain", 0.75);
    StoredSettings::deleteInstance();
    EXPECT_TRUE(problems.told.isEmpty()) << problems.told.joinIntoString("|");
    EXPECT_TRUE(linksTo(file, target));
    EXPECT_EQ(gainIn(target), 0.75);
    // Only the target is in the Sync folder, so the save left no temporary file behind.
    EXPECT_EQ(target.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1)
        << "no temporary file is left";
}

TEST(StoredSettings, ALinkThatComesToLeadToAFileThatIsNoSettingsFileLeavesItAsItIsAndSaysSo)
{
    HomeFolder home(nullptr);
    const auto file = home.file(".config/Zarq/Zarq Test.settings");
    const auto target = home.file("Sync/Zarq Test.settings");
    ASSERT_TRUE(makeLink(file, target));
    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.5);

    ASSERT_TRUE(target.getParentDirectory().createDirectory());
    // The target now exists but is not a settings file, so it must not be overwritten.
    ASSERT_TRUE(target.replaceWithText("half synced"));
    ASSERT_TRUE(runMessageLoopUntil([&] { return ! problems.told.isEmpty(); }));
    EXPECT_TRUE(problems.told[0].contains(file.getFullPathName()
                                          + " cannot be written: the file it leads to cannot be read"))
        << problems.told[0];
    StoredSettings::deleteInstance();
    EXPECT_EQ(problems.told.size(), 1) << "told once";
    EXPECT_TRUE(linksTo(file, target));
    // The text is unchanged, so no save replaced it with settings.
    EXPECT_EQ(target.loadFileAsString(), "half synced") << "not replaced";
}

TEST(StoredSettings, ALinkThatStopsLeadingToAFileWhileTheApplicationRunsIsToldAndStaysALink)
{
    HomeFolder home(nullptr);
    const auto file = home.file(".config/Zarq/Zarq Test.settings");
    const auto target = home.file("Sync/Zarq Test.settings");
    writeSettings(target, 0.25);
    ASSERT_TRUE(makeLink(file, target));
    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    EXPECT_EQ(storedGain(), 0.25);

    // Removing the target's folder stands for the sync folder being unmounted while the run goes
    // on.
    ASSERT_TRUE(target.getParentDirectory().deleteRecursively()); // the folder is unmounted
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.5);
    ASSERT_TRUE(runMessageLoopUntil([&] { return ! problems.told.isEmpty(); }));
    EXPECT_TRUE(problems.told[0].contains(file.getFullPathName() + " cannot be written: it is a link that leads "
                                          + "nowhere (" + target.getFullPathName() + ")"))
        << problems.told[0];
    StoredSettings::deleteInstance();
    EXPECT_EQ(problems.told.size(), 1) << "told once";
    EXPECT_TRUE(linksTo(file, target));
    // The save did not recreate the folder through the link.
    EXPECT_FALSE(target.getParentDirectory().exists()) << "nothing made through it";
}

namespace
{
/** On a thread of its own, swaps the settings name between a regular settings file and a named
    pipe, each renamed over the name (rename(2): the name never goes missing), as another process
    racing a check of the name would. Both keep names of their own. Gives up after
    defaultTimeoutMs: from then on it lets go whatever waits to open the pipe (opening it for
    reading and writing, which never waits, gives such an opener the other end it waits for),
    until finish(). */
class PipeSwapper
{
public:
    // Writes a real settings file with Gain 0.25, makes the pipe, and puts the settings file at
    // the watched name before any swapping starts.
    explicit PipeSwapper(const juce::File& name)
        : settings(name), regular(name.getSiblingFile("regular")), pipe(name.getSiblingFile("pipe")),
          swap(name.getSiblingFile("swap"))
    {
        writeSettings(regular, 0.25);
        // The thread starts only when both the pipe and the first placement worked; otherwise
        // started() is false and finish() has no thread to join.
        made = mkfifo(pipe.getFullPathName().toRawUTF8(), 0644) == 0 && place(regular);
        if (made)
            thread = std::thread([this] { run(); });
    }
    ~PipeSwapper() { finish(); }

    bool started() const { return made; }
    /** Whether it gave up before finish(). */
    bool gaveUp() const { return expired; }

    // `finished` is set under the mutex so run() cannot miss it between checking and waiting; a
    // second call finds the thread no longer joinable.
    void finish()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

private:
    // A hard link to a spare name and then a rename over the settings name: rename replaces the
    // name in one step, so it never goes missing, and the source keeps its own name for the next
    // swap. The spare name is unlinked first because link fails when it exists.
    bool place(const juce::File& file)
    {
        ::unlink(swap.getFullPathName().toRawUTF8());
        return ::link(file.getFullPathName().toRawUTF8(), swap.getFullPathName().toRawUTF8()) == 0
               && ::rename(swap.getFullPathName().toRawUTF8(), settings.getFullPathName().toRawUTF8()) == 0;
    }

    // First phase: swaps the two until finished or the deadline passes, releasing the mutex during
    // each swap so finish() is never blocked. Second phase: every 10 ms, opens the pipe to release
    // any reader stuck opening it, until finish().
    void run()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(defaultTimeoutMs);
        std::unique_lock<std::mutex> lock(mutex);
        while (! finished && std::chrono::steady_clock::now() < deadline)
        {
            lock.unlock();
            place(pipe);
            place(regular);
            lock.lock();
        }
        // True only when the deadline ended the swapping, not finish().
        expired = ! finished;
        while (! finished)
        {
            if (const int fd = ::open(pipe.getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK); fd >= 0)
                ::close(fd);
            // The predicate form returns at once when finish() has set `finished`, rather than
            // after the full 10 ms.
            wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return finished; });
        }
    }

    const juce::File settings, regular, pipe, swap;
    bool made = false;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool finished = false;
    // Atomic because gaveUp() reads it from the test thread without taking the mutex.
    std::atomic<bool> expired { false };
};
} // namespace

// The name was checked, then opened again by name: a pipe swapped in between made the open wait
// for a writer for good (this test then gives up after its deadline, not hangs).
TEST(StoredSettings, APipeSwappedInAtAnyMomentIsToldAndNeverWaitedOn)
{
    SettingsFolder folder;
    ASSERT_TRUE(folder.settingsFile().getParentDirectory().createDirectory());
    PipeSwapper swapper(folder.settingsFile());
    ASSERT_TRUE(swapper.started()) << strerror(errno);
    // The exact load problem expected whenever init() meets the pipe at the name.
    const auto toldPipe = "The settings file " + folder.settingsFile().getFullPathName()
                          + " is not a regular file (a named pipe, a socket or a device).\nIt is left as it is, the "
                            "defaults are used and the file is not written.";

    // Until both kinds were met often: how the two threads interleave is up to the machine.
    // Each init says what it met on standard error: hundreds of lines, not shown.
    struct Quiet
    {
        // With a null stream buffer, cerr discards output and sets badbit; setting the buffer back
        // also clears that state.
        std::streambuf* const kept = std::cerr.rdbuf(nullptr);
        ~Quiet() { std::cerr.rdbuf(kept); }
    } quiet;
    int read = 0, told = 0, other = 0;
    // Runs until at least 20 of each outcome and 200 in all, for example 20 read and 180 told; it
    // stops early once the swapper has given up.
    while ((read < 20 || told < 20 || read + told < 200) && ! swapper.gaveUp())
    {
        StoredSettings::getInstance()->init("Zarq Test");
        const auto& problem = StoredSettings::getInstance()->getLoadProblem();
        // A successful read is one with no problem and the regular file's 0.25.
        if (problem.isEmpty() && storedGain() == 0.25)
            ++read;
        else if (problem == toldPipe)
            ++told;
        else if (++other == 1)
            ADD_FAILURE() << "neither read nor told: " << problem;
    }
    // Read before finish(): once `finished` is set, the thread records that it did not give up.
    const bool blocked = swapper.gaveUp();
    swapper.finish();
    EXPECT_FALSE(blocked) << "an open waited on the pipe (" << read << " read, " << told << " told)";
    EXPECT_EQ(other, 0);
}
