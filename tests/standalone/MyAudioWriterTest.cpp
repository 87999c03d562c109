/*
 * Drives MyAudioWriter end to end against real files in temporary folders: takes are started, fed
 * ramp frames, stopped, and the WAV files they leave are read back and compared frame by frame.
 * Parameterised suites cover where a take lands under each record mode, what the file reads as
 * while a take still runs, and two writers sharing one record file. Single tests cover sample
 * formats, staging and FIFO limits, slow syncs, split mono files, files changed or deleted under a
 * take, failed opens and a full disk. Many checks read a file both after the stop and again after
 * the writer closed it, because an append writer can keep its file open between takes. User
 * messages come from popTakeProblem, which several tests expect to yield a message once and then
 * an empty string.
 */
#include "MessageLoop.h"
#include "MyAudioWriter.h"
#include "SmallFileSystem.h"
#include "SoundFiles.h"
#include "SoundFileLength.h"
#include "SplitFileNames.h"
#include "TakeFileStream.h"
#include "WavFloatHeader.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <thread>

using namespace zarqtest;

namespace
{
// Sample rate of most writers here; it also appears as "44100 Hz" in the message expected from the
// append-to-other-format row.
constexpr double rate = 44100.0;

/** Records `frames` frames of rampSample shifted by `offset`, in device-sized blocks, then stops. */
void recordTake(MyAudioWriter& writer, int frames, int offset, int block = 512)
{
    // ASSERT_TRUE in this void helper returns from the helper only, so a failed start is reported
    // but the calling test goes on with its next steps.
    ASSERT_TRUE(writer.startRecord());
    // The frames go in blocks of `block`, 512 unless a test passes another size (one passes 1000).
    pushRamp(writer, frames, offset, block);
    // The result of stopRecord is not checked here; tests that care about it call stopRecord
    // themselves.
    writer.stopRecord();
}

// One row of the record-mode table: what is on disk before the new take, and where the new frames
// and any kept earlier frames must end up.
struct ModeCase
{
    const char* name;
    int mode;
    // What take.wav holds before the new take: nothing, a 2-channel 32-bit file matching the
    // writer, a 3-channel 32-bit file, or plain text.
    enum Existing { none, sameFormat, otherChannels, notAudio } existing;
    bool writerOpen; // the previous take of the same writer left its file open (append only)
    const char* takeFile; // where the new take lands
    int previousFrames;   // frames of the earlier content kept before the new take in takeFile
    // True when take.wav must keep its exact bytes; the take then goes beside it, so the folder
    // ends with two files.
    bool originalUntouched;
    const char* told = ""; // what the user is told, in part; nothing when empty
};

// Empty fixture; it only carries the ModeCase parameter.
class WriterModes : public ::testing::TestWithParam<ModeCase>
{
};
} // namespace

TEST_P(WriterModes, TheTakeLandsWhereTheModeSaysAndNothingElseIsLost)
{
    const auto& c = GetParam();
    TempFolder folder;
    const auto take = folder.file("take.wav");
    // The earlier content is 3000 frames of the ramp at offset 0; the new take starts its ramp at
    // 777 so holdsTake can tell the two apart, and append rows expect 3000 + 5000 = 8000 frames.
    constexpr int oldFrames = 3000, newFrames = 5000, newOffset = 777;

    MyAudioWriter writer(take, rate, 2);
    // Index 2 records 32-bit float, the same bit depth writeSoundFile gives the sameFormat file,
    // so the otherChannels file differs by its channel count alone.
    writer.setRecordBits(2);
    writer.setRecordMode(c.mode);
    // An open writer gets its earlier content from a take of its own, which leaves take.wav open
    // for appending; the other cases build the file on disk without the writer.
    if (c.writerOpen)
        recordTake(writer, oldFrames, 0);
    else if (c.existing == ModeCase::sameFormat)
    {
        ASSERT_TRUE(writeSoundFile(take, rate, 2, oldFrames, 32));
    }
    else if (c.existing == ModeCase::otherChannels)
    {
        ASSERT_TRUE(writeSoundFile(take, rate, 3, oldFrames, 32));
    }
    else if (c.existing == ModeCase::notAudio)
    {
        ASSERT_TRUE(take.replaceWithText("not a sound file"));
    }
    // Snapshot of take.wav as it stands before the new take, for the originalUntouched check
    // below.
    juce::MemoryBlock before;
    take.loadFileAsData(before);

    recordTake(writer, newFrames, newOffset);
    // The count covers the new take only, never the earlier frames kept before it.
    EXPECT_EQ(writer.getRecordedFrames(), newFrames);
    const auto problem = writer.popTakeProblem();
    // An empty told means no message may come; otherwise the message must hold the phrase and the
    // full path of take.wav, the name the user chose, even when the take went beside it.
    if (juce::String(c.told).isEmpty())
    {
        EXPECT_EQ(problem, "");
    }
    else
    {
        EXPECT_TRUE(problem.contains(c.told) && problem.contains(take.getFullPathName())) << problem;
    }

    // As soon as the take stopped (an application that dies then loses nothing), and again once
    // the writer closed.
    for (const char* when : { "stopped", "closed" })
    {
        SCOPED_TRACE(when);
        // Switching the record file closes anything kept open, so this second pass checks that
        // closing changes nothing that was readable right after the stop.
        if (juce::String(when) == "closed")
            writer.setRecordFile(folder.file("next.wav")); // closes a file kept open for appending
        const auto contents = readSoundFile(folder.file(c.takeFile));
        ASSERT_TRUE(contents.ok);
        // For example, the append rows that keep content expect 3000 + 5000 = 8000 frames, every
        // other row 5000.
        EXPECT_EQ(contents.samples.getNumSamples(), c.previousFrames + newFrames);
        if (c.previousFrames > 0)
        {
            EXPECT_TRUE(holdsTake(contents, 0, c.previousFrames, 0));
        }
        EXPECT_TRUE(holdsTake(contents, c.previousFrames, newFrames, newOffset));
        if (c.originalUntouched)
        {
            juce::MemoryBlock after;
            take.loadFileAsData(after);
            EXPECT_EQ(after, before);
        }
        // take.wav alone, or take.wav and take (2).wav when the original must stay; the count also
        // expects next.wav not to be created by setRecordFile alone.
        EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFiles),
                  c.originalUntouched && c.existing != ModeCase::none ? 2 : 1)
            << "no stray copies are left behind";
    }
}

