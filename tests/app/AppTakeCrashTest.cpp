// The built TolvaneApp killed during a take, as a crash or a power cut would end it, and started
// again: what the record folder holds then.
#include "AppTakes.h"
#include "ChildPointer.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace zarqtest;


TEST_F(AppChildTakes, ATakeRunningWhenTheApplicationIsKilledReadsBackToWithinASecondOfItsEnd)
{
    // Mode "rename" beside an earlier take, 32-bit float: the take goes to "(2)".
    storeRecordOptions(2, 2);
    ASSERT_TRUE(recordFile().getParentDirectory().createDirectory());
    ASSERT_TRUE(writeSoundFile(recordFile(), rate, 2, rate, 32));
    const auto earlier = bytesOf(recordFile());
    constexpr int frameBytes = 2 * 4;

    const auto child = start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(clickInWindow("Zarq Tolvane", recordButtonInWindow()));
    const auto take = recordFile().getSiblingFile("Zarq Tolvane record (2).wav");
    ASSERT_TRUE(holdsOnDisk(take, rate * 5 / 2, frameBytes)) << take.getSize() << " bytes\n" << child->standardError();
    child->stopWith(SIGKILL);

    // The take's length is what reached the file: its sound data.
    const auto written = (take.getSize() - headerBytes) / frameBytes;
    const auto contents = readSoundFile(take);
    ASSERT_TRUE(contents.ok);
    EXPECT_TRUE(contents.isFloat);
    EXPECT_GE(contents.samples.getNumSamples(), written - rate) << written << " frames written";
    EXPECT_LE(contents.samples.getNumSamples(), written);
    const auto sox = soxFrames(take);
    if (sox != -1)
    {
        EXPECT_EQ(sox, contents.samples.getNumSamples()) << "sox reads as many";
    }
    EXPECT_EQ(bytesOf(recordFile()), earlier) << "the earlier take stays as it was";
}

TEST_F(AppChildTakes, AnAppendTakeKilledOnItsFirstRoundIsKeptAsideAndToldOfAtTheNextStartAndNothingIsLost)
{
    // Mode "append" onto an earlier take of a second, 16-bit: the take goes into a copy.
    storeRecordOptions(1, 0);
    ASSERT_TRUE(recordFile().getParentDirectory().createDirectory());
    ASSERT_TRUE(writeSoundFile(recordFile(), rate, 2, rate, 16));
    const auto earlier = bytesOf(recordFile());
    constexpr int frameBytes = 2 * 2;
    const auto copy = recordFile().getSiblingFile("Zarq Tolvane record.wav.part");
    const auto recovered = recordFile().getSiblingFile("Zarq Tolvane record (recovered).wav");

    juce::int64 killedFrames = 0; // the earlier second and the killed take, as they reached the copy
    {
        const auto child = start();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(clickInWindow("Zarq Tolvane", recordButtonInWindow()));
        ASSERT_TRUE(holdsOnDisk(copy, rate * 3, frameBytes)) << copy.getSize() << " bytes\n" << child->standardError();
        child->stopWith(SIGKILL);
        killedFrames = (copy.getSize() - headerBytes) / frameBytes;
    }
    EXPECT_EQ(bytesOf(recordFile()), earlier) << "the record file keeps its earlier content";

    const auto child = start();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(waitUntil([] { return windowIsMapped("Recording"); })) << "the user is told";
    const auto errors = child->standardError();
    EXPECT_TRUE(errors.contains(recovered.getFullPathName())) << errors;
    EXPECT_TRUE(errors.contains(recordFile().getFullPathName())) << errors;
    EXPECT_FALSE(copy.exists());
    const auto kept = readSoundFile(recovered);
    EXPECT_TRUE(startsWithRamp(kept, rate)) << "the earlier content";
    EXPECT_GE(kept.samples.getNumSamples(), killedFrames - rate) << killedFrames << " frames in the copy";
    const auto keptBytes = bytesOf(recovered);

    ASSERT_TRUE(sendKey("Recording", "Return"));
    ASSERT_TRUE(waitUntil([] { return ! windowIsMapped("Recording"); }));
    ASSERT_TRUE(clickInWindow("Zarq Tolvane", recordButtonInWindow()));
    ASSERT_TRUE(holdsOnDisk(copy, rate * 2, frameBytes)) << copy.getSize() << " bytes\n" << child->standardError();
    ASSERT_TRUE(clickInWindow("Zarq Tolvane", recordButtonInWindow()));
    EXPECT_TRUE(waitUntil([&] { return ! copy.exists(); })) << "the take stopped and its copy took the file's place";
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();

    const auto appended = readSoundFile(recordFile());
    EXPECT_TRUE(startsWithRamp(appended, rate)) << "the earlier content";
    EXPECT_GE(appended.samples.getNumSamples(), 2 * rate) << "and the new take";
    EXPECT_EQ(bytesOf(recovered), keptBytes) << "the kept copy stays as it was";
    const auto told = child->standardErrorOfLastStart();
    EXPECT_EQ(told.indexOf(recovered.getFullPathName()), told.lastIndexOf(recovered.getFullPathName())) << "told once";
}
