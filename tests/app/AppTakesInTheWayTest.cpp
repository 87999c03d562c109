// The built TolvaneApp's takes when something outside them gets in the way: a record file it
// cannot read or that was cut short, a disk that fills, a second instance recording into the
// same file; and settings the disk has no room for.
#include "AppTakes.h"
#include "ChildPointer.h"
#include "ManagedDisplay.h"
#include "SmallFileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

using namespace zarqtest;

namespace
{
class AppChildTakesInTheWay : public AppChildTakes
{
protected:
    static constexpr int stereo16 = 2 * 2; ///< bytes of a 16-bit stereo frame

    bool clickRecord(const char* display = nullptr)
    {
        return clickInWindow("Zarq Tolvane", recordButtonInWindow(), display);
    }
};
} // namespace

TEST_F(AppChildTakesInTheWay, AnAppendTakeOntoARecordFileThatCannotBeReadGoesBesideItAndLeavesItAsItIs)
{
    bool available = false;
    const auto launcher = withoutPermissionOverride(&available); // refused what the modes refuse, as root too
    if (! available)
        GTEST_SKIP() << "setpriv is not installed (util-linux)";
    storeRecordOptions(1, 0);
    ASSERT_TRUE(recordFile().getParentDirectory().createDirectory());
    for (const mode_t mode : { 0000, 0200 })
    {
        SCOPED_TRACE(juce::String::formatted("mode %03o", (unsigned) mode));
        numbered(2).deleteFile();
        recordFile().deleteFile();
        ASSERT_TRUE(writeSoundFile(recordFile(), rate, 2, rate, 16));
        const auto earlier = bytesOf(recordFile());
        ASSERT_EQ(chmod(recordFile().getFullPathName().toRawUTF8(), mode), 0);

        const auto child = start(launcher);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(clickRecord());
        ASSERT_TRUE(holdsOnDisk(numbered(2), rate, stereo16))
            << "the take goes beside it: " << numbered(2).getSize() << " bytes\n" << child->standardError();
        ASSERT_TRUE(clickRecord());
        EXPECT_TRUE(waitUntil([] { return windowIsMapped("Zarq Tolvane"); })) << "no crash";
        EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();

        struct stat st {};
        ASSERT_EQ(stat(recordFile().getFullPathName().toRawUTF8(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << "left as it is";
        chmod(recordFile().getFullPathName().toRawUTF8(), 0644);
        EXPECT_EQ(bytesOf(recordFile()), earlier);
        TempFolder scratch;
        EXPECT_TRUE(readsWithATrueHeader(numbered(2), rate, scratch));
        EXPECT_EQ(recordFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFiles), 2)
            << "nothing else made beside them";
    }
}

TEST_F(AppChildTakesInTheWay, AnAppendTakeOntoARecordFileCutShortGoesOnAfterTheFramesItHolds)
{
    // Ten seconds announced, one on the disk: a writer died there.
    storeRecordOptions(1, 0);
    ASSERT_TRUE(recordFile().getParentDirectory().createDirectory());
    ASSERT_TRUE(writeSoundFile(recordFile(), rate, 2, 10 * rate, 16));
    ASSERT_TRUE(cutSoundData(recordFile(), stereo16, rate));

    const auto layout = SoundFileLength::waveData(recordFile(), stereo16);
    ASSERT_TRUE(layout && layout->frames == rate);

    const auto child = start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(clickRecord());
    // The take goes into the file itself, after the second it holds.
    ASSERT_TRUE(waitUntil([&] { return recordFile().getSize() >= layout->soundEnd() + 2 * rate * stereo16; }))
        << recordFile().getSize() << " bytes";
    ASSERT_TRUE(clickRecord());
    const auto stopped = settledSize(recordFile());
    EXPECT_GT(stopped, 0) << "the take stops at the click";
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();

    const auto appended = readSoundFile(recordFile());
    EXPECT_TRUE(startsWithRamp(appended, rate)) << "the second the file held";
    // The take ran for a few seconds: with the nine missing ones as silence it would be longer.
    EXPECT_LT(appended.samples.getNumSamples(), 8 * rate) << "no silence for the frames the file lacked";
    TempFolder scratch;
    EXPECT_TRUE(readsWithATrueHeader(recordFile(), 2 * rate, scratch));
}

TEST_F(AppChildTakesInTheWay, ADiskThatFillsDuringATakeIsToldAtOnceNamingTheFileWhichReadsBack)
{
    struct Case
    {
        const char* name;
        int fileOption;
        bool earlierTake; ///< a second of an earlier take is in the record file
    };
    for (const auto& c : { Case { "overwrite", 0, false }, Case { "append", 1, true } })
    {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        storeRecordOptions(c.fileOption, 0);
        SmallFileSystem disk(recordFile().getParentDirectory(), 1024); // about five seconds
        if (! disk.mounted())
            GTEST_SKIP() << disk.problem();
        std::optional<juce::uint64> earlier;
        constexpr juce::int64 earlierBytes = rate * stereo16;
        if (c.earlierTake)
        {
            ASSERT_TRUE(writeSoundFile(recordFile(), rate, 2, rate, 16));
            earlier = soundDigest(recordFile(), earlierBytes);
            ASSERT_TRUE(earlier.has_value());
        }

        const auto child = start();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(clickRecord());
        ASSERT_TRUE(waitUntil([] { return windowIsMapped("Recording"); })) << "told while the take runs, with no stop";
        EXPECT_TRUE(windowIsMapped("Zarq Tolvane")) << "and the application goes on";
        const auto errors = child->standardError();
        EXPECT_TRUE(errors.contains(recordFile().getFullPathName())) << errors;
        EXPECT_TRUE(errors.contains("is the disk full")) << errors;
        // Past the earlier second, more than a second of the take in the append case.
        EXPECT_TRUE(readsWithATrueHeader(recordFile(), c.earlierTake ? 2 * rate : rate, scratch))
            << "what reached the disk";
        if (c.earlierTake)
        {
            EXPECT_EQ(soundDigest(recordFile(), earlierBytes), earlier)
                << "the earlier content stays as it was at the start of the file, the take after it";
        }
        ASSERT_TRUE(sendKey("Recording", "Return"));
        EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
        EXPECT_EQ(occurrences(child->standardErrorOfLastStart(), "is the disk full"), 1) << "told once";
    }
}

TEST_F(AppChildTakesInTheWay, SettingsTheDiskHasNoRoomForAtQuitAreToldOnStandardErrorAndTheFileStays)
{
    SmallFileSystem disk(settingsFile().getParentDirectory(), 2048);
    if (! disk.mounted())
        GTEST_SKIP() << disk.problem();
    {
        const auto child = start(); // writes the settings of a whole run
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
    }
    // Sized so that the next run's file ends 12000 bytes into a 16 KiB piece, and a value is
    // gone, which that run writes back: the disk then has room for all but that last piece.
    {
        juce::PropertiesFile settings(settingsFile(), StoredSettings::optionsFor("Zarq Tolvane"));
        ASSERT_TRUE(settings.isValidFile());
        settings.removeValue("Gain");
        settings.setValue("padding", "");
        ASSERT_TRUE(settings.save());
        const auto size = settingsFile().getSize() + juce::String("<VALUE name=\"Gain\" val=\"1.0\"/>\n  ").length();
        settings.setValue("padding", juce::String::repeatedString("p", (int) ((12000 - size % 16384 + 16384) % 16384)));
        ASSERT_TRUE(settings.save());
    }
    const auto before = bytesOf(settingsFile());
    ASSERT_TRUE(disk.fillLeaving(settingsFile().getSize() / 16384 * 16384 + 8192));

    const auto child = start();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
    const auto errors = child->standardErrorOfLastStart();
    EXPECT_TRUE(errors.contains("The settings file " + settingsFile().getFullPathName() + " cannot be written"))
        << errors;
    EXPECT_TRUE(errors.contains("saving it failed")) << errors;
    EXPECT_EQ(bytesOf(settingsFile()), before) << "the file stays as it was";
}

TEST_F(AppChildTakesInTheWay, TwoInstancesRecordingIntoOneFileLoseNoTakeTheSecondGoesBeside)
{
    // A second instance of the same home, on a display of its own so that each window can be
    // told apart; both on the one JACK server.
    ManagedDisplay other(1280, 800);
    if (! other.started())
        GTEST_SKIP() << other.problem();
    const auto otherDisplay = other.name().c_str();
    auto bothUp = [&] {
        return occurrences(jackConnections(), ":out_1\n   system:playback_1") >= 2
               && windowIsMapped("Zarq Tolvane", otherDisplay);
    };
    struct Case
    {
        const char* name;
        int fileOption;
        int earlierKept; ///< frames of the earlier take the record file keeps before the first take
    };
    for (const auto& c : { Case { "append", 1, rate }, Case { "overwrite", 0, 0 } })
    {
        SCOPED_TRACE(c.name);
        storeRecordOptions(c.fileOption, 0);
        numbered(2).deleteFile();
        recordFile().deleteFile();
        ASSERT_TRUE(recordFile().getParentDirectory().createDirectory());
        if (c.earlierKept > 0)
        {
            ASSERT_TRUE(writeSoundFile(recordFile(), rate, 2, c.earlierKept, 16));
        }
        const auto first = start();
        ASSERT_FALSE(HasFailure());
        const auto second = ChildApp::startUntilUp(tolvaneApp, home.get(), bothUp,
                                                   { "DISPLAY=" + juce::String(otherDisplay) }, true, {},
                                                   "stderr-second.txt");
        ASSERT_TRUE(waitUntil(bothUp)) << second->standardError();

        ASSERT_TRUE(clickRecord());
        ASSERT_TRUE(holdsOnDisk(recordFile(), c.earlierKept + rate, stereo16)) << "the first writes into the file itself";
        ASSERT_TRUE(clickRecord(otherDisplay));
        ASSERT_TRUE(holdsOnDisk(numbered(2), rate, stereo16))
            << "the second take goes beside the file the first holds\n" << second->standardError();
        // The first stops first: the second, stopping last, must leave the file as the first left it.
        ASSERT_TRUE(clickRecord());
        const auto firstTake = settledSize(recordFile());
        ASSERT_GT(firstTake, 0) << "the first take stops at the click";
        ASSERT_TRUE(clickRecord(otherDisplay));
        EXPECT_EQ(second->stopWith(SIGTERM), 0) << second->standardError();
        EXPECT_EQ(first->stopWith(SIGTERM), 0) << first->standardError();

        const auto kept = readSoundFile(recordFile());
        EXPECT_EQ(recordFile().getSize(), firstTake) << "the first take stays in the record file";
        if (c.earlierKept > 0)
        {
            EXPECT_TRUE(startsWithRamp(kept, c.earlierKept)) << "after the earlier content";
        }
        EXPECT_GE(kept.samples.getNumSamples(), c.earlierKept + 2 * rate) << "and the whole first take";
        TempFolder scratch;
        EXPECT_TRUE(readsWithATrueHeader(numbered(2), rate, scratch));
        EXPECT_FALSE(numbered(3).exists());
    }
}
