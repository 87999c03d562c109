#include "StoredSettings.h"

#include "MessageLoop.h"
#include "SmallFileSystem.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zarqtest;

namespace
{
/** XDG_CONFIG_HOME points into a temp folder for one test. */
class SettingsFolder
{
public:
    SettingsFolder()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            previous = old;
        setenv("XDG_CONFIG_HOME", folder.get().getFullPathName().toRawUTF8(), 1);
    }
    ~SettingsFolder()
    {
        StoredSettings::deleteInstance();
        if (previous.isNotEmpty())
            setenv("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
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
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getFile(), folder.settingsFile());
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.25);
    StoredSettings::deleteInstance();

    ASSERT_TRUE(folder.settingsFile().existsAsFile());
    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty());
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getDoubleValue("Gain"), 0.25);
}

TEST(StoredSettings, AnUnreadableFileIsKeptAsBadAndTheRunStartsFromDefaults)
{
    const char* garbage[] = { "not xml at all", "<?xml version=\"1.0\"?>\n<OTHER><VALUE name=\"Gain\" val=\"0.1\"/></OTHER>",
                              "<PROPERTIES><VALUE name=", "\x01\x02\x03\x04garbage" };
    for (const char* text : garbage)
    {
        SettingsFolder folder;
        ASSERT_TRUE(folder.settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE(folder.settingsFile().replaceWithData(text, strlen(text)));

        StoredSettings::getInstance()->init("Zarq Test");
        auto* settings = StoredSettings::getInstance();
        const auto kept = folder.settingsFile().withFileExtension("settings.bad");
        EXPECT_TRUE(kept.existsAsFile()) << text;
        EXPECT_EQ(kept.loadFileAsString(), juce::String(text)) << "kept as it was";
        EXPECT_TRUE(settings->getLoadProblem().contains(kept.getFullPathName())) << settings->getLoadProblem();
        EXPECT_EQ(settings->getProps()->getAllProperties().size(), 0) << "defaults";

        settings->getProps()->setValue("Gain", 0.5);
        StoredSettings::deleteInstance();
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
    juce::PropertiesFile props(file, StoredSettings::optionsFor("Zarq Test"));
    props.setValue("Gain", gain);
    ASSERT_TRUE(props.save());
}

double storedGain()
{
    return StoredSettings::getInstance()->getProps()->getDoubleValue("Gain", -1.0);
}
} // namespace

TEST(StoredSettings, WithoutAnAbsoluteXdgConfigHomeTheFileLivesInDotConfig)
{
    for (const char* configHome : { (const char*) nullptr, "", "relative/config" })
    {
        SCOPED_TRACE(configHome == nullptr ? "unset" : configHome);
        HomeFolder home(configHome);
        const auto file = home.file(".config/Zarq/Zarq Test.settings");
        StoredSettings::getInstance()->init("Zarq Test");
        EXPECT_EQ(StoredSettings::getInstance()->getProps()->getFile(), file);
        StoredSettings::getInstance()->getProps()->setValue("Gain", 0.25);
        StoredSettings::deleteInstance();
        EXPECT_TRUE(file.existsAsFile());
        EXPECT_FALSE(home.file("Zarq").exists()) << "nothing at the former place";
    }
}

TEST(StoredSettings, AFileLeftAtTheFormerPlaceIsReadOnceAndMoved)
{
    HomeFolder home(nullptr);
    const auto former = home.file("Zarq/Zarq Test.settings");
    const auto file = home.file(".config/Zarq/Zarq Test.settings");
    writeSettings(former, 0.25);
    writeSettings(home.file("Zarq/Zarq Other.settings"), 0.5);

    StoredSettings::getInstance()->init("Zarq Test");
    EXPECT_EQ(storedGain(), 0.25) << "its values are read";
    EXPECT_FALSE(former.exists()) << "moved";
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

namespace
{
/** The notices the holder gives while it lives (none from init(), which keeps its own). */
struct WriteProblems
{
    WriteProblems()
    {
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
    ASSERT_TRUE(zarq.replaceWithText("a file where the folder goes"));

    StoredSettings::getInstance()->init("Zarq Test");
    WriteProblems problems;
    auto* settings = StoredSettings::getInstance();
    const auto problem = settings->getWriteProblem();
    EXPECT_TRUE(problem.contains(folder.settingsFile().getFullPathName())) << problem;
    EXPECT_TRUE(problem.contains("cannot be created")) << problem;
    EXPECT_TRUE(settings->getLoadProblem().isEmpty());

    // The run goes on with what it has, and is not told again.
    settings->getProps()->setValue("Gain", 0.25);
    EXPECT_EQ(settings->getProps()->getDoubleValue("Gain"), 0.25);
    ASSERT_TRUE(letTimersFire(StoredSettings::checkIntervalMs, 2));
    EXPECT_TRUE(problems.told.isEmpty()) << problems.told.joinIntoString("|");
    StoredSettings::deleteInstance();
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

    ASSERT_TRUE(zarq.deleteRecursively());
    ASSERT_TRUE(zarq.replaceWithText("a file where the folder goes"));
    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.5);
    ASSERT_TRUE(runMessageLoopUntil([&] { return ! problems.told.isEmpty(); }));
    EXPECT_TRUE(problems.told[0].contains(folder.settingsFile().getFullPathName())) << problems.told[0];
    EXPECT_EQ(StoredSettings::getInstance()->getProps()->getDoubleValue("Gain"), 0.5) << "the change is held";

    StoredSettings::getInstance()->getProps()->setValue("Gain", 0.75);
    ASSERT_TRUE(letTimersFire(StoredSettings::checkIntervalMs, 2));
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
    ASSERT_TRUE(runMessageLoopUntil([&] { return folder.settingsFile().getSize() > 5 * 16384 + 12000; }))
        << "saved while the application runs";
    juce::MemoryBlock before;
    ASSERT_TRUE(folder.settingsFile().loadFileAsData(before));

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
    EXPECT_TRUE(after == before) << "the file stays as it was: " << after.getSize() << " bytes";
    EXPECT_EQ(zarq.getNumberOfChildFiles(juce::File::findFiles), 2) << "no temporary file is left";
}

namespace
{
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
    if (kind == Kind::pipe)
        return mkfifo(path.toRawUTF8(), 0644) == 0;
    if (kind == Kind::linkToPipe)
    {
        const auto target = file.getSiblingFile("pipe");
        return mkfifo(target.getFullPathName().toRawUTF8(), 0644) == 0
               && symlink(target.getFullPathName().toRawUTF8(), path.toRawUTF8()) == 0;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.getNumBytesAsUTF8() >= sizeof(address.sun_path))
        return false;
    std::strcpy(address.sun_path, path.toRawUTF8());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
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
        EXPECT_FALSE(special.withFileExtension("settings.bad").exists()) << "not moved aside";
        if (c.formerPlace)
        {
            StoredSettings::getInstance()->init("Zarq Test");
            EXPECT_EQ(storedGain(), 0.5) << "the run's settings went to the new place";
            EXPECT_TRUE(StoredSettings::getInstance()->getLoadProblem().isEmpty()) << "told once";
        }
        else
        {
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
    EXPECT_EQ(kept.getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 1) << "no temporary file is left";
}