// Mode 0 rows overwrite, mode 1 rows append and mode 2 rows rename, as the row names show; rename
// and append onto a missing file both use take.wav itself, while append onto a foreign file goes
// beside as take (2).wav and tells why.
INSTANTIATE_TEST_SUITE_P(
    RecordModes, WriterModes,
    ::testing::Values(
        // name, mode, file exists, writer open, take lands in, earlier frames kept, original untouched, told
        ModeCase { "overwriteReplaces", 0, ModeCase::sameFormat, false, "take.wav", 0, false },
        ModeCase { "overwriteNew", 0, ModeCase::none, false, "take.wav", 0, false },
        ModeCase { "renameKeepsOriginal", 2, ModeCase::sameFormat, false, "take (2).wav", 0, true },
        ModeCase { "renameNew", 2, ModeCase::none, false, "take.wav", 0, false },
        ModeCase { "appendWithOpenWriter", 1, ModeCase::sameFormat, true, "take.wav", 3000, false },
        ModeCase { "appendContinuesFileOnDisk", 1, ModeCase::sameFormat, false, "take.wav", 3000, false },
        ModeCase { "appendToOtherFormatGoesBeside", 1, ModeCase::otherChannels, false, "take (2).wav", 0, true,
                   "it holds 3 channels of 32-bit float at 44100 Hz, and the take is 2 channels" },
        ModeCase { "appendToNonAudioGoesBeside", 1, ModeCase::notAudio, false, "take (2).wav", 0, true, "it is no WAV file" },
        ModeCase { "appendNew", 1, ModeCase::none, false, "take.wav", 0, false }),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
// One row of the running-take table: where the take writes while it runs and after it stops, and
// how many earlier frames lead both.
struct RunningCase
{
    const char* name;
    int mode;
    bool fileOnDisk; // a file of the take's format is there before the take
    bool writerOpen; // the previous take of the same writer left its file open (append only)
    const char* liveFile; // what the take writes into while it runs
    const char* takeFile; // where it is once stopped
    int earlierFrames;    // frames before the take in both
};

// Empty fixture; it only carries the RunningCase parameter.
class RunningTakes : public ::testing::TestWithParam<RunningCase>
{
};

/** What `file` holds now, read back under a name the readers know: with the writer still open,
    it is what a process that dies now leaves. */
SoundFileContents readAsLeftNow(const juce::File& file, const TempFolder& scratch)
{
    // The copy goes to a separate scratch folder, so the take's folder never gains a file from
    // these repeated reads.
    const auto copy = scratch.file("now.wav");
    if (! file.copyFileTo(copy))
        return {};
    return readSoundFile(copy);
}
} // namespace

TEST_P(RunningTakes, TheFileReadsAsTheTakeSoFarWhileItRunsInEverySampleFormat)
{
    const auto& c = GetParam();
    struct Format
    {
        // tolerance is one step of the integer format: 1/32768 for 16-bit, 1/8388608 for 24-bit,
        // and zero for 32-bit float, which keeps the pushed values as they are.
        int bitsIndex, channels;
        float tolerance;
    };
    // Mono 24-bit frames are 3 bytes: an odd take gets a pad byte after its data at each header
    // refresh, which the next frames must overwrite.
    const Format formats[] = { { 0, 2, 1.0f / 32768 }, { 1, 1, 1.0f / 8388608 }, { 2, 2, 0.0f } };
    // firstFrames is odd on purpose: mono 24-bit gives 2999 * 3 = 8997 data bytes, an odd count,
    // so the pad byte is written before the next 2000 frames must overwrite it.
    constexpr int firstFrames = 2999, moreFrames = 2000, offset = 321;
    for (const auto& f : formats)
    {
        SCOPED_TRACE(f.bitsIndex);
        // Fresh folders for each format, so files of an earlier format never meet the next writer.
        TempFolder folder, scratch;
        const auto take = folder.file("take.wav");
        MyAudioWriter writer(take, rate, f.channels);
        writer.setRecordBits(f.bitsIndex);
        writer.setRecordMode(c.mode);
        // The file on disk uses the writer's own bit depth so append accepts it; rows without
        // earlier frames still get 1500 frames, which overwrite must replace and rename must leave
        // beside the take.
        if (c.fileOnDisk)
        {
            ASSERT_TRUE(writeSoundFile(take, rate, f.channels, c.earlierFrames > 0 ? c.earlierFrames : 1500,
                                       writer.getBitsPerSample()));
        }
        // With an open writer, the earlier frames come from its own previous take at ramp offset
        // 0.
        if (c.writerOpen)
            recordTake(writer, c.earlierFrames, 0);

        ASSERT_TRUE(writer.startRecord());
        const auto live = folder.file(c.liveFile);
        // Returns an AssertionResult rather than a bool so a failed wait can print why: first the
        // total frame count, then the earlier frames at offset 0, then the take's frames at
        // `offset`.
        auto holds = [&](const SoundFileContents& contents, int takeFrames) {
            if (! contents.ok || contents.samples.getNumSamples() != c.earlierFrames + takeFrames)
                return ::testing::AssertionFailure() << (contents.ok ? contents.samples.getNumSamples() : -1) << " frames";
            if (c.earlierFrames > 0)
                if (auto earlier = holdsTake(contents, 0, c.earlierFrames, 0, f.tolerance); ! earlier)
                    return earlier;
            return holdsTake(contents, c.earlierFrames, takeFrames, offset, f.tolerance);
        };
        // At once: a found file's header counts its earlier content from the take's start.
        EXPECT_TRUE(runMessageLoopUntil([&] { return holds(readAsLeftNow(live, scratch), 0); }))
            << "as soon as the take starts";

        // The writing thread writes the frames out; the header follows them, with no stop.
        pushRamp(writer, firstFrames, offset);
        // The frames reach the file on another thread, so the check is retried through the message
        // loop; on failure it runs once more only to stream its message.
        EXPECT_TRUE(runMessageLoopUntil([&] { return holds(readAsLeftNow(live, scratch), firstFrames); }))
            << holds(readAsLeftNow(live, scratch), firstFrames).message();
        // The offset goes on from offset + firstFrames, so both pushes form one unbroken ramp that
        // holds checks as a single take.
        pushRamp(writer, moreFrames, offset + firstFrames);
        EXPECT_TRUE(runMessageLoopUntil([&] { return holds(readAsLeftNow(live, scratch), firstFrames + moreFrames); }))
            << holds(readAsLeftNow(live, scratch), firstFrames + moreFrames).message();

        // In every row liveFile and takeFile are the same name, so the stop must leave the take
        // where it was written.
        EXPECT_TRUE(writer.stopRecord());
        EXPECT_TRUE(holds(readSoundFile(folder.file(c.takeFile)), firstFrames + moreFrames));
    }
}

