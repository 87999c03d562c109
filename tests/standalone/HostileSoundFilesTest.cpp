// WAV files whose sizes cannot be true, or whose sound spells chunk names: the layout reader, the
// player and the recorder read one sound from them, at once, and never outside the file.
#include "MyAudioWriter.h"
#include "SoundFileLength.h"
#include "SoundFiles.h"
#include "WaveLayout.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace zarqtest;

namespace
{
constexpr double rate = 48000.0;
constexpr int channels = 2, frameBytes = 4;
constexpr juce::int64 second = 48000;

juce::int16 sampleBits(float v)
{
    return (juce::int16) juce::jlimit(-32768, 32767, (int) std::lround(v * 32768.0f));
}

/** `frames` frames of 16-bit stereo rampSample from `offset`, as stored. */
juce::MemoryBlock rampBytes(juce::int64 frames, juce::int64 offset = 0)
{
    juce::MemoryOutputStream out;
    for (juce::int64 i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.writeShort(sampleBits(rampSample(c, i + offset)));
    return out.getMemoryBlock();
}

void putChunk(juce::MemoryOutputStream& out, const char* id, juce::uint32 size, const juce::MemoryBlock& body = {})
{
    out.write(id, 4);
    out.writeInt((int) size);
    out << body;
}

juce::MemoryBlock pcmFormat()
{
    juce::MemoryOutputStream out;
    out.writeShort(1);
    out.writeShort(channels);
    out.writeInt((int) rate);
    out.writeInt((int) rate * frameBytes);
    out.writeShort(frameBytes);
    out.writeShort(16);
    return out.getMemoryBlock();
}

/** How a hand-made file states its sizes, and what it holds besides its sound. */
struct Made
{
    const char* container = "RIFF";
    juce::uint32 riffSize = 0; ///< 0: the truth
    bool ds64 = false;
    juce::uint64 ds64RiffSize = 0, ds64DataSize = 0, ds64Frames = 0;
    juce::MemoryBlock before; ///< chunks between the format and the sound data
    juce::uint32 dataSize = 0;
    juce::MemoryBlock sound = rampBytes(second);
    juce::MemoryBlock after;
};

juce::MemoryBlock make(const Made& m)
{
    juce::MemoryOutputStream out;
    out.write(m.container, 4);
    out.writeInt(0);
    out.write("WAVE", 4);
    if (m.ds64)
    {
        juce::MemoryOutputStream sizes;
        sizes.writeInt64((juce::int64) m.ds64RiffSize);
        sizes.writeInt64((juce::int64) m.ds64DataSize);
        sizes.writeInt64((juce::int64) m.ds64Frames);
        sizes.writeInt(0);
        putChunk(out, "ds64", 28, sizes.getMemoryBlock());
    }
    putChunk(out, "fmt ", 16, pcmFormat());
    out << m.before;
    putChunk(out, "data", m.dataSize, m.sound);
    out << m.after;
    auto bytes = out.getMemoryBlock();
    const auto riff = m.riffSize != 0 ? m.riffSize : (juce::uint32) (bytes.getSize() - 8);
    bytes.copyFrom(&riff, 4, 4);
    return bytes;
}

juce::MemoryBlock chunk(const char* id, juce::uint32 size, const juce::MemoryBlock& body)
{
    juce::MemoryOutputStream out;
    putChunk(out, id, size, body);
    return out.getMemoryBlock();
}

/** What the three readers are to make of a file. */
enum class Reading
{
    theSound,            ///< its sound, which an append take continues in place
    theSoundThenOther,   ///< its sound, and other data after it: an append goes beside
    refused              ///< no WAVE file: the player plays nothing, an append goes beside
};

struct HostileCase
{
    const char* name;
    Made made;
    Reading reading;
    juce::int64 frames = second; ///< of sound
};

std::vector<HostileCase> hostileCases()
{
    std::vector<HostileCase> cases;
    auto rf64 = [](juce::uint64 dataSize) {
        Made m;
        m.container = "RF64";
        m.riffSize = 0xffffffffu;
        m.ds64 = true;
        m.ds64RiffSize = m.ds64DataSize = dataSize;
        m.ds64Frames = dataSize / frameBytes;
        m.dataSize = 0xffffffffu;
        return m;
    };
    cases.push_back({ "rf64 sound of 2^63-16 bytes", rf64(0x7ffffffffffffff0ull), Reading::theSound });
    cases.push_back({ "rf64 sound of 2^62 bytes", rf64(1ull << 62), Reading::theSound });
    cases.push_back({ "rf64 sound of 2^64-1 bytes", rf64(~0ull), Reading::theSound });
    cases.push_back({ "rf64 sound of 0 bytes", rf64(0), Reading::theSound });
    {
        auto m = rf64(0x7ffffffffffffff0ull);
        m.after = juce::MemoryBlock(128, true);
        m.after.copyFrom("TAGA title", 0, 10);
        cases.push_back({ "rf64 sound of 2^63-16 bytes, then a tag block", m, Reading::theSoundThenOther });
    }
    {
        Made m;
        m.dataSize = 0xfffffff8u;
        m.riffSize = 0xfffffffeu;
        cases.push_back({ "riff and data sizes near 2^32", m, Reading::theSound });
    }
    {
        Made m;
        m.dataSize = (juce::uint32) (second * frameBytes + 1);
        cases.push_back({ "an odd data size one past the end", m, Reading::theSound });
    }
    {
        Made m;
        m.dataSize = (juce::uint32) (second * frameBytes);
        m.before = chunk("LIST", 0xfffffff0u, rampBytes(10));
        cases.push_back({ "a chunk before the data of a size near 2^32", m, Reading::refused });
    }
    {
        Made m;
        m.dataSize = (juce::uint32) (second * frameBytes);
        m.before = chunk("note", 5, juce::MemoryBlock("abcde\0", 6));
        cases.push_back({ "an odd-sized chunk before the data", m, Reading::theSound });
    }
    {
        Made m;
        m.dataSize = (juce::uint32) (second * frameBytes);
        m.after = chunk("data", (juce::uint32) (second / 2 * frameBytes), rampBytes(second / 2, 777));
        cases.push_back({ "a data chunk twice", m, Reading::theSoundThenOther });
    }
    {
        Made m;
        m.dataSize = 0;
        m.after = chunk("data", (juce::uint32) (second / 2 * frameBytes), rampBytes(second / 2, 777));
        // Announced empty: the second data chunk's header is four frames of sound like any other.
        cases.push_back({ "an empty data chunk, then the sound and a chunk that chains to the end", m,
                          Reading::theSoundThenOther });
    }
    return cases;
}
} // namespace

TEST(HostileSoundFiles, SizesThatCannotBeTrueAreReadAsCutShortOrRefusedByTheLayoutThePlayerAndTheRecorderAlike)
{
    for (const auto& c : hostileCases())
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto record = folder.file("take.wav");
        const auto bytes = make(c.made);
        ASSERT_TRUE(record.replaceWithData(bytes.getData(), bytes.getSize()));

        const auto layout = SoundFileLength::waveData(record, 0);
        ASSERT_EQ(layout.has_value(), c.reading != Reading::refused);
        if (layout)
        {
            EXPECT_EQ(layout->frames, c.frames);
            EXPECT_EQ(layout->chunksAfterSound, c.reading == Reading::theSoundThenOther);
            EXPECT_LE(layout->soundEnd(), (juce::int64) bytes.getSize());
        }

        // The player plays the sound, to its last frame, and nothing after it.
        EXPECT_EQ(lengthOf(record), c.reading == Reading::refused ? -1 : c.frames);
        if (c.reading != Reading::refused)
        {
            const auto last = framesOf(record, c.frames - 1, 1);
            ASSERT_TRUE(last.ok);
            for (int ch = 0; ch < channels; ++ch)
                EXPECT_FLOAT_EQ(last.samples.getSample(ch, 0), rampSample(ch, c.frames - 1));
        }

        // An append take goes on after the sound under a true header, or beside a file it would
        // write over, which stays as it is.
        MyAudioWriter writer(record, rate, channels);
        writer.setRecordMode(MyAudioWriter::append);
        ASSERT_TRUE(writer.startRecord());
        pushRamp(writer, 3000, 55);
        EXPECT_TRUE(writer.stopRecord());
        const auto problem = writer.popTakeProblem();
        if (c.reading == Reading::theSound)
        {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(hasATrueHeader(record));
            const auto all = readSoundFile(record);
            EXPECT_EQ(all.samples.getNumSamples(), c.frames + 3000);
            EXPECT_TRUE(holdsTake(all, 0, (int) c.frames, 0, 1.0f / 32768));
            EXPECT_TRUE(holdsTake(all, (int) c.frames, 3000, 55, 1.0f / 32768));
            continue;
        }
        juce::MemoryBlock now;
        record.loadFileAsData(now);
        EXPECT_TRUE(now == bytes) << "the file stays as it is";
        EXPECT_TRUE(problem.contains(record.getFullPathName())) << problem;
        EXPECT_TRUE(holdsTake(readSoundFile(folder.file("take (2).wav")), 0, 3000, 55, 1.0f / 32768));
    }
}

