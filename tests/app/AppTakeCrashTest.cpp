// The built TolvaneApp killed during a take, as a crash or a power cut would end it, or asked to
// quit during one, and started again: what the record folder holds then. And what an append take
// of an earlier build, which wrote into a copy of the record file, left behind.
#include "AppTakes.h"
#include "ChildPointer.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace zarqtest;

namespace
{
/** Append takes onto a record file of three gigabytes, 16-bit stereo: 3 * 2^28 frames of silence
    that take no room on the disk, the last second of them a ramp. Copying earlier content of that
    size rather than writing after it takes seconds, which a quit during the take would wait for. */
class AppChildLargeTakes : public AppChildTakes
{
protected:
    static constexpr int frameBytes = 2 * 2;
    static constexpr juce::int64 earlierFrames = juce::int64(3) << 28;
    static constexpr juce::int64 earlierBytes = earlierFrames * frameBytes;
    /** How long a quit during a take may take, from SIGTERM to the exit. */
    static constexpr int quitBoundMs = 1000;

    void SetUp() override
    {
        AppChildTakes::SetUp();
        if (IsSkipped())
            return;
        storeRecordOptions(1, 0);
        ASSERT_TRUE(recordFile().getParentDirectory().createDirectory());
        ASSERT_TRUE(writeLargeSoundFile(recordFile(), rate, 2, earlierFrames, rate, 16));
        const auto layout = SoundFileLength::waveData(recordFile(), frameBytes);
        ASSERT_TRUE(layout && layout->frames == earlierFrames);
        dataStart = layout->start;
        earlier = soundDigest(recordFile(), earlierBytes);
        ASSERT_TRUE(earlier.has_value());
    }

    /** Whole frames of the take in the record file, after the earlier ones. */
    juce::int64 takeFramesOnDisk() const { return (recordFile().getSize() - dataStart) / frameBytes - earlierFrames; }

    /** Starts the application and an append take, and waits until `frames` of the take are in
        the record file itself. */
    std::unique_ptr<ChildApp> startTake(juce::int64 frames)
    {
        auto child = start();
        if (HasFailure())
            return child;
        EXPECT_TRUE(clickInWindow("Zarq Tolvane", recordButtonInWindow()));
        EXPECT_TRUE(waitUntil([&] { return takeFramesOnDisk() >= frames; }))
            << takeFramesOnDisk() << " frames of the take in the file\n" << child->standardError();
        return child;
    }

    /** The player reads the earlier content's ramp where it was and `takeFrames` frames after it. */
    ::testing::AssertionResult playsTheRampAndThen(juce::int64 takeFrames) const
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const auto reader = SoundFileLength::createReader(formats, recordFile());
        if (reader == nullptr || reader->lengthInSamples < earlierFrames + takeFrames)
            return ::testing::AssertionFailure() << (reader != nullptr ? reader->lengthInSamples : -1) << " frames";
        juce::AudioBuffer<float> frames(2, rate + (int) takeFrames);
        if (! reader->read(&frames, 0, frames.getNumSamples(), earlierFrames - rate, true, true))
            return ::testing::AssertionFailure() << "unreadable";
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < rate; ++k)
                if (frames.getSample(c, k) != rampSample(c, k))
                    return ::testing::AssertionFailure() << "ramp channel " << c << " frame " << k;
        return ::testing::AssertionSuccess();
    }

    juce::int64 dataStart = 0;
    std::optional<juce::uint64> earlier; ///< soundDigest() of the earlier content
};
} // namespace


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