// appendInPlace leads with 40000 earlier frames, so the header must count a long existing data
// chunk from the take's first moment.
INSTANTIATE_TEST_SUITE_P(
    RecordModes, RunningTakes,
    ::testing::Values(
        // name, mode, file on disk, writer open, written while running, take file, earlier frames
        RunningCase { "overwrite", 0, true, false, "take.wav", "take.wav", 0 },
        RunningCase { "rename", 2, true, false, "take (2).wav", "take (2).wav", 0 },
        RunningCase { "appendNew", 1, false, false, "take.wav", "take.wav", 0 },
        RunningCase { "appendWithOpenWriter", 1, false, true, "take.wav", "take.wav", 3000 },
        RunningCase { "appendInPlace", 1, true, false, "take.wav", "take.wav", 40000 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MyAudioWriter, BitsIndexSelectsSampleFormatAndOutOfRangeReadsAsSixteenBits)
{
    // index is what setRecordBits gets; bits and isFloat are what the file must say, and tolerance
    // is one step of that format.
    struct Case { int index; int bits; bool isFloat; float tolerance; };
    // 7 and -1 lie outside 0 to 2 and must both read back as 16-bit integer.
    const Case cases[] = { { 0, 16, false, 1.0f / 32768 }, { 1, 24, false, 1.0f / 8388608 },
                           { 2, 32, true, 0.0f }, { 7, 16, false, 1.0f / 32768 }, { -1, 16, false, 1.0f / 32768 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        TempFolder folder;
        MyAudioWriter writer(folder.file("take.wav"), rate, 2);
        writer.setRecordBits(c.index);
        // 2000 frames at ramp offset 5, in the default 512-frame blocks.
        recordTake(writer, 2000, 5);
        const auto contents = readSoundFile(folder.file("take.wav"));
        EXPECT_EQ(contents.bits, c.bits);
        EXPECT_EQ(contents.isFloat, c.isFloat);
        EXPECT_EQ(contents.rate, rate);
        EXPECT_TRUE(holdsTake(contents, 0, 2000, 5, c.tolerance));
    }
}

TEST(MyAudioWriter, StopWritesEveryWaitingFrameInPiecesBeforeClosing)
{
    // More frames than one staging piece holds wait when the take stops: every one of them
    // reaches the file.
    TempFolder folder;
    MyAudioWriter writer(folder.file("take.wav"), rate, 2);
    writer.setRecordBits(2);
    // The extra 123 frames make the total no multiple of stagingFrames, so the last piece written
    // is a short one.
    const int frames = 3 * MyAudioWriter::stagingFrames + 123;
    recordTake(writer, frames, 11, 1000);
    // No frame may be dropped, even though stopRecord has to drain every waiting one.
    EXPECT_EQ(writer.getDroppedFrames(), 0);
    EXPECT_EQ(writer.getRecordedFrames(), frames);
    const auto contents = readSoundFile(folder.file("take.wav"));
    EXPECT_EQ(contents.samples.getNumSamples(), frames);
    EXPECT_TRUE(holdsTake(contents, 0, frames, 11));
}

TEST(MyAudioWriter, FramesThatDoNotFitAreDroppedCountedAndToldNotWaitedFor)
{
    TempFolder folder;
    const auto file = folder.file("take.wav");
    // Mono, 32-bit float (index 2); each 1000-frame block holds the constant 0.25.
    MyAudioWriter writer(file, rate, 1);
    writer.setRecordBits(2);
    std::vector<float> block(1000, 0.25f);
    const float* channels[] = { block.data() };
    const int blocks = 100; // 100 000 frames, more than the FIFO holds while nothing is written
    {
        // The gate spans the whole take; it is released before stopRecord, and timedOut must still
        // be false afterwards.
        WritingGate gate;
        ASSERT_TRUE(writer.startRecord());
        // 100 blocks of 1000 frames, pushed back to back with no wait between them.
        for (int i = 0; i < blocks; ++i)
            writer.push(channels, 1000);
        EXPECT_GT(writer.getDroppedFrames(), 0);
        // A multiple of 1000 shows that a block that does not fit is dropped as a whole, never
        // cut.
        EXPECT_EQ(writer.getDroppedFrames() % 1000, 0) << "whole blocks are dropped";
        gate.release();
        EXPECT_TRUE(writer.stopRecord()) << "what reached the file reached it in full";
        EXPECT_FALSE(gate.timedOut);
    }
    const auto contents = readSoundFile(file);
    // Written and dropped frames add up to every pushed frame: 100 * 1000 = 100000.
    EXPECT_EQ(contents.samples.getNumSamples() + writer.getDroppedFrames(), blocks * 1000);
    EXPECT_GE(contents.samples.getNumSamples(), (int) rate) << "at least a second fits";

    // Told when the take stops, with the time lost.
    const auto lost = juce::String((double) writer.getDroppedFrames() / rate, 3) + " s";
    const auto problem = writer.popTakeProblem();
    EXPECT_TRUE(problem.contains(file.getFullPathName()) && problem.contains(lost)) << problem << " (" << lost << ")";
    EXPECT_EQ(writer.popTakeProblem(), "") << "told once";

    // A take that loses nothing says nothing.
    ASSERT_TRUE(writer.startRecord());
    writer.push(channels, 1000);
    EXPECT_TRUE(writer.stopRecord());
    EXPECT_EQ(writer.popTakeProblem(), "");
}

namespace
{
/** Makes each sync of a take's file to the disk take `ms` longer, as an SD card, a USB stick or a
    network share that stalls. */
class SlowSync
{
public:
    // Installs a hook through the assignable reference beforeEachSync returns; it counts each sync
    // and then sleeps. The lambda captures this, so the SlowSync must outlive every writer that
    // syncs.
    explicit SlowSync(int ms)
    {
        TakeFileStream::beforeEachSync() = [this, ms] {
            ++syncs;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        };
    }
    // Clears the hook so later tests sync at full speed.
    ~SlowSync() { TakeFileStream::beforeEachSync() = nullptr; }

    // Atomic because the hook runs on whatever thread syncs while the test reads the count.
    std::atomic<int> syncs { 0 };
};
} // namespace

TEST(MyAudioWriter, ASyncSlowerThanTheFifoHoldsCostsNoFrameOfATakeFedAtTheDevicesPace)
{
    // At 192 kHz the FIFO holds 1.085 s; each sync takes 2.5 s.
    TempFolder folder;
    const auto file = folder.file("take.wav");
    constexpr double fastRate = 192000.0;
    // 1920 frames are 10 ms at 192 kHz; 400 blocks give 768000 frames, four seconds, while each
    // sync stalls for 2.5 s, more than twice the FIFO's 1.085 s.
    constexpr int channels = 8, block = 1920, blocks = 400; // four seconds, a block every 10 ms
    // Declared before the writer, so it is destroyed after it and the captured this stays valid
    // for every sync, the final one included.
    SlowSync slow(2500);
    MyAudioWriter writer(file, fastRate, channels);
    writer.setRecordBits(2);
    ASSERT_TRUE(writer.startRecord());
    // The feeder pushes the blocks at the given 10 ms pace; join waits until all 400 are in.
    DeviceFeeder device(writer, blocks, block, std::chrono::milliseconds(10));
    device.join();
    // Read before stopping, to tell syncs during the take from those at its end.
    const int syncsWhileRunning = slow.syncs.load();
    writer.stopAccepting();
    EXPECT_TRUE(writer.stopRecord());
    EXPECT_EQ(writer.getDroppedFrames(), 0);
    EXPECT_EQ(writer.popTakeProblem(), "");
    EXPECT_GE(syncsWhileRunning, 1) << "synced while it ran";
    EXPECT_GT(slow.syncs.load(), syncsWhileRunning) << "and at its end";

    const auto contents = readSoundFile(file);
    // ASSERT, not EXPECT: holdsTake below reads all 768000 frames and needs them present.
    ASSERT_EQ(contents.samples.getNumSamples(), blocks * block);
    EXPECT_TRUE(holdsTake(contents, 0, blocks * block, 0)) << "every frame, in order";
}

TEST(MyAudioWriter, SplitNamesFollowTheLayoutTablesAndNumberWhatTheyLack)
{
    struct Case { int channels; std::vector<juce::String> names; };
    // Two to six channels follow the named layouts the rows list; with 3 channels the one without
    // a label gets its 1-based number, and 8 channels are numbered throughout.
    const Case cases[] = {
        { 2, { "L", "R" } },
        { 3, { "L", "R", "3" } },
        { 4, { "L", "R", "Ls", "Rs" } },
        { 5, { "L", "R", "Ls", "Rs", "C" } },
        { 6, { "L", "R", "C", "LFE", "Ls", "Rs" } },
        { 8, { "1", "2", "3", "4", "5", "6", "7", "8" } },
    };
    for (const auto& c : cases)
        for (int i = 0; i < c.channels; ++i)
            EXPECT_EQ(SplitFileNames::channelName(c.channels, i), c.names[(size_t) i]) << c.channels << " " << i;
    // Numbers are 1-based: with 33 channels, index 31 is "32" and index 32 is "33".
    EXPECT_EQ(SplitFileNames::channelName(33, 31), "32");
    EXPECT_EQ(SplitFileNames::channelName(33, 32), "33");
    // The channel name goes between the file's stem and extension: channel 3 of 6 is LFE, so
    // /a/take.wav gives /a/take.LFE.wav.
    EXPECT_EQ(SplitFileNames::monoFileFor(juce::File("/a/take.wav"), 6, 3).getFullPathName(), "/a/take.LFE.wav");
}

TEST(MyAudioWriter, SplitWritesOneMonoFilePerChannelAsLongAsTheTake)
{
    struct Case { int channels; int frames; int bitsIndex; float tolerance; };
    // The rows mix channel counts with all three sample formats; 33 channels reach past every
    // named layout.
    const Case cases[] = { { 2, 700, 2, 0.0f }, { 3, 2500, 1, 1.0f / 8388608 }, { 6, 1024, 0, 1.0f / 32768 },
                           { 8, 3000, 2, 0.0f }, { 33, 1500, 2, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channels);
        TempFolder folder;
        const auto take = folder.file("take.wav");
        MyAudioWriter writer(take, rate, c.channels);
        writer.setRecordBits(c.bitsIndex);
        writer.setSplitFiles(true);
        recordTake(writer, c.frames, 3);
        // Splitting adds mono files; the multichannel file itself must remain.
        ASSERT_TRUE(take.existsAsFile()) << "the multichannel take stays";
        for (int i = 0; i < c.channels; ++i)
        {
            const auto mono = readSoundFile(SplitFileNames::monoFileFor(take, c.channels, i));
            ASSERT_TRUE(mono.ok) << i;
            ASSERT_EQ(mono.samples.getNumChannels(), 1);
            ASSERT_EQ(mono.samples.getNumSamples(), c.frames);
            for (int k = 0; k < c.frames; ++k)
                ASSERT_NEAR(mono.samples.getSample(0, k), rampSample(i, k + 3), c.tolerance) << i << " " << k;
        }
    }
}

TEST(MyAudioWriter, SplitFilesHoldEachSampleOfTheTakeAsItIsAndANameThatHoldsNoFileIsLeft)
{
    for (const int bitsIndex : { 0, 1, 2 })
    {
        SCOPED_TRACE(bitsIndex);
        TempFolder folder;
        const auto take = folder.file("take.wav");
        // A pipe at the right channel's name: opening it would wait for a reader.
        const auto right = SplitFileNames::monoFileFor(take, 2, 1);
        // A FIFO at the right channel's mono name: the writer must not block on it, must name it
        // in the problem, and must leave it in place.
        ASSERT_EQ(mkfifo(right.getFullPathName().toRawUTF8(), 0644), 0);
        MyAudioWriter writer(take, rate, 2);
        writer.setRecordBits(bitsIndex);
        writer.setSplitFiles(true);
        // Loud: half of the positive samples lie above half of full scale.
        constexpr int frames = 5000;
        // Two channels of sine at 0.99997 of full scale, 0.0627 radians per frame, the right
        // channel one radian ahead.
        juce::AudioBuffer<float> loud(2, frames);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < frames; ++k)
                loud.setSample(c, k, 0.99997f * (float) std::sin(0.0627 * k + c));
        ASSERT_TRUE(writer.startRecord());
        writer.push(loud.getArrayOfReadPointers(), frames);
        EXPECT_TRUE(writer.stopRecord());
        const auto problem = writer.popTakeProblem();
        // The right channel's mono file cannot be written, and the problem names its path.
        EXPECT_TRUE(problem.contains(right.getFullPathName())) << problem;

        // Bytes per sample: 2, 3 or 4 for index 0, 1 or 2.
        const int sampleBytes = writer.getBitsPerSample() / 8;
        // waveData gets the bytes per frame and yields where the data starts and how many frames
        // it holds: 2 * sampleBytes for the stereo take, sampleBytes for the mono file.
        const auto taken = SoundFileLength::waveData(take, 2 * sampleBytes);
        const auto left = SplitFileNames::monoFileFor(take, 2, 0);
        const auto mono = SoundFileLength::waveData(left, sampleBytes);
        ASSERT_TRUE(taken && mono);
        ASSERT_EQ(mono->frames, frames);
        juce::MemoryBlock takeBytes, monoBytes;
        ASSERT_TRUE(take.loadFileAsData(takeBytes) && left.loadFileAsData(monoBytes));
        int differ = 0;
        // Each left sample sits at start + k * 2 * sampleBytes in the interleaved take and at
        // start + k * sampleBytes in the mono file; for 24-bit that is a stride of 6 against 3
        // bytes, and the bytes must match exactly.
        for (int k = 0; k < frames; ++k)
            differ += std::memcmp(static_cast<const char*>(takeBytes.getData()) + taken->start + k * 2 * sampleBytes,
                                  static_cast<const char*>(monoBytes.getData()) + mono->start + k * sampleBytes, (size_t) sampleBytes)
                      != 0;
        EXPECT_EQ(differ, 0) << "samples of the left channel changed on the way";
        struct stat st {};
        // lstat looks at the name itself without following a link, and S_ISFIFO confirms it is
        // still the pipe.
        EXPECT_TRUE(lstat(right.getFullPathName().toRawUTF8(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe stays";
    }
}

TEST(MyAudioWriter, AppendNeverSplits)
{
    TempFolder folder;
    MyAudioWriter writer(folder.file("take.wav"), rate, 2);
    // Append with splitting asked for; the check below expects no take.L.wav.
    writer.setRecordMode(MyAudioWriter::append);
    writer.setSplitFiles(true);
    recordTake(writer, 1000, 0);
    EXPECT_FALSE(folder.file("take.L.wav").exists());
}

TEST(MyAudioWriter, AnAppendTakeAfterSomeoneChangedTheFileContinuesWhatTheDiskHolds)
{
    // Between two append takes the user replaces the record file, or rewrites it in place with
    // another length; the writer left open on it must neither write past it nor into it.
    struct Case
    {
        const char* name;
        bool inPlace;
    };
    constexpr int firstFrames = 1000, theirFrames = 2500, nextFrames = 600;
    // Their file is the ramp at offset 5000, unlike the writer's takes at offsets 0 and 333.
    auto theirs = [](int c, juce::int64 i) { return rampSample(c, i + 5000); };
    for (const Case c : { Case { "replaced", false }, Case { "rewritten in place", true } })
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto take = folder.file("take.wav");
        {
            MyAudioWriter writer(take, rate, 2);
            writer.setRecordBits(2);
            writer.setRecordMode(MyAudioWriter::append);
            // The writer's first append take leaves take.wav open, holding 1000 frames of its own.
            recordTake(writer, firstFrames, 0);

            const auto made = folder.file("theirs.wav");
            ASSERT_TRUE(writeSoundFile(made, rate, 2, theirFrames, 32, theirs));
            // In place keeps the same file and only changes its bytes; the other case moves a new
            // file over the name.
            if (c.inPlace)
            {
                juce::MemoryBlock bytes;
                ASSERT_TRUE(made.loadFileAsData(bytes));
                // A juce::FileOutputStream opens an existing file at its end, so the position goes
                // back to 0 and the file is truncated before their bytes are written.
                juce::FileOutputStream out(take);
                ASSERT_TRUE(out.openedOk());
                out.setPosition(0);
                ASSERT_TRUE(out.truncate().wasOk());
                ASSERT_TRUE(out.write(bytes.getData(), bytes.getSize()));
                made.deleteFile();
            }
            else
            {
                ASSERT_TRUE(made.moveFileTo(take));
            }

            // The second take must go on after their 2500 frames, 2500 + 600 = 3100 in all, not
            // after the writer's own 1000.
            recordTake(writer, nextFrames, 333);
            const auto stopped = readSoundFile(take);
            ASSERT_EQ(stopped.samples.getNumSamples(), theirFrames + nextFrames);
            EXPECT_TRUE(holdsTake(stopped, theirFrames, nextFrames, 333));
        } // the writer closes, as at quit
        // Read again after the writer is destroyed, to check that closing changes nothing.
        const auto closed = readSoundFile(take);
        ASSERT_EQ(closed.samples.getNumSamples(), theirFrames + nextFrames);
        for (int k = 0; k < theirFrames; ++k)
            ASSERT_EQ(closed.samples.getSample(1, k), theirs(1, k)) << k;
        EXPECT_TRUE(holdsTake(closed, theirFrames, nextFrames, 333));
        // Only take.wav is left: theirs.wav was moved onto it or deleted.
        EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFiles), 1);
    }
}

TEST(MyAudioWriter, ATakeWhoseFileIsDeletedWhileItRunsIsKeptBesideItsNameWithEverythingTheFileHeld)
{
    for (const int mode : { MyAudioWriter::append, MyAudioWriter::overwrite })
    {
        SCOPED_TRACE(mode);
        TempFolder folder;
        const auto take = folder.file("take.wav");
        // Append keeps the 3000 frames already on disk; overwrite keeps none.
        const int earlier = mode == MyAudioWriter::append ? 3000 : 0;
        ASSERT_TRUE(writeSoundFile(take, rate, 2, 3000, 32));
        MyAudioWriter writer(take, rate, 2);
        writer.setRecordBits(2);
        writer.setRecordMode(mode);
        ASSERT_TRUE(writer.startRecord());
        pushRamp(writer, 700, 50);
        // Waits until the first 700 frames are written, so they lie in the file deleted next.
        ASSERT_TRUE(runMessageLoopUntil([&] { return writer.getRecordedFrames() == 700; }));
        // The record file's place is taken by a folder while the take runs.
        ASSERT_TRUE(take.deleteFile());
        // A folder at the name keeps the writer from writing a file there again.
        ASSERT_TRUE(take.getChildFile("inside").create());
        // Continues the ramp at 50 + 700 = 750, so the 1200 frames form one unbroken ramp from 50.
        pushRamp(writer, 500, 750);
        EXPECT_TRUE(writer.stopRecord());

        const auto kept = folder.file("take (2).wav");
        // The writer's record file follows the take to take (2).wav.
        EXPECT_EQ(writer.getRecordFile(), kept) << "as the strip names it";
        const auto problem = writer.popTakeProblem();
        EXPECT_TRUE(problem.contains(take.getFullPathName() + " was deleted") && problem.contains(kept.getFullPathName()))
            << problem;
        EXPECT_EQ(writer.popTakeProblem(), "") << "told once";
        const auto contents = readSoundFile(kept);
        // Append: 3000 + 1200 = 4200 frames; overwrite: 1200.
        ASSERT_EQ(contents.samples.getNumSamples(), earlier + 1200);
        EXPECT_TRUE(holdsTake(contents, 0, earlier, 0));
        EXPECT_TRUE(holdsTake(contents, earlier, 1200, 50));
        EXPECT_TRUE(hasATrueHeader(kept));
    }
}

TEST(MyAudioWriter, IntegerDataReadBackIsScaledToUnitRange)
{
    TempFolder folder;
    const auto file = folder.file("in.wav");
    // 300 frames of 24-bit integer ramp, in two channels.
    ASSERT_TRUE(writeSoundFile(file, rate, 2, 300, 24));
    juce::WavAudioFormat wav;
    // The reader takes ownership of the stream, which is released into it.
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));
    ASSERT_NE(reader, nullptr);
    juce::AudioBuffer<float> buffer(2, 400);
    buffer.clear();
    // As the checks show, this fills buffer frames 100 to 399 from the reader's frames 0 to 299,
    // in each channel.
    MyAudioWriter::readFromAudioReaderMulti(buffer, reader.get(), 100, 300, 0);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ(buffer.getSample(c, 99), 0.0f) << "frames before startSample stay";
        for (int k = 0; k < 300; ++k)
            ASSERT_NEAR(buffer.getSample(c, 100 + k), rampSample(c, k), 1.0f / 8388608);
    }
}

