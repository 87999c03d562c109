// The built TolvaneApp given a WAV file whose header announces more sound than any disk holds: an
// RF64 file whose "ds64" chunk says 2^63 - 16 bytes, one second of them on the disk. Where such a
// file's sound ends was its start plus what it announces, a sum that wraps past 2^63: the
// application froze reading it, its window unanswered and deaf to SIGTERM. Every wait below is
// bounded, so that such a freeze fails the test rather than holding it.
#include "AppTakes.h"
#include "ChildPointer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

using namespace zarqtest;

namespace
{
class AppChildHostileFiles : public AppChildTakes
{
protected:
    static constexpr int stereo16 = 2 * 2; ///< bytes of a 16-bit stereo frame
    /** Where writeExabyteRf64() puts the first frame: after "RF64", "ds64", "fmt " and "data"'s header. */
    static constexpr juce::int64 exabyteDataStart = 12 + 8 + 28 + 8 + 16 + 8;
    static constexpr juce::int64 announced = 0x7ffffffffffffff0; ///< bytes of sound the "ds64" chunk says

    /** An RF64 file, 16-bit stereo at the server's rate, of one second of rampSample() whose
        "ds64" chunk announces `announced` bytes of sound, a RIFF size and a frame count as large,
        and whose "data" chunk leaves its size to it (0xffffffff). */
    static bool writeExabyteRf64(const juce::File& file)
    {
        juce::MemoryOutputStream out;
        auto tag = [&](const char* id) { out.write(id, 4); };
        tag("RF64");
        out.writeInt(-1);
        tag("WAVE");
        tag("ds64");
        out.writeInt(28);
        out.writeInt64(announced + 8); // RIFF size
        out.writeInt64(announced);     // data size
        out.writeInt64(announced / stereo16);
        out.writeInt(0); // no table
        tag("fmt ");
        out.writeInt(16);
        out.writeShort(1); // integer PCM
        out.writeShort(2);
        out.writeInt(rate);
        out.writeInt(rate * stereo16);
        out.writeShort(stereo16);
        out.writeShort(16);
        tag("data");
        out.writeInt(-1);
        if ((juce::int64) out.getDataSize() != exabyteDataStart)
            return false;
        for (int k = 0; k < rate; ++k)
            for (int c = 0; c < 2; ++c)
                out.writeShort((short) juce::roundToInt(rampSample(c, k) * 32768.0f));
        return file.getParentDirectory().createDirectory() && file.replaceWithData(out.getData(), out.getDataSize());
    }

    /** The sizes in the header of the file writeExabyteRf64() made lie within the file, read from
        where it put them (an RF64 file keeps its "ds64" chunk first). The readers of this process
        are asked about the file only then: one that loops on the announced exabytes would hold
        the test rather than fail it. */
    static ::testing::AssertionResult announcesNoMoreThanItHolds(const juce::File& file)
    {
        juce::FileInputStream in(file);
        char head[36] = {};
        if (! in.openedOk() || in.read(head, (int) sizeof(head)) != (int) sizeof(head))
            return ::testing::AssertionFailure() << "no header";
        if (std::memcmp(head, "RIFF", 4) == 0)
            return ::testing::AssertionSuccess(); // 32-bit sizes: no sum of them wraps
        if (std::memcmp(head, "RF64", 4) != 0 || std::memcmp(head + 12, "ds64", 4) != 0)
            return ::testing::AssertionFailure() << "neither RIFF nor RF64 with its \"ds64\" chunk first";
        const auto riffSize = (juce::int64) juce::ByteOrder::littleEndianInt64(head + 20);
        const auto dataSize = (juce::int64) juce::ByteOrder::littleEndianInt64(head + 28);
        const auto size = file.getSize();
        if (riffSize < 0 || riffSize > size - 8 || dataSize < 0 || dataSize > size - exabyteDataStart)
            return ::testing::AssertionFailure()
                   << "RIFF size " << riffSize << ", data size " << dataSize << " in a file of " << size << " bytes";
        return ::testing::AssertionSuccess();
    }

    /** The bytes [from, from + n) of `file`. */
    static juce::MemoryBlock bytesAt(const juce::File& file, juce::int64 from, size_t n)
    {
        juce::MemoryBlock bytes(n);
        juce::FileInputStream in(file);
        if (! in.openedOk() || ! in.setPosition(from) || in.read(bytes.getData(), n) != (ssize_t) n)
            return {};
        return bytes;
    }

