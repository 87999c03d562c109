// Append takes write into the record file itself: what the file keeps (its inode, mode, owner,
// hard links), where a take goes when the file cannot be written (a read-only disk behind a
// link), and files that grow past what a RIFF header counts.
#include "MyAudioWriter.h"
#include "SmallFileSystem.h"
#include "SoundFileLength.h"
#include "SoundFiles.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace appendInPlaceTest
{
using namespace zarqtest;

namespace
{
constexpr double rate = 44100.0;

struct stat statOf(const juce::File& file)
{
    struct stat st {};
    ::stat(file.getFullPathName().toRawUTF8(), &st);
    return st;
}

juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

bool recordTake(MyAudioWriter& writer, int frames, int offset)
{
    if (! writer.startRecord())
        return false;
    pushRamp(writer, frames, offset);
    return writer.stopRecord();
}
} // namespace

TEST(AppendInPlace, TheFileKeepsItsInodeModeOwnerAndHardLinksAndEveryNameOfItHoldsTheTake)
{
    TempFolder folder;
    const auto record = folder.file("take.wav"), otherName = folder.file("other name.wav");
    constexpr int earlier = 3000, takeFrames = 2000;
    ASSERT_TRUE(writeSoundFile(record, rate, 2, earlier, 16));
    ASSERT_EQ(::chmod(record.getFullPathName().toRawUTF8(), 0600), 0);
    const bool owned = ::chown(record.getFullPathName().toRawUTF8(), 4321, 4322) == 0; // as root only
    ASSERT_EQ(::link(record.getFullPathName().toRawUTF8(), otherName.getFullPathName().toRawUTF8()), 0);
    const auto before = statOf(record);

    MyAudioWriter writer(record, rate, 2);
    writer.setRecordMode(MyAudioWriter::append);
    ASSERT_TRUE(recordTake(writer, takeFrames, 70));
    EXPECT_EQ(writer.popTakeProblem(), "");

    const auto after = statOf(record);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file";
    EXPECT_EQ(after.st_mode & 07777, 0600u) << "a private take stays private";
    if (owned)
    {
        EXPECT_EQ(after.st_uid, 4321u);
        EXPECT_EQ(after.st_gid, 4322u);
    }
    EXPECT_EQ(after.st_nlink, 2u);
    for (const auto& name : { record, otherName })
    {
        const auto contents = readSoundFile(name);
        EXPECT_EQ(contents.samples.getNumSamples(), earlier + takeFrames) << name.getFileName();
        EXPECT_TRUE(holdsTake(contents, 0, earlier, 0));
        EXPECT_TRUE(holdsTake(contents, earlier, takeFrames, 70, 1.0f / 32768));
    }
    EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFiles), 2) << "nothing beside";
}

TEST(AppendInPlace, ATakeThroughALinkToAFileOnAReadOnlyDiskGoesBesideTheLinkAndSaysWhy)
{
    TempFolder folder;
    SmallFileSystem disk(folder.file("disk"), 1024);
    if (! disk.mounted())
        GTEST_SKIP() << disk.problem();
    const auto song = disk.get().getChildFile("song.wav");
    ASSERT_TRUE(writeSoundFile(song, rate, 2, 4000, 16));
    ASSERT_TRUE(disk.makeReadOnly());
    const auto songBytes = bytesOf(song);
    const auto record = folder.file("music/take.wav"), beside = folder.file("music/take (2).wav");
    ASSERT_TRUE(record.getParentDirectory().createDirectory());
    ASSERT_EQ(::symlink(song.getFullPathName().toRawUTF8(), record.getFullPathName().toRawUTF8()), 0);

    struct Case
    {
        const char* name;
        int mode;
        const char* told; ///< in part; nothing when empty
    };
    for (const auto& c : { Case { "append", MyAudioWriter::append, "cannot be opened for writing (Read-only file system)" },
                           Case { "overwrite", MyAudioWriter::overwrite, "could not be replaced (Read-only file system)" },
                           Case { "rename", MyAudioWriter::rename, "" } })
    {
        SCOPED_TRACE(c.name);
        beside.deleteFile();
        MyAudioWriter writer(record, rate, 2);
        writer.setRecordMode(c.mode);
        ASSERT_TRUE(recordTake(writer, 1500, 9)) << writer.popTakeProblem();
        EXPECT_EQ(writer.getRecordFile(), beside);
        const auto told = writer.popTakeProblem();
        if (juce::String(c.told).isEmpty())
        {
            EXPECT_EQ(told, "");
        }
        else
        {
            EXPECT_TRUE(told.contains(c.told) && told.contains(beside.getFullPathName())) << told;
        }
        const auto take = readSoundFile(beside);
        EXPECT_EQ(take.samples.getNumSamples(), 1500);
        EXPECT_TRUE(holdsTake(take, 0, 1500, 9, 1.0f / 32768));
        EXPECT_TRUE(record.isSymbolicLink() && record.getLinkedTarget() == song) << "the link stays";
        EXPECT_EQ(bytesOf(song), songBytes);
    }
}