TEST(MyAudioWriter, FramesPushedWhileTheFileOpensStartTheTakeAndAreDroppedWhenNoFileOpens)
{
    TempFolder folder;
    // A plain file named plain makes the folder plain/ impossible to create, so the first start
    // fails.
    ASSERT_TRUE(folder.file("plain").replaceWithText("a file where a folder should be"));
    MyAudioWriter writer(folder.file("plain/take.wav"), rate, 2);
    writer.setRecordBits(2);
    constexpr int duringOpen = 700, after = 500;
    int offset = 0;
    // Runs the push while the writer opens its file; offset is captured by reference, so the
    // change to 5000 below applies to the second open.
    const WhileOpening device([&] { pushRamp(writer, duringOpen, offset); });

    EXPECT_FALSE(writer.startRecord());
    EXPECT_FALSE(writer.isRecording());
    // Frames pushed with no take running are ignored and must not reach the next take.
    pushRamp(writer, after, duringOpen); // no take to take them

    writer.setRecordFile(folder.file("take.wav"));
    offset = 5000;
    ASSERT_TRUE(writer.startRecord());
    pushRamp(writer, after, offset + duringOpen);
    EXPECT_TRUE(writer.stopRecord());
    // Frames pushed during the open count as part of the take, not as dropped.
    EXPECT_EQ(writer.getDroppedFrames(), 0);
    const auto take = readSoundFile(folder.file("take.wav"));
    // 700 + 500 = 1200 frames, one ramp from 5000: the 700 pushed during the failed start are
    // gone.
    EXPECT_EQ(take.samples.getNumSamples(), duringOpen + after) << "nothing of the start that failed";
    EXPECT_TRUE(holdsTake(take, 0, duringOpen + after, offset));
}