    bool clickRecord() { return clickInWindow("Zarq Tolvane", recordButtonInWindow()); }

    /** Whole frames of the take in the record file, after its second. */
    juce::int64 takeFramesOnDisk() const
    {
        return (recordFile().getSize() - exabyteDataStart) / stereo16 - rate;
    }

    void storeSetting(const juce::String& key, const juce::var& value)
    {
        ASSERT_TRUE(settingsFile().getParentDirectory().createDirectory());
        juce::PropertiesFile settings(settingsFile(), StoredSettings::optionsFor("Zarq Tolvane"));
        settings.setValue(key, value);
        ASSERT_TRUE(settings.save());
    }
};
} // namespace

TEST_F(AppChildHostileFiles, AnAppendTakeOntoAnRf64FileAnnouncingExabytesGoesOnAfterTheSecondItHolds)
{
    storeRecordOptions(1, 0);
    ASSERT_TRUE(writeExabyteRf64(recordFile()));
    const auto earlier = bytesAt(recordFile(), exabyteDataStart, (size_t) (rate * stereo16));

    {
        const auto child = start();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(clickRecord());
        const bool taking = waitUntil([&] { return takeFramesOnDisk() >= rate / 2; });
        EXPECT_TRUE(taking) << "the click is answered: the take goes into the file, " << takeFramesOnDisk()
                            << " frames of it there\n"
                            << child->standardError();
        if (taking)
        {
            ASSERT_TRUE(clickRecord());
            EXPECT_GT(settledSize(recordFile()), 0) << "the take stops at the click";
        }
        EXPECT_EQ(child->stopWith(SIGTERM), 0) << "ends on SIGTERM\n" << child->standardError();
    }
    const auto reached = takeFramesOnDisk();

    EXPECT_EQ(bytesAt(recordFile(), exabyteDataStart, earlier.getSize()), earlier)
        << "the second the file held, bit for bit where it was";
    EXPECT_EQ(recordFile().getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
        << "the take went into the file: nothing made beside it";
    ASSERT_TRUE(announcesNoMoreThanItHolds(recordFile()));
    const auto layout = SoundFileLength::waveData(recordFile(), stereo16);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->start, exabyteDataStart) << "continued in place";
    EXPECT_TRUE(hasATrueHeader(recordFile()));
    const auto played = playerLength(recordFile());
    EXPECT_GE(reached, rate / 2);
    EXPECT_EQ(played, rate + reached) << "the player reads the second and the take after it";
    if (const auto sox = soxFrames(recordFile()); sox != -1)
    {
        EXPECT_EQ(sox, played) << "any player reads as many";
    }
}

TEST_F(AppChildHostileFiles, AnRf64FileAnnouncingExabytesAsTheLastRunsFileComesBackAsTheSecondItHolds)
{
    const auto file = home.file("exabytes.wav");
    ASSERT_TRUE(writeExabyteRf64(file));
    const auto bytes = bytesOf(file);
    storeSetting("CurrentFiles", file.getFullPathName());
    // A loop the file does not hold is the whole file, which the quit then writes.
    storeSetting("BeginLoop", 0.0);
    storeSetting("EndLoop", 30.0);
    ASSERT_FALSE(HasFailure());

    const juce::String title = "Zarq Tolvane : exabytes.wav (48 kHz)";
    // Up with its window under either title: one that dropped the file fails below, not here.
    const auto up = [&] {
        return jackConnections().contains("Zarq:out_1\n   system:playback_1")
               && (windowIsMapped("Zarq Tolvane") || windowIsMapped(title));
    };
    auto child = ChildApp::startUntilUp(tolvaneApp, home.get(), up);
    ASSERT_TRUE(child->started());
    ASSERT_TRUE(waitUntil(up)) << "the window comes up\n" << child->standardError(); // else killed as `child` goes
    EXPECT_TRUE(windowIsMapped(title)) << "with the file open";
    EXPECT_EQ(child->stopWith(SIGTERM), 0) << "ends on SIGTERM\n" << child->standardError();

    juce::PropertiesFile written(settingsFile(), StoredSettings::optionsFor("Zarq Tolvane"));
    EXPECT_EQ(written.getValue("CurrentFiles"), file.getFullPathName());
    EXPECT_DOUBLE_EQ(written.getDoubleValue("EndLoop"), 1.0) << "the player took the file for the second it holds";
    EXPECT_EQ(bytesOf(file), bytes) << "left as it is";
}
