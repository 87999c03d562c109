/*
 * Checks that float takes written by MyAudioWriter give a WAV file with an 18-byte IEEE float
 * format chunk, a fact chunk counting every frame and a data chunk holding exactly those frames,
 * for 1, 2, 6 and 10 channels. recordFloatTakes writes noise takes in append mode; chunksOf splits
 * the file into chunks that short16 and int32 read. A second test reads the file back with
 * readSoundFile and, when sox is on the path, with sox converting to raw floats, requiring
 * bit-identical samples and no output from sox. A third test reads the header while a take is
 * still running, polling until the data chunk holds every pushed frame.
 */
#include "MessageLoop.h"
#include "MyAudioWriter.h"
#include "SoundFiles.h"
#include "SpawnedProcess.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

using namespace zarqtest;

namespace
{
// Used both to open the writer and as the rate the format chunk must state.
constexpr double takeRate = 48000.0;

/** The chunks of a RIFF WAVE file by id (the first of each), their bytes without the header. */
std::map<std::string, juce::MemoryBlock> chunksOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    std::map<std::string, juce::MemoryBlock> chunks;
    const auto* data = static_cast<const uint8_t*>(bytes.getData());
    // A short or non-RIFF/WAVE file yields an empty map, so the tests' count checks fail instead
    // of reading arbitrary bytes.
    if (bytes.getSize() < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return chunks;
    for (size_t at = 12; at + 8 <= bytes.getSize();)
    {
        const std::string id(reinterpret_cast<const char*>(data + at), 4);
        const size_t length = juce::ByteOrder::littleEndianInt(data + at + 4);
        // A stated length past the file end is cut to what remains, e.g. a 1000-byte chunk whose
        // body starts 4 bytes before the end keeps 4 bytes.
        const size_t kept = juce::jmin(length, bytes.getSize() - at - 8);
        // emplace does not replace an existing id, so the first chunk of each id is the one kept.
        chunks.emplace(id, juce::MemoryBlock(data + at + 8, kept));
        // Bodies are padded to even length, e.g. a 5-byte chunk advances 14 bytes; a length
        // running past the end stops the loop at the next check.
        at += 8 + length + (length & 1);
    }
    return chunks;
}

uint16_t short16(const juce::MemoryBlock& b, size_t at)
{
    // Little-endian read; the caller keeps at + 2 within the block, which the 18-byte format size
    // assertion guarantees for offsets up to 16.
    return juce::ByteOrder::littleEndianShort(static_cast<const uint8_t*>(b.getData()) + at);
}

uint32_t int32(const juce::MemoryBlock& b, size_t at)
{
    return juce::ByteOrder::littleEndianInt(static_cast<const uint8_t*>(b.getData()) + at);
}

/** Frames of full-precision noise, so that any conversion on the way shows. */
juce::AudioBuffer<float> noise(int channels, int frames, unsigned seed)
{
    // A fixed seed makes each take reproducible, and values spread over [-1, 1) use the full float
    // mantissa, so any pass through a shorter integer format would break the exact comparisons.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    juce::AudioBuffer<float> buffer(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int k = 0; k < frames; ++k)
            buffer.setSample(c, k, value(random));
    return buffer;
}

/** Records `takes` as float takes of an append-mode writer (each one stopped), into `file`. */
void recordFloatTakes(const juce::File& file, const std::vector<juce::AudioBuffer<float>>& takes)
{
    // Channel count comes from the first take, so takes must be non-empty and share one channel
    // count.
    MyAudioWriter writer(file, takeRate, takes.front().getNumChannels());
    // The tests below expect 32-bit float samples from this setting.
    writer.setRecordBits(2);
    writer.setRecordMode(MyAudioWriter::append);
    for (const auto& take : takes)
    {
        // A fatal assertion here only leaves this helper; the calling test carries on to its own
        // checks.
        ASSERT_TRUE(writer.startRecord());
        writer.push(take.getArrayOfReadPointers(), take.getNumSamples());
        ASSERT_TRUE(writer.stopRecord());
    }
}

/** What sox reads from `file` as raw 32-bit floats, and what it said while reading. */
struct SoxRead
{
    bool ran = false;
    std::vector<float> samples;
    std::string said;
};

SoxRead readWithSox(const juce::File& file, const juce::File& raw)
{
    SoxRead result;
    // Paths are single-quoted for the shell, -t f32 writes headerless 32-bit floats, and 2>&1
    // sends warnings into the piped output collected in said.
    const std::string command = "sox '" + file.getFullPathName().toStdString() + "' -t f32 '"
                                + raw.getFullPathName().toStdString() + "' 2>&1";
    SpawnedProcess sox({ "sh", "-c", command }, SpawnedProcess::Output::piped);
    if (! sox.started())
        return result;
    char buffer[512];
    for (int n; (n = sox.read(buffer, sizeof(buffer))) > 0;)
        result.said.append(buffer, (size_t) n);
    // ran holds only when waitForExit gives 0 within its 20000 limit.
    result.ran = sox.waitForExit(20000) == 0;
    juce::MemoryBlock bytes;
    raw.loadFileAsData(bytes);
    // A trailing partial float is dropped, e.g. 10 bytes give 2 samples.
    result.samples.resize(bytes.getSize() / sizeof(float));
    std::memcpy(result.samples.data(), bytes.getData(), result.samples.size() * sizeof(float));
    return result;
}

bool soxIsInstalled()
{
    SpawnedProcess which({ "sh", "-c", "command -v sox" }, SpawnedProcess::Output::discarded);
    return which.started() && which.waitForExit(10000) == 0;
}

struct TakeCase
{
    int channels;
    std::vector<int> takeFrames; // one entry per take, appended
};

// Mono and stereo get a plain header from JUCE's writer, speaker layouts (3 to 8 channels) an
// extensible one, more channels a plain one again.
const TakeCase takeCases[] = { { 1, { 1001 } }, { 2, { 700, 1234 } }, { 6, { 999 } }, { 10, { 500, 501 } } };
} // namespace

