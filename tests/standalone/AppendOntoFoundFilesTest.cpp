// Append takes onto record files found on disk that are not quite what a take of this writer
// leaves: a header that counts fewer frames than the file holds, chunks and tags besides the
// sound data, full-scale integer samples, links; and what a take says when it cannot start.
#include "MessageLoop.h"
#include "MyAudioWriter.h"
#include "SmallFileSystem.h"
#include "SoundFileLength.h"
#include "SoundFiles.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarqtest;

namespace
{
constexpr double rate = 44100.0;

/** Full scale, so that half of the positive samples lie above half of it. */
float fullScaleSine(int c, juce::int64 i)
{
    return 0.99997f * (float) std::sin(0.0627 * (double) i + c);
}

juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

/** The bytes of frames [0, frames) of `file`'s sound data, as stored. */
juce::MemoryBlock dataBytes(const juce::File& file, int frameBytes, juce::int64 frames)
{
    const auto data = SoundFileLength::waveData(file, frameBytes);
    const auto all = bytesOf(file);
    if (! data || data->start + frames * frameBytes > (juce::int64) all.getSize())
        return {};
    return { static_cast<const char*>(all.getData()) + data->start, (size_t) (frames * frameBytes) };
}

/** `actual` holds `expected`'s bytes; else where they part. */
::testing::AssertionResult sameBytes(const juce::MemoryBlock& actual, const juce::MemoryBlock& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto n = juce::jmin(actual.getSize(), expected.getSize());
    size_t differ = 0, first = n;
    for (size_t i = 0; i < n; ++i)
        if (actual[i] != expected[i])
        {
            first = juce::jmin(first, i);
            ++differ;
        }
    return ::testing::AssertionFailure() << actual.getSize() << " bytes for " << expected.getSize() << ", " << differ
                                         << " of them differ, the first at " << first;
}

/** A LIST/INFO chunk with a title, as an editor writes it. */
juce::MemoryBlock titleChunk()
{
    juce::MemoryOutputStream out;
    out.write("LIST", 4);
    out.writeInt(4 + 8 + 6);
    out.write("INFOINAM", 8);
    out.writeInt(6);
    out.write("Title\0", 6);
    return out.getMemoryBlock();
}

/** The title chunk cut short, as a copy that stopped in it leaves it. */
juce::MemoryBlock titleChunkCutShort()
{
    const auto whole = titleChunk();
    return { whole.getData(), whole.getSize() - 5 };
}

/** The title chunk and zero padding after it, as some editors leave a file's end. */
juce::MemoryBlock titleChunkAndPadding()
{
    auto bytes = titleChunk();
    bytes.append(juce::MemoryBlock(200, true).getData(), 200);
    return bytes;
}

/** A 128-byte ID3v1 tag block, as taggers append it to any file. */
juce::MemoryBlock tagBlock()
{
    juce::MemoryBlock block(128, true);
    const char start[] = "TAGA title\xff\x01 an artist";
    block.copyFrom(start, 0, sizeof(start) - 1);
    block[127] = (char) 0xff; // genre
    return block;
}

/** How the data chunk of a file made by remakeWave announces its size. */
enum class Announced
{
    whole,
    none,        ///< 0: its writer died before the first header update
    aQuarter,    ///< a quarter of what follows
    placeholder, ///< 0xFFFFFFFF, as some writers leave it until they finish
    pipeWriter,  ///< 0x7FFFF000, as a writer into a pipe leaves it
    tooMany,     ///< twice what follows, and some
};

/** Rewrites the WAV file `file` of `frames` frames with its data chunk announcing as `announced`
    says and `before`/`after` the data chunk put around it. */
bool remakeWave(const juce::File& file, int frameBytes, juce::int64 frames, Announced announced,
                const juce::MemoryBlock& before, const juce::MemoryBlock& after)
{
    const auto data = SoundFileLength::waveData(file, frameBytes);
    const auto all = bytesOf(file);
    if (! data)
        return false;
    const auto* bytes = static_cast<const char*>(all.getData());
    const auto dataSize = frames * frameBytes;
    const juce::uint32 declared = announced == Announced::whole        ? (juce::uint32) dataSize
                                  : announced == Announced::none       ? 0u
                                  : announced == Announced::aQuarter   ? (juce::uint32) (frames / 4 * frameBytes)
                                  : announced == Announced::pipeWriter ? 0x7ffff000u
                                  : announced == Announced::tooMany    ? (juce::uint32) (2 * dataSize + 1000)
                                                                       : 0xffffffffu;
    juce::MemoryOutputStream out;
    out.write(bytes, (size_t) data->start - 8); // up to the data chunk
    out << before;
    out.write("data", 4);
    out.writeInt((int) declared);
    out.write(bytes + data->start, (size_t) dataSize);
    if ((dataSize & 1) != 0)
        out.writeByte(0);
    out << after;
    auto made = out.getMemoryBlock();
    const auto riffSize = (juce::uint32) (made.getSize() - 8);
    made.copyFrom(&riffSize, 4, 4);
    return file.replaceWithData(made.getData(), made.getSize());
}

struct Format
{
    int bitsIndex, channels;
    float tolerance; ///< of a take's float frames after the trip through the format
};

constexpr Format formats[] = { { 0, 2, 1.0f / 32768 }, { 1, 1, 1.0f / 8388608 }, { 2, 2, 0.0f } };

enum class After
{
    nothing,
    title,           ///< a whole chunk
    titleCutShort,   ///< a chunk cut short
    titleAndPadding, ///< a whole chunk and zero padding
    tag,             ///< a 128-byte "TAG" block
    secondData       ///< another data chunk, of other frames
};

juce::MemoryBlock bytesAfter(After after)
{
    switch (after)
    {
        case After::title:
            return titleChunk();
        case After::titleCutShort:
            return titleChunkCutShort();
        case After::titleAndPadding:
            return titleChunkAndPadding();
        case After::tag:
            return tagBlock();
        case After::secondData:
        {
            juce::MemoryOutputStream out;
            out.write("data", 4);
            out.writeInt(4000);
            for (int i = 0; i < 1000; ++i)
                out.writeInt(0x12345678 + i);
            return out.getMemoryBlock();
        }
        case After::nothing:
            break;
    }
    return {};
}

struct FoundFileCase
{
    const char* name;
    Announced announced;
    bool titleBefore; ///< a title chunk before the sound data
    After after;      ///< what follows the sound data
    bool goesBeside;  ///< the take goes beside the file, which stays as it is
};

class FoundFiles : public ::testing::TestWithParam<FoundFileCase>
{
};
} // namespace

