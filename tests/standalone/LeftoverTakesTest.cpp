/*
 * Tests LeftoverTakes, which finds ".part" copies left beside a record file and moves them to
 * "(recovered)" names, together with how MyAudioWriter takes and FileClaim interact with it.
 * copyNumber gives a candidate file's copy number for a record file, with 0 meaning it is no copy.
 * keepAside moves the copies that are plain files and that no one claims to free recovered names
 * in copy-number order, and returns the new files; message names the record file and each kept
 * file. Further tests show that a claimed copy stays put, that a linked record file is searched
 * beside its target, and that later takes in any record mode leave recovered files alone.
 */
#include "FileClaim.h"
#include "LeftoverTakes.h"
#include "MyAudioWriter.h"
#include "SoundFiles.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zarqtest;

namespace
{
// Sample rate shared by every sound file these tests write.
constexpr double leftoverRate = 44100.0;

// Whole-file contents, used to prove byte for byte that a file was not touched.
juce::MemoryBlock fileBytes(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

/** A take of `frames` ramp frames through an append-mode writer onto `file`. */
void appendRampTake(const juce::File& file, int frames)
{
    // In append mode the writer adds its frames after those already in the file.
    MyAudioWriter writer(file, leftoverRate, 2);
    writer.setRecordMode(MyAudioWriter::append);
    ASSERT_TRUE(writer.startRecord());
    juce::AudioBuffer<float> block(2, frames);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < frames; ++k)
            block.setSample(c, k, rampSample(c, k));
    // Ramp values make the appended frames recognisable when the file is read back.
    writer.push(block.getArrayOfReadPointers(), frames);
    ASSERT_TRUE(writer.stopRecord());
}
} // namespace