TEST(FloatTakes, CarryAnIeeeFloatFormatWithItsExtensionSizeAndAFrameCount)
{
    for (const auto& c : takeCases)
    {
        SCOPED_TRACE(c.channels);
        TempFolder folder;
        const auto file = folder.file("take.wav");
        std::vector<juce::AudioBuffer<float>> takes;
        int frames = 0;
        for (const int n : c.takeFrames)
        {
            // Seeding by take length makes takes of different lengths differ.
            takes.push_back(noise(c.channels, n, (unsigned) n));
            frames += n;
        }
        recordFloatTakes(file, takes);

        const auto chunks = chunksOf(file);
        ASSERT_EQ(chunks.count("fmt "), 1u);
        const auto& format = chunks.at("fmt ");
        // 16 bytes of basic format plus the cbSize field, with no extensible part, even for 6
        // channels.
        ASSERT_EQ(format.getSize(), 18u) << "WAVEFORMATEX";
        EXPECT_EQ(short16(format, 0), 3) << "WAVE_FORMAT_IEEE_FLOAT";
        EXPECT_EQ(short16(format, 2), c.channels);
        EXPECT_EQ(int32(format, 4), (uint32_t) takeRate);
        // E.g. stereo: 48000 * 4 * 2 = 384000.
        EXPECT_EQ(int32(format, 8), (uint32_t) takeRate * 4u * (uint32_t) c.channels) << "bytes per second";
        EXPECT_EQ(short16(format, 12), 4 * c.channels) << "block align";
        EXPECT_EQ(short16(format, 14), 32);
        EXPECT_EQ(short16(format, 16), 0) << "cbSize";
        ASSERT_EQ(chunks.count("fact"), 1u);
        // Frames of all takes summed, e.g. 700 + 1234 = 1934 for the stereo case, whose data then
        // holds 1934 * 4 * 2 = 15472 bytes.
        EXPECT_EQ(int32(chunks.at("fact"), 0), (uint32_t) frames);
        ASSERT_EQ(chunks.count("data"), 1u);
        EXPECT_EQ(chunks.at("data").getSize(), (size_t) frames * 4u * (size_t) c.channels);
    }
}