TEST_P(FoundFiles, TheRecorderAndThePlayerReadOneSoundAndAnAppendTakeGoesOnAfterItBitForBitOrBesideIt)
{
    const auto& c = GetParam();
    constexpr int earlier = 40000, takeFrames = 3000, offset = 55;
    for (const auto& f : formats)
    {
        SCOPED_TRACE(f.bitsIndex);
        TempFolder folder;
        const auto record = folder.file("take.wav");
        MyAudioWriter writer(record, rate, f.channels);
        writer.setRecordBits(f.bitsIndex);
        writer.setRecordMode(MyAudioWriter::append);
        const int frameBytes = f.channels * writer.getBitsPerSample() / 8;
        ASSERT_TRUE(writeSoundFile(record, rate, f.channels, earlier, writer.getBitsPerSample(), fullScaleSine));
        ASSERT_TRUE(remakeWave(record, frameBytes, earlier, c.announced, c.titleBefore ? titleChunk() : juce::MemoryBlock(),
                               bytesAfter(c.after)));
        const auto found = bytesOf(record);
        const auto earlierData = dataBytes(record, frameBytes, earlier);
        ASSERT_EQ((int) earlierData.getSize(), earlier * frameBytes);
        const auto start = SoundFileLength::waveData(record, frameBytes)->start;

        // The player plays the earlier frames, and nothing after them: no bytes of a chunk or a
        // tag as noise.
        {
            juce::AudioFormatManager players;
            players.registerBasicFormats();
            const auto reader = SoundFileLength::createReader(players, record);
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->lengthInSamples, earlier);
            juce::AudioBuffer<float> last(f.channels, 1);
            reader->read(&last, 0, 1, earlier - 1, true, true);
            for (int ch = 0; ch < f.channels; ++ch)
                EXPECT_NEAR(last.getSample(ch, 0), fullScaleSine(ch, earlier - 1), f.tolerance + 1.0e-7f);
        }

        for (int take = 0; take < 2; ++take) // the second one goes on after the first
        {
            ASSERT_TRUE(writer.startRecord());
            pushRamp(writer, takeFrames, offset + take * takeFrames);
            EXPECT_TRUE(writer.stopRecord());
        }
        const auto problem = writer.popTakeProblem();
        EXPECT_TRUE(folder.get().findChildFiles(juce::File::findFiles, false, "*.part").isEmpty()) << "no copy";

        const auto takes = readSoundFile(c.goesBeside ? folder.file("take (2).wav") : record);
        const int before = c.goesBeside ? 0 : earlier;
        ASSERT_TRUE(takes.ok);
        EXPECT_EQ(takes.samples.getNumSamples(), before + 2 * takeFrames);
        EXPECT_TRUE(holdsTake(takes, before, 2 * takeFrames, offset, f.tolerance));
        if (c.goesBeside)
        {
            EXPECT_TRUE(sameBytes(bytesOf(record), found)) << "the file stays as it is";
            EXPECT_TRUE(problem.contains("other data follows its sound") && problem.contains(record.getFullPathName()))
                << problem;
            continue;
        }
        EXPECT_EQ(problem, "");
        EXPECT_TRUE(hasATrueHeader(record));
        EXPECT_TRUE(sameBytes(dataBytes(record, frameBytes, earlier), earlierData)) << "the earlier frames, bit for bit";
        const auto now = bytesOf(record);
        const auto chunksBefore = (size_t) start - 8 - 12;
        EXPECT_TRUE(sameBytes({ static_cast<const char*>(now.getData()) + 12, chunksBefore },
                              { static_cast<const char*>(found.getData()) + 12, chunksBefore }))
            << "the chunks before the sound data, as they were";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AppendModes, FoundFiles,
    ::testing::Values(
        // name, data size announced, title before, what follows the sound, goes beside
        FoundFileCase { "announcedWhole", Announced::whole, false, After::nothing, false },
        FoundFileCase { "announcedNone", Announced::none, false, After::nothing, false },
        FoundFileCase { "announcedAQuarter", Announced::aQuarter, false, After::nothing, false },
        FoundFileCase { "announcedAsPlaceholder", Announced::placeholder, false, After::nothing, false },
        FoundFileCase { "titleBeforeTheData", Announced::whole, true, After::nothing, false },
        FoundFileCase { "titleAfterTheData", Announced::whole, false, After::title, true },
        FoundFileCase { "chunkCutShortAfterTheData", Announced::whole, false, After::titleCutShort, true },
        FoundFileCase { "chunkAndZeroPaddingAfterTheData", Announced::whole, false, After::titleAndPadding, true },
        FoundFileCase { "tagBlockAfterTheData", Announced::whole, false, After::tag, true },
        FoundFileCase { "announcedNoneThenFramesThenATitle", Announced::none, false, After::title, true },
        FoundFileCase { "announcedAQuarterThenFramesThenATag", Announced::aQuarter, false, After::tag, true },
        FoundFileCase { "aSecondDataChunk", Announced::whole, false, After::secondData, true },
        FoundFileCase { "placeholderThenATag", Announced::placeholder, false, After::tag, true },
        FoundFileCase { "placeholderThenATitle", Announced::placeholder, false, After::title, true },
        FoundFileCase { "pipeWritersPlaceholderThenATag", Announced::pipeWriter, false, After::tag, true },
        FoundFileCase { "pipeWritersPlaceholderThenATitle", Announced::pipeWriter, false, After::title, true },
        FoundFileCase { "tooManyThenATag", Announced::tooMany, false, After::tag, true },
        FoundFileCase { "tooManyThenATitle", Announced::tooMany, false, After::title, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FoundFiles, AHeaderThatUnderCountsIsReadWholeAndChunksTagsAndTheirPaddingAreNeverSound)
{
    TempFolder folder;
    const auto file = folder.file("found.wav");
    constexpr int frames = 5000, frameBytes = 4;
    struct Case
    {
        const char* name;
        Announced announced;
        After after;
        juce::int64 present;
        bool chunksAfter;
    };
    for (const auto& c : { Case { "whole", Announced::whole, After::nothing, frames, false },
                           Case { "none", Announced::none, After::nothing, frames, false },
                           Case { "a quarter", Announced::aQuarter, After::nothing, frames, false },
                           Case { "whole, then a title", Announced::whole, After::title, frames, true },
                           Case { "whole, then a title cut short", Announced::whole, After::titleCutShort, frames, true },
                           Case { "whole, then a title and padding", Announced::whole, After::titleAndPadding, frames, true },
                           Case { "whole, then a tag block", Announced::whole, After::tag, frames, true },
                           Case { "none, then a title", Announced::none, After::title, frames, true },
                           Case { "a quarter, then a title and padding", Announced::aQuarter, After::titleAndPadding, frames, true },
                           Case { "none, then a tag block", Announced::none, After::tag, frames, true } })
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeSoundFile(file, rate, 2, frames, 16));
        ASSERT_TRUE(remakeWave(file, frameBytes, frames, c.announced, {}, bytesAfter(c.after)));
        const auto data = SoundFileLength::waveData(file, frameBytes);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->frames, c.present);
        EXPECT_EQ(data->chunksAfterSound, c.chunksAfter);

        // The player reads what the recorder continues after.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const auto reader = SoundFileLength::createReader(formats, file);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->lengthInSamples, c.present);
        juce::AudioBuffer<float> last(2, 1);
        reader->read(&last, 0, 1, c.present - 1, true, true);
        EXPECT_EQ(last.getSample(1, 0), rampSample(1, c.present - 1));
    }
}

