// The built TolvaneApp when a named pipe sits at a name it opens. Opened to read or to write, a
// pipe waits for its other end, which never comes: the application froze there, its window
// unanswered and deaf to SIGTERM. Every wait below is bounded, so that such a freeze fails the
// test rather than holding it.
#include "AppTakes.h"
#include "ChildPointer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>

using namespace zarqtest;

namespace
{
class AppChildPipes : public AppChildTakes
{
protected:
    static constexpr int stereo16 = 2 * 2; ///< bytes of a 16-bit stereo frame

    bool clickRecord() { return clickInWindow("Zarq Tolvane", recordButtonInWindow()); }

    /** A start made again only when stuck in JACK's probe (startUntilUp), which a freeze at a
        pipe is not: false, within the bounds of the waits, when the window does not show. The
        window, not the ports, is asked again: a port listing the server refuses at the wrong
        moment would fail a start that went well. */
    bool startsUp(std::unique_ptr<ChildApp>& child)
    {
        child = ChildApp::startUntilUp(tolvaneApp, home.get(), tolvaneUp);
        return child->started() && waitUntil([] { return windowIsMapped("Zarq Tolvane"); });
    }

    /** Everything the last row left in the home folder goes. */
    bool clearHome() { return home.get().deleteRecursively(false) && home.get().createDirectory(); }

    void storeSetting(const juce::String& key, const juce::String& value)
    {
        ASSERT_TRUE(settingsFile().getParentDirectory().createDirectory());
        juce::PropertiesFile settings(settingsFile(), StoredSettings::optionsFor("Zarq Tolvane"));
        settings.setValue(key, value);
        ASSERT_TRUE(settings.save());
    }
};

bool makePipe(const juce::File& file)
{
    return file.getParentDirectory().createDirectory() && mkfifo(file.getFullPathName().toRawUTF8(), 0644) == 0;
}

bool isPipe(const juce::File& file)
{
    struct stat st {};
    return lstat(file.getFullPathName().toRawUTF8(), &st) == 0 && S_ISFIFO(st.st_mode);
}
} // namespace

TEST_F(AppChildPipes, APipeAtANameReadAtStartUpIsPassedOverAndTheApplicationComesUpAndQuits)
{
    struct Case
    {
        const char* name;
        std::function<juce::File()> makePipeAt; ///< the pipe's name, the rest of the row set up
        bool told;                              ///< said on standard error, naming the pipe
    };
    const Case cases[] = {
        // The start-up scan for copies that append takes of earlier builds left.
        { "the name of an earlier build's append copy beside a record file",
          [this] {
              EXPECT_TRUE(recordFile().getParentDirectory().createDirectory()
                          && writeSoundFile(recordFile(), rate, 2, rate, 16));
              return earlierBuildsCopy();
          },
          false },
        { "the last run's file",
          [this] {
              storeSetting("CurrentFiles", home.file("played.wav").getFullPathName());
              return home.file("played.wav");
          },
          false },
        { "the settings file", [this] { return settingsFile(); }, true },
        { "the settings file's former place", [this] { return home.file("Zarq/Zarq Tolvane.settings"); }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(clearHome());
        const auto pipe = c.makePipeAt();
        ASSERT_TRUE(makePipe(pipe)) << pipe.getFullPathName();

        std::unique_ptr<ChildApp> child;
        const bool up = startsUp(child);
        EXPECT_TRUE(up) << "not frozen at the pipe\n" << child->standardError();
        if (! up)
            continue; // killed as `child` goes
        EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
        EXPECT_TRUE(isPipe(pipe)) << "left as it is";
        const auto errors = child->standardErrorOfLastStart();
        if (c.told)
        {
            EXPECT_TRUE(errors.contains(pipe.getFullPathName() + " is not a regular file")) << errors;
            EXPECT_EQ(occurrences(errors, "not a regular file"), 1) << "told once\n" << errors;
        }
        if (pipe == settingsFile())
        {
            EXPECT_EQ(pipe.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
                << "nothing written beside it, nothing moved aside";
        }
    }
}

TEST_F(AppChildPipes, APipeAtTheRecordFilesNameIsLeftAndTheTakeGoesBesideIt)
{
    struct Case
    {
        const char* name;
        int fileOption;
    };
    for (const auto& c : { Case { "append", 1 }, Case { "overwrite", 0 } })
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(clearHome());
        storeRecordOptions(c.fileOption, 0);
        ASSERT_TRUE(makePipe(recordFile()));

        std::unique_ptr<ChildApp> child;
        ASSERT_TRUE(startsUp(child)) << child->standardError();
        ASSERT_TRUE(clickRecord());
        const bool beside = holdsOnDisk(numbered(2), rate, stereo16);
        EXPECT_TRUE(beside) << "the take goes beside it, the record click does not freeze: " << numbered(2).getSize()
                            << " bytes\n"
                            << child->standardError();
        if (! beside)
            continue; // killed as `child` goes
        ASSERT_TRUE(clickRecord());
        EXPECT_TRUE(waitUntil([] { return windowIsMapped("Zarq Tolvane"); })) << "the window still answers";
        EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
        EXPECT_TRUE(isPipe(recordFile())) << "left as it is";
        EXPECT_EQ(recordFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2)
            << "nothing else made beside them";
        TempFolder scratch;
        EXPECT_TRUE(readsWithATrueHeader(numbered(2), rate, scratch));
    }
}