TEST(FloatTakes, ReadBackIdenticallyByJuceAndBySoxWithoutAWarning)
{
    const bool withSox = soxIsInstalled();
    for (const auto& c : takeCases)
    {
        SCOPED_TRACE(c.channels);
        TempFolder folder;
        const auto file = folder.file("take.wav");
        std::vector<juce::AudioBuffer<float>> takes;
        for (const int n : c.takeFrames)
            takes.push_back(noise(c.channels, n, (unsigned) (n + c.channels)));
        recordFloatTakes(file, takes);

        const auto juceRead = readSoundFile(file);
        ASSERT_TRUE(juceRead.ok);
        EXPECT_TRUE(juceRead.isFloat);
        const auto sox = withSox ? readWithSox(file, folder.file("take.raw")) : SoxRead();
        if (withSox)
        {
            EXPECT_TRUE(sox.ran) << sox.said;
            EXPECT_EQ(sox.said, "") << "sox reads it without a word";
        }

        // frame keeps counting across takes, so takes must follow one another in order; sox's
        // interleaved index is frame * channels + ch, e.g. stereo frame 700, channel 1 gives 1401.
        int frame = 0;
        for (const auto& take : takes)
            for (int k = 0; k < take.getNumSamples(); ++k, ++frame)
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    ASSERT_EQ(juceRead.samples.getSample(ch, frame), take.getSample(ch, k)) << frame << " " << ch;
                    if (withSox)
                    {
                        ASSERT_EQ(sox.samples.at((size_t) (frame * c.channels + ch)), take.getSample(ch, k))
                            << frame << " " << ch;
                    }
                }
        // Rules out extra frames after the last take.
        EXPECT_EQ(juceRead.samples.getNumSamples(), frame);
        if (withSox)
        {
            EXPECT_EQ(sox.samples.size(), (size_t) (frame * c.channels));
        }
    }
    // Marks the run as skipped so the missing sox comparison stays visible.
    if (! withSox)
        GTEST_SKIP() << "sox is not installed: JUCE's reading alone was checked";
}

TEST(FloatTakes, ARunningTakesHeaderCountsTheFramesWrittenSoFarInItsFactChunk)
{
    for (const auto& c : takeCases)
    {
        SCOPED_TRACE(c.channels);
        TempFolder folder;
        const auto file = folder.file("take.wav");
        // No append mode and no stopRecord before polling: only the header of a take still being
        // written is checked.
        MyAudioWriter writer(file, takeRate, c.channels);
        writer.setRecordBits(2);
        ASSERT_TRUE(writer.startRecord());
        const auto take = noise(c.channels, c.takeFrames.front(), 7);
        writer.push(take.getArrayOfReadPointers(), take.getNumSamples());

        const auto frames = (uint32_t) take.getNumSamples();
        const auto dataBytes = (size_t) frames * 4u * (size_t) c.channels;
        std::map<std::string, juce::MemoryBlock> chunks;
        // Re-reads the file on each check until the data chunk is exactly the pushed size; the
        // assertion fails if that never happens.
        ASSERT_TRUE(runMessageLoopUntil([&] {
            chunks = chunksOf(file);
            return chunks.count("data") == 1 && chunks.at("data").getSize() == dataBytes;
        })) << "the timer wrote the frames out and the header says so";
        ASSERT_EQ(chunks.count("fact"), 1u);
        EXPECT_EQ(int32(chunks.at("fact"), 0), frames);
        ASSERT_EQ(chunks.count("fmt "), 1u);
        EXPECT_EQ(chunks.at("fmt ").getSize(), 18u);
        writer.stopRecord();
    }
}