TEST(MyAudioWriter, ANameThatHoldsALinkIsNeverTakenForFreeAndALinkToAFileStandsForIt)
{
    struct Case
    {
        const char* name;
        int mode;
        bool linkToFile;    ///< the record name is a link to a file elsewhere, else one that leads nowhere
        bool secondIsLink;  ///< "take (2).wav" is a link that leads nowhere
        const char* lands;  ///< where the take is ("song" for the file the link leads to)
        int earlierKept;    ///< frames of the file the link leads to that stay before the take
    };
    constexpr int earlier = 2000, takeFrames = 1500, offset = 9;
    for (const auto& c : { Case { "nowhere, overwrite", MyAudioWriter::overwrite, false, false, "take (2).wav", 0 },
                           Case { "nowhere, append", MyAudioWriter::append, false, false, "take (2).wav", 0 },
                           Case { "nowhere, rename", MyAudioWriter::rename, false, false, "take (2).wav", 0 },
                           Case { "next name leads nowhere, rename", MyAudioWriter::rename, true, true, "take (3).wav", 0 },
                           Case { "to a file, append", MyAudioWriter::append, true, false, "song", earlier },
                           Case { "to a file, overwrite", MyAudioWriter::overwrite, true, false, "song", 0 },
                           Case { "to a file, rename", MyAudioWriter::rename, true, false, "take (2).wav", 0 } })
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto record = folder.file("music/take.wav");
        const auto song = folder.file("project/song.wav");
        ASSERT_TRUE(record.getParentDirectory().createDirectory());
        ASSERT_TRUE(song.getParentDirectory().createDirectory());
        const auto leadsTo = c.linkToFile ? song : folder.file("unmounted/song.wav");
        if (c.linkToFile)
        {
            ASSERT_TRUE(writeSoundFile(song, rate, 2, earlier, 16));
        }
        ASSERT_EQ(symlink(leadsTo.getFullPathName().toRawUTF8(), record.getFullPathName().toRawUTF8()), 0);
        if (c.secondIsLink)
        {
            ASSERT_EQ(symlink("/nowhere/at/all.wav", folder.file("music/take (2).wav").getFullPathName().toRawUTF8()), 0);
        }
        const auto songBefore = bytesOf(song);

        MyAudioWriter writer(record, rate, 2);
        writer.setRecordMode(c.mode);
        const bool started = writer.startRecord();
        EXPECT_TRUE(started) << writer.popTakeProblem();
        if (! started)
            continue;
        pushRamp(writer, takeFrames, offset);
        EXPECT_TRUE(writer.stopRecord());
        EXPECT_EQ(writer.popTakeProblem(), "");
        writer.setRecordFile(folder.file("elsewhere.wav"));

        EXPECT_TRUE(record.isSymbolicLink()) << "the link stays";
        EXPECT_EQ(record.getLinkedTarget(), leadsTo) << "and leads where it led";
        const auto lands = juce::String(c.lands) == "song" ? song : folder.file("music").getChildFile(c.lands);
        const auto take = readSoundFile(lands);
        EXPECT_EQ(take.samples.getNumSamples(), c.earlierKept + takeFrames);
        EXPECT_TRUE(holdsTake(take, 0, c.earlierKept, 0, 0.0f));
        EXPECT_TRUE(holdsTake(take, c.earlierKept, takeFrames, offset, 1.0f / 32768));
        if (lands != song && c.linkToFile)
        {
            EXPECT_TRUE(sameBytes(bytesOf(song), songBefore)) << "the file the link leads to stays as it is";
        }
        for (const auto& folderOf : { record, song })
            EXPECT_TRUE(folderOf.getParentDirectory().findChildFiles(juce::File::findFiles, false, "*.part").isEmpty());
    }
}