TEST(MyAudioWriter, SecondStartWhileRecordingKeepsTheTake)
{
    TempFolder folder;
    MyAudioWriter writer(folder.file("take.wav"), rate, 1);
    writer.setRecordBits(2);
    ASSERT_TRUE(writer.startRecord());
    std::vector<float> block(500, 0.5f);
    const float* channels[] = { block.data() };
    writer.push(channels, 500);
    // A start while recording succeeds and keeps the running take, so both blocks land in one file
    // of 1000 frames.
    EXPECT_TRUE(writer.startRecord());
    writer.push(channels, 500);
    writer.stopRecord();
    EXPECT_EQ(readSoundFile(folder.file("take.wav")).samples.getNumSamples(), 1000);
}

TEST(MyAudioWriter, MissingFolderIsCreatedAndAnUnwritableOneRefused)
{
    TempFolder folder;
    // Both missing folders, new and deeper, must be created by the start.
    MyAudioWriter created(folder.file("new/deeper/take.wav"), rate, 2);
    EXPECT_TRUE(created.startRecord());
    created.stopRecord();
    EXPECT_TRUE(folder.file("new/deeper/take.wav").existsAsFile());

    ASSERT_TRUE(folder.file("plain").replaceWithText("a file where a folder should be"));
    MyAudioWriter refused(folder.file("plain/take.wav"), rate, 2);
    EXPECT_FALSE(refused.startRecord());
    EXPECT_FALSE(refused.isRecording());
    const auto told = refused.popTakeProblem();
    EXPECT_TRUE(told.contains(folder.file("plain/take.wav").getFullPathName())) << "told, naming it: " << told;
    std::vector<float> block(64, 0.5f);
    const float* channels[] = { block.data(), block.data() };
    // With no take running, these frames go nowhere.
    refused.push(channels, 64); // ignored, nothing to write to
    refused.stopRecord();
    // Neither the refused start nor the push left any frame counted.
    EXPECT_EQ(refused.getRecordedFrames(), 0);
}