TEST(LeftoverTakes, CopiesAreNamedAfterTheRecordFileWithPartAndANumberFromTwo)
{
    // `digits` is a record file whose name ends in a digit, which changes how numbered copies are
    // named.
    const juce::File record("/music/take.wav"), digits("/music/take1");
    struct Case
    {
        juce::File file, of;
        int number;
    };
    // Plain ".part" is copy 1 and numbered copies start at 2, so "take.wav17.part" gives 17 while
    // "take.wav1.part" and the leading zero in "take.wav02.part" give 0. For "take1",
    // "take12.part" gives 0 because the number needs an underscore; an underscore after a
    // non-digit name, a letter, another suffix, another name or another folder all give 0 too.
    const Case cases[] = {
        { juce::File("/music/take.wav.part"), record, 1 },
        { juce::File("/music/take.wav2.part"), record, 2 },
        { juce::File("/music/take.wav17.part"), record, 17 },
        { juce::File("/music/take1_2.part"), digits, 2 }, // a name ending in a digit gets an underscore
        { juce::File("/music/take1.part"), digits, 1 },
        { juce::File("/music/take12.part"), digits, 0 },
        { juce::File("/music/take.wav1.part"), record, 0 },
        { juce::File("/music/take.wav02.part"), record, 0 },
        { juce::File("/music/take.wav_2.part"), record, 0 },
        { juce::File("/music/take.wavx.part"), record, 0 },
        { juce::File("/music/take.wav.partial"), record, 0 },
        { juce::File("/music/other.wav.part"), record, 0 },
        { juce::File("/elsewhere/take.wav.part"), record, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeftoverTakes::copyNumber(c.file, c.of), c.number) << c.file.getFullPathName();

}

TEST(LeftoverTakes, CopiesNoOneClaimsMoveToFreeRecoveredNamesAndTheUserIsToldOnce)
{
    TempFolder folder;
    const auto take = folder.file("take.wav");
    ASSERT_TRUE(writeSoundFile(take, leftoverRate, 2, 500, 16));
    struct Left
    {
        const char* name;
        juce::String contents;
    };
    // The second copy is listed first to show that kept order follows copy number, not creation
    // order. "take (recovered).wav" already takes the first recovered name, so the copies must go
    // to "recovered 2" and "recovered 3".
    const Left files[] = { { "take.wav2.part", "second copy" },
                           { "take.wav.part", "first copy" },
                           { "take (recovered).wav", "kept at an earlier start" },
                           { "other.wav.part", "another record file's" },
                           { "take.wav.partial", "not a copy" } };
    for (const auto& f : files)
        ASSERT_TRUE(folder.file(f.name).replaceWithText(f.contents));
    // Copies' names that hold no copy a take made: never opened (a pipe's open would wait for a
    // writer), never moved.
    const auto pipe = folder.file("take.wav3.part"), link = folder.file("take.wav4.part");
    // A named pipe carrying a copy's name, copy 3.
    ASSERT_EQ(mkfifo(pipe.getFullPathName().toRawUTF8(), 0644), 0);
    // A symbolic link carrying copy 4's name, pointing back at the record file itself.
    ASSERT_EQ(symlink(take.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    const auto recordBefore = fileBytes(take);

    const auto kept = LeftoverTakes::keepAside(take);
    // Only the two plain-file copies count; the pipe and the link are not returned.
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0], folder.file("take (recovered 2).wav")) << "the copies in their order, at free names";
    EXPECT_EQ(kept[1], folder.file("take (recovered 3).wav"));
    EXPECT_EQ(kept[0].loadFileAsString(), "first copy");
    EXPECT_EQ(kept[1].loadFileAsString(), "second copy");
    EXPECT_FALSE(folder.file("take.wav.part").exists());
    EXPECT_FALSE(folder.file("take.wav2.part").exists());
    for (const char* untouched : { "take (recovered).wav", "other.wav.part", "take.wav.partial" })
        EXPECT_TRUE(folder.file(untouched).existsAsFile()) << untouched;
    EXPECT_EQ(folder.file("take (recovered).wav").loadFileAsString(), "kept at an earlier start");
    // Keeping copies aside never changes the record file.
    EXPECT_EQ(fileBytes(take), recordBefore);
    struct stat st {};
    // lstat checks the type without opening the pipe or following anything.
    EXPECT_TRUE(lstat(pipe.getFullPathName().toRawUTF8(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe stays";
    EXPECT_TRUE(link.isSymbolicLink()) << "the link stays";

    // The message lists the record file and every kept file, so the user learns where each copy
    // went.
    const auto text = LeftoverTakes::message(take, kept);
    EXPECT_TRUE(text.contains(take.getFullPathName())) << text;
    for (const auto& file : kept)
        EXPECT_TRUE(text.contains(file.getFullPathName())) << text;

    // The copies were moved away, so a second call finds nothing and the user is told only once.
    EXPECT_TRUE(LeftoverTakes::keepAside(take).isEmpty()) << "nothing is left to tell of at the next start";
}

TEST(LeftoverTakes, ACopySomeoneStillWritesIsLeftToThemAndARunningAppendTakeMakesNone)
{
    TempFolder folder;
    const auto take = folder.file("take.wav");
    ASSERT_TRUE(writeSoundFile(take, leftoverRate, 2, 800, 16));
    const auto copy = folder.file("take.wav.part");
    ASSERT_TRUE(copy.replaceWithText("an earlier build's copy, still being written"));
    // This claim stands for another instance still writing its take into the copy; keepAside must
    // leave the copy to it.
    const FileClaim writing(copy, FileClaim::Open::existing); // its take, in another instance
    ASSERT_TRUE(writing.isHeld());

    MyAudioWriter writer(take, leftoverRate, 2);
    writer.setRecordMode(MyAudioWriter::append);
    // A running append-mode take holds its own claim on the record file.
    ASSERT_TRUE(writer.startRecord());
    // A second claim on the file the writer is using cannot be held.
    EXPECT_FALSE(FileClaim(take, FileClaim::Open::existing).isHeld()) << "the take claims the file it writes into";
    // While the take runs, keepAside finds nothing to move: the claimed copy stays and no copy of
    // the running take is reported.
    EXPECT_TRUE(LeftoverTakes::keepAside(take).isEmpty()) << "as another instance starting now would see it";
    EXPECT_TRUE(copy.existsAsFile());

    std::vector<float> silence(300, 0.0f);
    const float* channels[] = { silence.data(), silence.data() };
    writer.push(channels, 300);
    EXPECT_TRUE(writer.stopRecord());
    // 800 frames written before plus 300 appended gives 1100 frames, written into the file itself.
    EXPECT_EQ(readSoundFile(take).samples.getNumSamples(), 1100);
    // Only the take and the claimed copy exist: appending created no ".part" file.
    EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFiles), 2) << "the take made no copy";
}

TEST(LeftoverTakes, ACopyBesideTheFileTheRecordFilesLinkLeadsToIsKeptAsideThere)
{
    TempFolder folder;
    const auto record = folder.file("music/take.wav"), song = folder.file("project/song.wav");
    for (const auto& file : { record, song })
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(writeSoundFile(song, leftoverRate, 2, 500, 16));
    // The record file is a symbolic link from music/take.wav to project/song.wav.
    ASSERT_EQ(symlink(song.getFullPathName().toRawUTF8(), record.getFullPathName().toRawUTF8()), 0);
    // An earlier build made the copy beside the file the link leads to.
    ASSERT_TRUE(writeSoundFile(folder.file("project/left.wav"), leftoverRate, 2, 900, 16));
    // The copy is named after the link's target and lies in the target's folder.
    ASSERT_TRUE(folder.file("project/left.wav").moveFileTo(folder.file("project/song.wav.part")));
    const auto copyBytes = fileBytes(folder.file("project/song.wav.part"));

    const auto kept = LeftoverTakes::keepAside(record);
    ASSERT_EQ(kept.size(), 1);
    // The recovered name comes from the target's name and folder, not the link's.
    EXPECT_EQ(kept[0], folder.file("project/song (recovered).wav"));
    EXPECT_EQ(fileBytes(kept[0]), copyBytes);
    EXPECT_TRUE(LeftoverTakes::message(record, kept).contains(kept[0].getFullPathName()));
    // The link itself is left as it was.
    EXPECT_TRUE(record.isSymbolicLink());
    EXPECT_TRUE(LeftoverTakes::keepAside(record).isEmpty()) << "told once";
}

TEST(LeftoverTakes, NoLaterTakeWritesOverARecoveredFileInAnyRecordMode)
{
    TempFolder folder;
    const auto take = folder.file("take.wav");
    ASSERT_TRUE(writeSoundFile(take, leftoverRate, 2, 500, 16));
    ASSERT_TRUE(writeSoundFile(folder.file("left.wav"), leftoverRate, 2, 900, 16));
    ASSERT_TRUE(folder.file("left.wav").moveFileTo(folder.file("take.wav.part")));
    // One copy is kept aside first; every take that follows must leave it byte-identical.
    const auto kept = LeftoverTakes::keepAside(take);
    ASSERT_EQ(kept.size(), 1);
    const auto keptBytes = fileBytes(kept[0]);

    // Each mode runs twice, so the second round always meets a record file that already exists.
    for (const int mode : { MyAudioWriter::overwrite, MyAudioWriter::rename, MyAudioWriter::append })
    {
        SCOPED_TRACE(mode);
        for (int round = 0; round < 2; ++round)
        {
            MyAudioWriter writer(take, leftoverRate, 2);
            writer.setRecordMode(mode);
            ASSERT_TRUE(writer.startRecord());
            std::vector<float> block(400, 0.25f);
            const float* channels[] = { block.data(), block.data() };
            writer.push(channels, 400);
            ASSERT_TRUE(writer.stopRecord());
        }
        // The recovered file's bytes survived both rounds of this mode.
        EXPECT_EQ(fileBytes(kept[0]), keptBytes);
    }
    // A ramp take through the same append path as the helper above.
    appendRampTake(take, 300);
    EXPECT_EQ(fileBytes(kept[0]), keptBytes);
    // None of these takes left a ".part" copy behind for a later start to report.
    EXPECT_TRUE(LeftoverTakes::keepAside(take).isEmpty()) << "the takes left no copy";
}