TEST(MyAudioWriter, ANamedPipeAtTheRecordNameIsLeftAsItIsAndTheTakeGoesBesideInEveryMode)
{
    for (const int mode : { MyAudioWriter::overwrite, MyAudioWriter::append, MyAudioWriter::rename })
    {
        SCOPED_TRACE(mode);
        TempFolder folder;
        const auto record = folder.file("take.wav");
        ASSERT_EQ(mkfifo(record.getFullPathName().toRawUTF8(), 0644), 0);
        MyAudioWriter writer(record, rate, 2);
        writer.setRecordMode(mode);
        ASSERT_TRUE(writer.startRecord()) << writer.popTakeProblem(); // opening the pipe would wait for a writer
        pushRamp(writer, 1000, 0);
        EXPECT_TRUE(writer.stopRecord());
        EXPECT_EQ(writer.getRecordFile(), folder.file("take (2).wav"));
        EXPECT_EQ(readSoundFile(folder.file("take (2).wav")).samples.getNumSamples(), 1000);
        struct stat st {};
        EXPECT_TRUE(lstat(record.getFullPathName().toRawUTF8(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe stays";
    }
}

TEST(MyAudioWriter, ATakeThatCannotStartSaysWhy)
{
    TempFolder folder;
    {
        SCOPED_TRACE("the record folder's name is a file's");
        ASSERT_TRUE(folder.file("music").create());
        MyAudioWriter writer(folder.file("music/take.wav"), rate, 2);
        EXPECT_FALSE(writer.startRecord());
        const auto problem = writer.popTakeProblem();
        EXPECT_TRUE(problem.contains(folder.file("music/take.wav").getFullPathName())) << problem;
        EXPECT_TRUE(problem.contains("folder could not be made")) << problem;
        EXPECT_FALSE(problem.contains("disk full")) << problem;
    }
}

TEST(MyAudioWriter, AFullDiskIsToldWithTheTimeOfTheTakeThatItsFileHolds)
{
    TempFolder folder;
    SmallFileSystem disk(folder.file("disk"), 512);
    if (! disk.mounted())
        GTEST_SKIP() << disk.problem();
    // Room for 45 pages: 46054 frames of 16-bit stereo after the header. The last piece of the
    // take is written in parts of 2048 frames; those that fit reach the file and its header
    // before one fails, and take it past one second, while the pieces written whole do not.
    ASSERT_TRUE(disk.fillLeaving(45 * 4096));
    const auto record = disk.get().getChildFile("take.wav");
    MyAudioWriter writer(record, rate, 2);
    ASSERT_TRUE(writer.startRecord());
    constexpr int whole = 40100, last = MyAudioWriter::stagingFrames;
    pushRamp(writer, whole, 0);
    ASSERT_TRUE(runMessageLoopUntil([&] { return writer.getRecordedFrames() == whole; }));
    pushRamp(writer, last, whole);
    ASSERT_TRUE(runMessageLoopUntil([&] { return ! writer.isRecording(); })) << "the take ended by itself";

    const auto problem = writer.popTakeProblem();
    const auto held = SoundFileLength::waveData(record, 4);
    ASSERT_TRUE(held.has_value());
    ASSERT_GE(held->announcedFrames, (juce::int64) rate) << "the file holds more than a second";
    EXPECT_TRUE(problem.contains("the take up to 0:01.")) << problem;
}

TEST(MyAudioWriter, AnAppendTakeNeedsNoRoomOnTheDiskForACopyOfTheFile)
{
    TempFolder folder;
    SmallFileSystem disk(folder.file("disk"), 512);
    if (! disk.mounted())
        GTEST_SKIP() << disk.problem();
    const auto record = disk.get().getChildFile("take.wav");
    constexpr int earlier = 75000, takeFrames = 44100; // 300 KB of 512, then 176 KB
    ASSERT_TRUE(writeSoundFile(record, rate, 2, earlier, 16));
    const auto earlierData = dataBytes(record, 4, earlier);
    MyAudioWriter writer(record, rate, 2);
    writer.setRecordMode(MyAudioWriter::append);
    ASSERT_TRUE(writer.startRecord()) << writer.popTakeProblem();
    pushRamp(writer, takeFrames, 0);
    EXPECT_TRUE(writer.stopRecord());
    EXPECT_EQ(writer.popTakeProblem(), "");

    const auto contents = readSoundFile(record);
    EXPECT_EQ(contents.samples.getNumSamples(), earlier + takeFrames);
    EXPECT_TRUE(holdsTake(contents, earlier, takeFrames, 0, 1.0f / 32768));
    EXPECT_TRUE(sameBytes(dataBytes(record, 4, earlier), earlierData));
    EXPECT_EQ(disk.get().getNumberOfChildFiles(juce::File::findFiles), 1) << "no copy";
}

TEST(MyAudioWriter, AppendTakesStartedOneRightAfterTheOtherOntoALargeFileAllReachItInOrder)
{
    TempFolder folder;
    const auto record = folder.file("take.wav");
    constexpr juce::int64 earlier = (juce::int64) 1 << 26; // a quarter of a gigabyte of 16-bit stereo
    constexpr int rampFrames = 4410, takes = 6, takeFrames = 22050;
    ASSERT_TRUE(writeLargeSoundFile(record, rate, 2, earlier, rampFrames));
    MyAudioWriter writer(record, rate, 2);
    writer.setRecordMode(MyAudioWriter::append);
    for (int take = 0; take < takes; ++take)
    {
        SCOPED_TRACE(take);
        ASSERT_TRUE(writer.startRecord()) << writer.popTakeProblem();
        pushRamp(writer, takeFrames, take * takeFrames);
        EXPECT_TRUE(writer.stopRecord()); // and the next starts at once
        EXPECT_EQ(writer.getRecordedFrames(), takeFrames);
    }
    EXPECT_EQ(writer.popTakeProblem(), "");

    ASSERT_EQ(lengthOf(record), earlier + takes * takeFrames);
    const auto around = framesOf(record, earlier - rampFrames, rampFrames + takes * takeFrames);
    EXPECT_TRUE(holdsTake(around, 0, rampFrames, 0, 0.0f)) << "the earlier content's end";
    EXPECT_TRUE(holdsTake(around, rampFrames, takes * takeFrames, 0, 1.0f / 32768)) << "every take, in order";
    EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFiles), 1) << "nothing beside";
}

TEST(MyAudioWriter, AFeederAtTheDevicesPaceLosesNoFrameOfAnAppendTakeOntoALargeFileWhileTheMessageThreadIsHeld)
{
    TempFolder folder;
    const auto record = folder.file("take.wav");
    // Half a gigabyte of 16-bit stereo, the last second of it a ramp.
    constexpr juce::int64 earlier = (juce::int64) 1 << 27;
    constexpr int rampFrames = 44100, block = 441;
    ASSERT_TRUE(writeLargeSoundFile(record, rate, 2, earlier, rampFrames));
    MyAudioWriter writer(record, rate, 2);
    writer.setRecordMode(MyAudioWriter::append);
    ASSERT_TRUE(writer.startRecord()) << writer.popTakeProblem();

    // A device's thread: a block every 10 ms by the clock, whether or not anything is written.
    constexpr int blocks = 300; // three seconds, more than twice what the FIFO holds
    std::atomic<bool> fed { false };
    std::thread device([&] {
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < blocks; ++i)
        {
            pushRamp(writer, block, i * block, block);
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
        }
        fed = true;
    });
    // The message thread is held for two seconds: no event, no timer runs on it meanwhile.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_GT(writer.getRecordedFrames(), 0) << "written while the message thread was held";
    device.join();
    writer.stopAccepting();
    EXPECT_TRUE(writer.stopRecord());
    EXPECT_EQ(writer.getDroppedFrames(), 0);
    EXPECT_EQ(writer.popTakeProblem(), "");

    ASSERT_EQ(lengthOf(record), earlier + blocks * block);
    const auto around = framesOf(record, earlier - rampFrames, rampFrames + blocks * block);
    EXPECT_TRUE(holdsTake(around, 0, rampFrames, 0, 0.0f)) << "the earlier content's end";
    EXPECT_TRUE(holdsTake(around, rampFrames, blocks * block, 0, 1.0f / 32768)) << "every frame of the take, in order";
}