TEST(MyAudioWriter, RenamedTakesCountUpInBrackets)
{
    TempFolder folder;
    const auto take = folder.file("take.wav");
    // A free name is returned unchanged.
    EXPECT_EQ(MyAudioWriter::firstFreeTakeName(take), take);
    take.create();
    EXPECT_EQ(MyAudioWriter::firstFreeTakeName(take).getFileName(), "take (2).wav");
    folder.file("take (2).wav").create();
    EXPECT_EQ(MyAudioWriter::firstFreeTakeName(take).getFileName(), "take (3).wav");
    // Starting from a bracketed name the count continues: take (2).wav gives take (3).wav, not a
    // second bracket.
    EXPECT_EQ(MyAudioWriter::firstFreeTakeName(folder.file("take (2).wav")).getFileName(), "take (3).wav");
}

TEST(MyAudioWriter, ChannelCountCannotChangeWhileRecording)
{
    TempFolder folder;
    MyAudioWriter writer(folder.file("take.wav"), rate, 2);
    ASSERT_TRUE(writer.startRecord());
    // Refused while a take runs, leaving the count at 2; after the stop the same call succeeds.
    EXPECT_FALSE(writer.setNumChannels(4));
    EXPECT_EQ(writer.getNumChannels(), 2);
    writer.stopRecord();
    EXPECT_TRUE(writer.setNumChannels(4));
    EXPECT_EQ(writer.getNumChannels(), 4);
}