TEST_F(AppChildLargeTakes, AnAppendTakeOntoAFileOfGigabytesKilledMidwayKeepsTheEarlierContentAndTheTakeToASecondOfTheKill)
{
    juce::int64 reached = 0; // frames of the take in the file at the kill
    {
        const auto child = startTake(3 * rate);
        ASSERT_FALSE(HasFailure());
        child->stopWith(SIGKILL);
        reached = takeFramesOnDisk();
    }
    // What a player reads in the file as the kill left it.
    const auto played = playerLength(recordFile()), sox = soxFrames(recordFile());

    const auto child = start();
    ASSERT_FALSE(HasFailure());
    const auto errors = child->standardErrorOfLastStart();
    EXPECT_FALSE(errors.contains("did not reach")) << "no take was lost\n" << errors;
    EXPECT_FALSE(windowIsMapped("Recording"));
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();

    EXPECT_GE(played, earlierFrames + reached - rate) << reached << " frames of the take reached the file";
    EXPECT_LE(played, earlierFrames + reached);
    if (sox != -1)
    {
        // The header is brought up to the frames at each round of writing, just after them.
        EXPECT_LE(sox, played);
        EXPECT_GE(sox, played - rate / 4)
            << "any player reads as many, but for the last round's frames (100 ms, late on a loaded machine), "
               "which the header may not count yet";
    }
    EXPECT_EQ(recordFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
        << "no copy, nothing recovered: the record file alone";
    EXPECT_EQ(soundDigest(recordFile(), earlierBytes), earlier) << "the earlier content bit for bit";
    EXPECT_EQ(playerLength(recordFile()), played) << "as the kill left it";
    EXPECT_TRUE(playsTheRampAndThen(reached - rate));
}

TEST_F(AppChildLargeTakes, AQuitDuringAnAppendTakeOntoAFileOfGigabytesEndsWithinASecondTheTakeInTheFile)
{
    const auto child = startTake(2 * rate);
    ASSERT_FALSE(HasFailure());
    const auto signalled = juce::Time::getMillisecondCounterHiRes();
    const auto status = child->stopWith(SIGTERM, quitBoundMs);
    const auto tookMs = juce::Time::getMillisecondCounterHiRes() - signalled;
    RecordProperty("quitMs", (int) tookMs);
    EXPECT_EQ(status, 0) << "ended by itself within " << quitBoundMs << " ms of SIGTERM: " << tookMs << " ms\n"
                         << child->standardError();

    EXPECT_EQ(soundDigest(recordFile(), earlierBytes), earlier) << "the earlier content bit for bit";
    EXPECT_TRUE(hasATrueHeader(recordFile()));
    EXPECT_TRUE(playsTheRampAndThen(2 * rate));
    if (const auto sox = soxFrames(recordFile()); sox != -1)
    {
        EXPECT_EQ(sox, playerLength(recordFile())) << "any player reads the whole take";
    }
}

TEST_F(AppChildTakes, AnEarlierBuildsCopyBesideTheFileTheRecordFilesLinkLeadsToIsKeptAtStartAndToldOnce)
{
    const auto song = home.file("project/song.wav"), copy = home.file("project/song.wav.part");
    const auto recovered = home.file("project/song (recovered).wav");
    for (const auto& file : { recordFile(), song })
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(writeSoundFile(song, rate, 2, rate, 16));
    ASSERT_EQ(symlink(song.getFullPathName().toRawUTF8(), recordFile().getFullPathName().toRawUTF8()), 0);
    // What an append take of an earlier build left when the application ended during it.
    ASSERT_TRUE(writeSoundFile(home.file("project/left.wav"), rate, 2, 2 * rate, 16));
    ASSERT_TRUE(home.file("project/left.wav").moveFileTo(copy));
    const auto songBytes = bytesOf(song), copyBytes = bytesOf(copy);

    {
        const auto child = start();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(waitUntil([] { return windowIsMapped("Recording"); })) << "the user is told";
        const auto errors = child->standardErrorOfLastStart();
        EXPECT_EQ(occurrences(errors, recovered.getFullPathName()), 1) << "told once, naming it\n" << errors;
        EXPECT_FALSE(copy.exists());
        EXPECT_EQ(bytesOf(recovered), copyBytes) << "kept as it was";
        ASSERT_TRUE(sendKey("Recording", "Return"));
        EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
    }
    EXPECT_TRUE(recordFile().isSymbolicLink()) << "the link stays";
    EXPECT_EQ(recordFile().getLinkedTarget(), song);
    EXPECT_EQ(bytesOf(song), songBytes) << "the file it leads to stays as it is";

    const auto child = start();
    ASSERT_FALSE(HasFailure());
    const auto errors = child->standardErrorOfLastStart();
    EXPECT_FALSE(errors.contains(recovered.getFullPathName())) << "not told again at the next start\n" << errors;
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << child->standardError();
    EXPECT_EQ(bytesOf(recovered), copyBytes);
}