TEST(MyAudioWriter, AnAppendTakeOntoATwoGigabyteFileHoldsEveryFramePushedFromTheClickOn)
{
    TempFolder folder;
    const auto record = folder.file("take.wav");
    // A float header that counts no frame, then 2 GB of zeros (sparse): silence that is sound,
    // as a writer that died before its first header update leaves it.
    constexpr juce::int64 earlier = (juce::int64) 1 << 28;
    constexpr int frameBytes = 8;
    ASSERT_TRUE(writeSoundFile(record, rate, 2, 0, 32));
    const auto header = SoundFileLength::waveData(record, frameBytes);
    ASSERT_TRUE(header.has_value());
    ASSERT_EQ(::truncate(record.getFullPathName().toRawUTF8(), (off_t) (header->start + earlier * frameBytes)), 0);

    // Every frame its own value, exact in float, none of them zero.
    const SampleAt distinct = [](int c, juce::int64 i) { return (float) (2 * i + c + 1) / 16777216.0f; };
    MyAudioWriter writer(record, rate, 2);
    writer.setRecordBits(2);
    writer.setRecordMode(MyAudioWriter::append);
    constexpr int block = 441, blocks = 300; // three seconds, a block every 10 ms
    DeviceFeeder device(writer, blocks, block, std::chrono::milliseconds(10), distinct);
    ASSERT_TRUE(waitUntil([&] { return device.pushedBlocks.load() >= 5; }));
    // The click: the blocks pushed before it are no part of the take. However fast the file
    // opens, it opens only once the device has pushed 20 blocks more, as a slow disk holds it.
    const int beforeClick = device.pushedBlocks.load();
    const WhileOpening held([&] { waitUntil([&] { return device.pushedBlocks.load() >= beforeClick + 20; }); });
    ASSERT_TRUE(writer.startRecord()) << writer.popTakeProblem();
    device.join();
    writer.stopAccepting();
    EXPECT_TRUE(writer.stopRecord());
    EXPECT_EQ(writer.getDroppedFrames(), 0);
    EXPECT_EQ(writer.popTakeProblem(), "");

    // The block in flight at the click may fall before the take; every one after it is in it.
    const auto take = lengthOf(record) - earlier;
    ASSERT_GE(take, (juce::int64) (blocks - beforeClick - 1) * block);
    ASSERT_LE(take, (juce::int64) (blocks - beforeClick) * block);
    const auto first = (juce::int64) blocks * block - take;
    const auto around = framesOf(record, earlier - 1, 1 + (int) take);
    ASSERT_TRUE(around.ok);
    ASSERT_EQ(around.samples.getNumSamples(), 1 + take);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ(around.samples.getSample(c, 0), 0.0f) << "the earlier content's end";
        for (int k = 0; k < (int) take; ++k)
            ASSERT_EQ(around.samples.getSample(c, 1 + k), distinct(c, first + k)) << "channel " << c << " frame " << k;
    }
}