TEST(MyAudioWriter, AnAppendTakeOntoAFileCutShortGoesOnAfterTheFramesItHoldsUnderATrueHeader)
{
    struct Case
    {
        int bitsIndex, channels;
        float tolerance;
    };
    for (const auto& c : { Case { 0, 2, 1.0f / 32768 }, Case { 2, 2, 0.0f }, Case { 1, 1, 1.0f / 8388608 } })
    {
        SCOPED_TRACE(c.bitsIndex);
        TempFolder folder;
        const auto take = folder.file("take.wav");
        MyAudioWriter writer(take, rate, c.channels);
        writer.setRecordBits(c.bitsIndex);
        writer.setRecordMode(MyAudioWriter::append);
        // Two seconds announced, 1.04 s on disk, as a writer that died leaves it (with a piece
        // of a frame after the last whole one).
        constexpr int announced = 88200, held = 45864, newFrames = 5000, newOffset = 777;
        // Bytes per frame: 4 for 16-bit stereo, 8 for float stereo, 3 for 24-bit mono.
        const int frameBytes = c.channels * writer.getBitsPerSample() / 8;
        ASSERT_TRUE(writeSoundFile(take, rate, c.channels, announced, writer.getBitsPerSample()));
        // Shortens the data to `held` whole frames, which by the comment above are followed by a
        // piece of one more.
        ASSERT_TRUE(cutSoundData(take, frameBytes, held, 1));

        recordTake(writer, newFrames, newOffset);
        EXPECT_EQ(writer.popTakeProblem(), "");
        for (const char* when : { "stopped", "closed" })
        {
            SCOPED_TRACE(when);
            if (juce::String(when) == "closed")
                writer.setRecordFile(folder.file("next.wav"));
            const auto contents = readSoundFile(take);
            ASSERT_TRUE(contents.ok);
            // 45864 + 5000 = 50864: the new take starts right after the last whole frame, the
            // trailing piece gone and the announced length ignored.
            EXPECT_EQ(contents.samples.getNumSamples(), held + newFrames) << "no silence between";
            EXPECT_TRUE(holdsTake(contents, 0, held, 0, c.tolerance));
            EXPECT_TRUE(holdsTake(contents, held, newFrames, newOffset, c.tolerance));
            // The header must state the length that is really there.
            EXPECT_TRUE(hasATrueHeader(take));
        }
    }
}

namespace
{
struct SharedFileCase
{
    const char* name;
    int firstMode, secondMode;
    bool fileOnDisk;     ///< an earlier take of 3000 frames is there before both
    bool firstStopsLast; ///< the first take stops after the second
    int earlierFrames;   ///< frames of the earlier take the record file keeps before the first take
};

class SharedRecordFile : public ::testing::TestWithParam<SharedFileCase>
{
};
} // namespace

// Two instances recording into one record file, as two writers of one process: the claims are
// the same between processes.
TEST_P(SharedRecordFile, ASecondTakeGoesBesideTheFileARunningTakeHoldsAndNoTakeIsLost)
{
    const auto& c = GetParam();
    TempFolder folder;
    const auto take = folder.file("take.wav");
    // Distinct offsets keep both takes and the earlier content apart in the files.
    constexpr int earlier = 3000, firstFrames = 4000, secondFrames = 6000, firstOffset = 111, secondOffset = 999;
    if (c.fileOnDisk)
    {
        ASSERT_TRUE(writeSoundFile(take, rate, 2, earlier, 32));
    }
    MyAudioWriter first(take, rate, 2), second(take, rate, 2);
    for (auto* writer : { &first, &second })
        writer->setRecordBits(2);
    first.setRecordMode(c.firstMode);
    second.setRecordMode(c.secondMode);

    ASSERT_TRUE(first.startRecord());
    pushRamp(first, firstFrames / 2, firstOffset);
    // The first take is running, with half its frames written, before the second starts.
    ASSERT_TRUE(runMessageLoopUntil([&] { return first.getRecordedFrames() == firstFrames / 2; }));
    // Whatever its mode, the second take is expected beside, in take (2).wav.
    ASSERT_TRUE(second.startRecord());
    EXPECT_EQ(first.getRecordFile(), take);
    EXPECT_EQ(second.getRecordFile(), folder.file("take (2).wav")) << "beside the file the first take holds";
    pushRamp(first, firstFrames / 2, firstOffset + firstFrames / 2);
    pushRamp(second, secondFrames, secondOffset);
    // The stop order varies to show that neither writer's stop disturbs the other's file.
    if (c.firstStopsLast)
    {
        EXPECT_TRUE(second.stopRecord());
        EXPECT_TRUE(first.stopRecord());
    }
    else
    {
        EXPECT_TRUE(first.stopRecord());
        EXPECT_TRUE(second.stopRecord());
    }
    EXPECT_EQ(first.popTakeProblem(), "");
    const auto told = second.popTakeProblem();
    // Only a second append take is told that it went beside; a second overwrite take reports
    // nothing.
    if (c.secondMode == MyAudioWriter::append)
    {
        EXPECT_TRUE(told.contains("another take is being recorded into it") && told.contains("take (2).wav")) << told;
    }
    else
    {
        EXPECT_EQ(told, "");
    }

    const auto firstTake = readSoundFile(take);
    // earlierFrames is 3000 only when the first take appends onto the file on disk;
    // overwriteWhileAnAppendTakeRuns, for example, expects 3000 + 4000 = 7000 frames.
    ASSERT_EQ(firstTake.samples.getNumSamples(), c.earlierFrames + firstFrames);
    EXPECT_TRUE(holdsTake(firstTake, 0, c.earlierFrames, 0));
    EXPECT_TRUE(holdsTake(firstTake, c.earlierFrames, firstFrames, firstOffset));
    const auto secondTake = readSoundFile(folder.file("take (2).wav"));
    ASSERT_EQ(secondTake.samples.getNumSamples(), secondFrames);
    EXPECT_TRUE(holdsTake(secondTake, 0, secondFrames, secondOffset));
    EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFiles), 2) << "no copy left behind";

    // Once both stopped, the file is nobody's: a take of the second writer goes on in it again.
    second.setRecordFile(take);
    second.setRecordMode(MyAudioWriter::append);
    ASSERT_TRUE(second.startRecord());
    EXPECT_EQ(second.getRecordFile(), take);
    second.stopRecord();
}