TEST(HostileSoundFiles, SoundThatSpellsAChunkNameIsSoundWhereverTheHeaderStops)
{
    constexpr juce::int64 frames = 10 * second, spelled = 5 * second;
    // A sine at full scale, and at 5 s two frames whose bytes read "data" and a size past the end.
    auto sound = [] {
        juce::MemoryOutputStream out;
        for (juce::int64 i = 0; i < frames; ++i)
        {
            const auto v = (juce::int16) std::lround(32000.0 * std::sin(0.0627 * (double) i));
            const juce::int16 left = i == spelled ? 24932 : i == spelled + 1 ? 0 : v;
            const juce::int16 right = i == spelled ? 24948 : i == spelled + 1 ? -1 : v;
            out.writeShort(left);
            out.writeShort(right);
        }
        return out.getMemoryBlock();
    }();
    ASSERT_EQ(std::memcmp(static_cast<const char*>(sound.getData()) + spelled * frameBytes, "data", 4), 0);

    for (const juce::int64 announced : { (juce::int64) 0, frames - second / 20 })
    {
        SCOPED_TRACE(announced);
        TempFolder folder;
        const auto record = folder.file("sine.wav");
        Made m;
        m.sound = sound;
        m.dataSize = (juce::uint32) (announced * frameBytes);
        const auto bytes = make(m);
        ASSERT_TRUE(record.replaceWithData(bytes.getData(), bytes.getSize()));

        const auto layout = SoundFileLength::waveData(record, 0);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->frames, frames);
        EXPECT_FALSE(layout->chunksAfterSound);
        EXPECT_EQ(lengthOf(record), frames);

        MyAudioWriter writer(record, rate, channels);
        writer.setRecordMode(MyAudioWriter::append);
        ASSERT_TRUE(writer.startRecord());
        pushRamp(writer, 3000, 55);
        EXPECT_TRUE(writer.stopRecord());
        EXPECT_EQ(writer.popTakeProblem(), "");
        const auto all = readSoundFile(record);
        EXPECT_EQ(all.samples.getNumSamples(), frames + 3000);
        EXPECT_TRUE(holdsTake(all, (int) frames, 3000, 55, 1.0f / 32768));
    }
}