namespace
{
/** A plain RIFF header of 44 bytes, with no room for the sizes of a file over 4 GB. */
bool writePlainWave(const juce::File& file, int channels, int frames)
{
    juce::MemoryOutputStream out;
    const int frameBytes = channels * 2, dataBytes = frames * frameBytes;
    out.write("RIFF", 4);
    out.writeInt(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    out.writeInt(16);
    out.writeShort(1);
    out.writeShort((short) channels);
    out.writeInt((int) rate);
    out.writeInt((int) rate * frameBytes);
    out.writeShort((short) frameBytes);
    out.writeShort(16);
    out.write("data", 4);
    out.writeInt(dataBytes);
    for (int k = 0; k < frames; ++k)
        for (int c = 0; c < channels; ++c)
            out.writeShort((short) juce::roundToInt(rampSample(c, k) * 32768.0f));
    return file.replaceWithData(out.getData(), out.getDataSize());
}

/** A take of this writer, in its own header's form. */
bool writeOwnTake(const juce::File& file, int bitsIndex, int frames)
{
    MyAudioWriter writer(file, rate, 2);
    writer.setRecordBits(bitsIndex);
    return recordTake(writer, frames, 0);
}

struct BigFileCase
{
    const char* name;
    int bitsIndex;
    bool ownTake;     ///< the header a take of this writer writes, else a plain 44-byte one
    bool becomesRf64; ///< it has room for the RF64 sizes
};

class BigFiles : public ::testing::TestWithParam<BigFileCase>
{
};
} // namespace

TEST_P(BigFiles, AFileThatGrowsPast4GBBecomesRf64InPlaceOrTheTakeGoesOnBesideIt)
{
    const auto& c = GetParam();
    TempFolder folder;
    const auto record = folder.file("take.wav");
    constexpr int heldFrames = 1000, takeFrames = 12000, offset = 5;
    ASSERT_TRUE(c.ownTake ? writeOwnTake(record, c.bitsIndex, heldFrames) : writePlainWave(record, 2, heldFrames));
    const auto layout = SoundFileLength::waveData(record, 0);
    ASSERT_TRUE(layout.has_value());
    // 3000 frames short of the most a RIFF file holds, the frames of the file at its end.
    const juce::int64 frameBytes = layout->frameBytes;
    const auto earlier = (0xffffffffLL + 8 - layout->start - 1) / frameBytes - 3000;
    ASSERT_TRUE(growSoundFile(record, earlier));
    const float tolerance = c.bitsIndex == 2 ? 0.0f : 1.0f / 32768;

    MyAudioWriter writer(record, rate, 2);
    writer.setRecordBits(c.bitsIndex);
    writer.setRecordMode(MyAudioWriter::append);
    ASSERT_TRUE(writer.startRecord());
    pushRamp(writer, takeFrames, offset);
    EXPECT_TRUE(writer.stopRecord());
    const auto told = writer.popTakeProblem();

    if (c.becomesRf64)
    {
        EXPECT_EQ(told, "");
        juce::FileInputStream in(record);
        char tag[4] = {};
        in.read(tag, 4);
        EXPECT_EQ(std::string(tag, 4), "RF64");
        ASSERT_EQ(lengthOf(record), earlier + takeFrames);
        EXPECT_TRUE(hasATrueHeader(record));
        const auto around = framesOf(record, earlier - heldFrames, heldFrames + takeFrames);
        EXPECT_TRUE(holdsTake(around, 0, heldFrames, 0, tolerance)) << "the earlier content's end";
        EXPECT_TRUE(holdsTake(around, heldFrames, takeFrames, offset, tolerance)) << "the take";

        // An RF64 file found on disk goes on as such.
        ASSERT_TRUE(writer.startRecord());
        pushRamp(writer, 500, 9999);
        EXPECT_TRUE(writer.stopRecord());
        EXPECT_EQ(writer.popTakeProblem(), "");
        ASSERT_EQ(lengthOf(record), earlier + takeFrames + 500);
        EXPECT_TRUE(holdsTake(framesOf(record, earlier + takeFrames, 500), 0, 500, 9999, tolerance));
        return;
    }
    // The file takes what its header can count; the take goes on, every frame of it, beside it.
    const auto beside = folder.file("take (2).wav");
    EXPECT_TRUE(told.contains(record.getFullPathName()) && told.contains("goes on in " + beside.getFullPathName())) << told;
    const auto inFile = lengthOf(record) - earlier;
    ASSERT_GT(inFile, 0);
    ASSERT_LT(inFile, takeFrames);
    EXPECT_TRUE(hasATrueHeader(record));
    EXPECT_TRUE(holdsTake(framesOf(record, earlier - heldFrames, heldFrames + (int) inFile), heldFrames, (int) inFile, offset,
                          tolerance));
    const auto rest = readSoundFile(beside);
    EXPECT_EQ(rest.samples.getNumSamples(), takeFrames - inFile);
    EXPECT_TRUE(holdsTake(rest, 0, takeFrames - (int) inFile, offset + (int) inFile, tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    AppendInPlace, BigFiles,
    ::testing::Values(
        // name, bits index, a take's own header, becomes RF64
        BigFileCase { "ownIntegerTake", 0, true, true },   // a pad chunk right after "WAVE"
        BigFileCase { "ownFloatTake", 2, true, true },     // format, frame count and padding: laid out anew
        BigFileCase { "plainHeader", 0, false, false }),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace appendInPlaceTest