INSTANTIATE_TEST_SUITE_P(
    RecordModes, SharedRecordFile,
    ::testing::Values(
        // name, first mode, second mode, file on disk, first stops last, earlier frames kept
        SharedFileCase { "appendOntoATakeFirstStopsLast", 1, 1, true, true, 3000 },
        SharedFileCase { "appendOntoATakeSecondStopsLast", 1, 1, true, false, 3000 },
        SharedFileCase { "appendIntoANewFile", 1, 1, false, true, 0 },
        SharedFileCase { "overwrite", 0, 0, true, true, 0 },
        SharedFileCase { "overwriteWhileAnAppendTakeRuns", 1, 0, true, false, 3000 },
        SharedFileCase { "appendWhileAnOverwriteTakeRuns", 0, 1, true, true, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MyAudioWriter, AnAppendWriterKeptOpenLeavesTheFileToATakeOfAnotherWriterAndGoesBeside)
{
    TempFolder folder;
    const auto take = folder.file("take.wav");
    // Two append writers on one record file.
    MyAudioWriter kept(take, rate, 2), other(take, rate, 2);
    for (auto* writer : { &kept, &other })
    {
        writer->setRecordBits(2);
        writer->setRecordMode(MyAudioWriter::append);
    }
    recordTake(kept, 3000, 0); // its writer stays open on the file
    ASSERT_TRUE(other.startRecord());
    pushRamp(other, 2000, 500);
    // The kept writer's next take goes to take (2).wav, because the other writer's take now holds
    // take.wav; the file it kept open did not block the other.
    recordTake(kept, 1000, 7000); // while the other take runs
    EXPECT_EQ(kept.getRecordFile(), folder.file("take (2).wav"));
    EXPECT_TRUE(other.stopRecord());
    kept.setRecordFile(folder.file("elsewhere.wav")); // closes what it kept open

    const auto appended = readSoundFile(take);
    // 3000 from the kept writer's first take plus 2000 from the other: 5000.
    ASSERT_EQ(appended.samples.getNumSamples(), 5000);
    EXPECT_TRUE(holdsTake(appended, 0, 3000, 0));
    EXPECT_TRUE(holdsTake(appended, 3000, 2000, 500));
    const auto beside = readSoundFile(folder.file("take (2).wav"));
    ASSERT_EQ(beside.samples.getNumSamples(), 1000);
    EXPECT_TRUE(holdsTake(beside, 0, 1000, 7000));
}

TEST(MyAudioWriter, ATakeWhoseWriteFailsEndsAtOnceToldNamingItsFileWhichReadsBackUnderATrueHeader)
{
    struct Case
    {
        const char* name;
        int mode;
        const char* written; ///< the file the take writes into
    };
    for (const auto& c : { Case { "overwrite", MyAudioWriter::overwrite, "take.wav" },
                           Case { "append", MyAudioWriter::append, "take.wav" } })
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // A small mounted file system to fill up; the test is skipped where it cannot be mounted.
        SmallFileSystem disk(folder.file("disk"), 512);
        if (! disk.mounted())
            GTEST_SKIP() << disk.problem();
        const auto take = disk.get().getChildFile("take.wav");
        constexpr int earlier = 20000; // 80 KB at 16-bit stereo
        ASSERT_TRUE(writeSoundFile(take, rate, 2, earlier, 16));
        juce::MemoryBlock before;
        take.loadFileAsData(before);

        MyAudioWriter writer(take, rate, 2);
        writer.setRecordBits(0);
        writer.setRecordMode(c.mode);
        ASSERT_TRUE(writer.startRecord());
        // A second at a time, each written out by the timer, until the disk is full.
        int pushed = 0;
        // Half-second pushes of 22050 frames, each waited for up to 2000 ms, until the take ends
        // by itself or 20 seconds have gone in.
        while (writer.isRecording() && pushed < 20 * (int) rate)
        {
            // Each push continues the ramp at `pushed`, so the whole take is one ramp from 0.
            pushRamp(writer, (int) rate / 2, pushed);
            pushed += (int) rate / 2;
            runMessageLoopUntil([&] { return ! writer.isRecording() || writer.getRecordedFrames() == pushed; }, 2000);
        }
        ASSERT_FALSE(writer.isRecording()) << "the take ended by itself";
        const auto written = disk.get().getChildFile(c.written);
        const auto problem = writer.popTakeProblem();
        EXPECT_TRUE(problem.contains(written.getFullPathName())) << problem;
        EXPECT_TRUE(problem.contains("is the disk full")) << problem;
        if (c.mode == MyAudioWriter::append)
        {
            EXPECT_TRUE(problem.contains("The file holds its earlier content and the take up to")) << problem;
        }
        EXPECT_TRUE(writer.stopRecord()) << "a stop afterwards has nothing more to say";
        EXPECT_EQ(writer.popTakeProblem(), "") << "told once";

        const auto readable = folder.file("readable.wav"); // the readers go by the extension
        ASSERT_TRUE(written.copyFileTo(readable));
        EXPECT_TRUE(hasATrueHeader(readable));
        const auto contents = readSoundFile(readable);
        const int previous = c.mode == MyAudioWriter::append ? earlier : 0;
        // More than one second of the take must have reached the disk beyond any kept earlier
        // frames.
        ASSERT_GT(contents.samples.getNumSamples(), previous + (int) rate) << "what reached the disk";
        // Header plus whole frames of 4 bytes (16-bit stereo): the size leaves no room for a torn
        // frame after the last whole one.
        EXPECT_EQ(written.getSize(), (juce::int64) WavFloatHeader::size + contents.samples.getNumSamples() * 4)
            << "no piece of a write after the last whole frame";
        EXPECT_TRUE(holdsTake(contents, 0, previous, 0, 1.0f / 32768));
        // The take's frames read back as one ramp from 0 after the earlier ones, within one 16-bit
        // step.
        EXPECT_TRUE(holdsTake(contents, previous, contents.samples.getNumSamples() - previous, 0, 1.0f / 32768));
        if (c.mode == MyAudioWriter::append)
        {
            juce::MemoryBlock after;
            take.loadFileAsData(after);
            ASSERT_GT(after.getSize(), before.getSize());
            // Bytes after the header are compared with their earlier state, so the append must
            // leave every earlier data byte as it was.
            EXPECT_EQ(std::memcmp(static_cast<const char*>(after.getData()) + WavFloatHeader::size,
                                  static_cast<const char*>(before.getData()) + WavFloatHeader::size,
                                  before.getSize() - WavFloatHeader::size),
                      0)
                << "the earlier content, as it was";
        }
    }
}
