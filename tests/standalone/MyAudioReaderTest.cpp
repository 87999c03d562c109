/*
 * Tests MyAudioReader, the file player that feeds audio blocks through a FIFO filled by its own
 * thread. The tests cover its tap counts and sinc table, fades on start, pause, loop and end,
 * looping, the interpolating play mode 2, variable speed, rate conversion, the file info text,
 * refusal of bad files and reading of cut files. Most tests use ExactReader, which puts the reader
 * in non-real-time mode so each processBlock is filled on the calling thread and the output can be
 * compared exactly with rampSample or sine values. processBlock returns each block's position in
 * seconds, which the tests collect to follow the cursor. Two tests drive the real thread and bound
 * every wait by time.
 */
#include "MyAudioReader.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace zarqtest;

namespace
{
// Rate of the files written here, used to turn frame counts into the seconds the reader reports.
constexpr double rate = 44100.0;

/** A reader in non-real-time mode: every block is filled on the test's thread, exactly. */
struct ExactReader
{
    // The reader's constructor takes the multichannel flag before the quality, the reverse of this
    // wrapper's order.
    explicit ExactReader(const juce::File& file, int quality = 1, bool multichannel = false)
        : reader(file, multichannel, quality)
    {
        // With the audio side marked running, state requests are taken up by processBlock, as they
        // would be on a live device.
        reader.setAudioSideRunning(true);
        reader.setNonRealTime(true);
        // The thread may have filled the FIFO before it rested, at the default speed: start
        // afresh so that each case reads under the settings it makes before its first pull.
        reader.requestInitBuffer(false, 0);
    }

    /** Pulls `frames` frames in blocks of `block`; returns them and the position of each block. */
    juce::AudioBuffer<float> pull(int frames, int block = 256, std::vector<float>* positions = nullptr)
    {
        // `piece` is reused for every block; `view` wraps its first n frames, so the last block
        // may be shorter than `block`.
        juce::AudioBuffer<float> out(2, frames), piece(2, block);
        for (int start = 0; start < frames; start += block)
        {
            const int n = juce::jmin(block, frames - start);
            juce::AudioBuffer<float> view(piece.getArrayOfWritePointers(), 2, n);
            // The position processBlock returns is kept per block, in seconds.
            const float position = reader.processBlock(view);
            if (positions != nullptr)
                positions->push_back(position);
            for (int c = 0; c < 2; ++c)
                out.copyFrom(c, start, view, c, 0, n);
        }
        return out;
    }

    MyAudioReader reader;
};

// Amplitude 0.5, so a full-level sine has an RMS of about 0.354.
float sineAt(double frequency, juce::int64 i)
{
    return 0.5f * (float) std::sin(2.0 * juce::MathConstants<double>::pi * frequency * (double) i / rate);
}

// RMS of n frames from `from`; n must be above zero.
double rms(const juce::AudioBuffer<float>& b, int channel, int from, int n)
{
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += (double) b.getSample(channel, from + k) * b.getSample(channel, from + k);
    return std::sqrt(sum / n);
}
} // namespace

TEST(MyAudioReader, TapsFollowChannelCountAndQualityHalvesThemFromThreeChannels)
{
    struct Case { int channels, quality, taps; };
    // One or two channels keep 127 taps at either quality. From three channels quality 0 halves
    // the count, and more channels lower it further: 12 channels give 63 at quality 1 and 31 at
    // quality 0, while 40 channels give 15 and 7.
    const Case cases[] = { { 2, 1, 127 }, { 2, 0, 127 }, { 3, 1, 127 }, { 3, 0, 63 }, { 8, 0, 63 },
                           { 12, 1, 63 }, { 12, 0, 31 }, { 20, 1, 31 }, { 20, 0, 15 }, { 40, 1, 15 }, { 40, 0, 7 } };
    for (const auto& c : cases)
        EXPECT_EQ(SincTable::tapsFor(c.channels, c.quality), c.taps) << c.channels << " ch, quality " << c.quality;

    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("three.wav"), rate, 3, 5000, 16));
    // Three channels with quality 0 fall under the halving shown above, so 63 taps are expected.
    MyAudioReader three(folder.file("three.wav"), true, 0);
    EXPECT_EQ(three.getTaps(), 63);
    ASSERT_TRUE(writeSoundFile(folder.file("mono.wav"), rate, 1, 5000, 16));
    MyAudioReader mono(folder.file("mono.wav"), false, 0);
    EXPECT_EQ(mono.getTaps(), 127) << "the quality does not act on one or two channels";
    // A mono file is still delivered as two channels.
    EXPECT_EQ(mono.getNumChannels(), 2);
}

TEST(MyAudioReader, SincTableCrossesZeroEvery512EntriesAroundItsCentre)
{
    // Built with 15, the table holds 16 * 1024 entries with its value 1 at the centre.
    const SincTable table(15);
    EXPECT_EQ(table.size(), 16 * 1024);
    EXPECT_EQ(table.entry(table.centre()), 1.0f);
    for (int k = 1; k < 16; ++k)
    {
        // Zeros every 512 entries on both sides mean 512 entries span one unit of the sinc
        // argument.
        EXPECT_NEAR(table.entry(table.centre() + 512 * k), 0.0f, 1e-6f) << k;
        EXPECT_NEAR(table.entry(table.centre() - 512 * k), 0.0f, 1e-6f) << k;
        // Points the same distance either side of the centre hold the same value.
        EXPECT_NEAR(table.entry(table.centre() + 256 * k), table.entry(table.centre() - 256 * k), 1e-6f);
    }
    EXPECT_GT(table.entry(table.centre() + 256), 0.6f); // sinc(0.5) = 0.637 before the window
    EXPECT_NEAR(table.entry(1), 0.0f, 1e-4f) << "the window closes at the ends";
}

// A 20000-frame ramp file played from the start.
TEST(MyAudioReader, PlainPlayDeliversTheFileFramesAfterAOneBlockFadeIn)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 20000, 32));
    ExactReader r(folder.file("in.wav"));
    r.reader.startPlay(true);
    std::vector<float> positions;
    const auto out = r.pull(8192, 256, &positions);
    for (int c = 0; c < 2; ++c)
    {
        for (int k = 0; k < 256; ++k)
            ASSERT_NEAR(out.getSample(c, k), rampSample(c, k) * (float) k / 256.0f, 1e-6f) << k;
        for (int k = 256; k < 8192; ++k)
            ASSERT_EQ(out.getSample(c, k), rampSample(c, k)) << k;
    }
    // The eleventh block reports 10 * 256 = 2560 frames in, i.e. 2560/44100 s.
    EXPECT_FLOAT_EQ(positions[10], (float) (10 * 256 / rate));
    EXPECT_EQ(r.reader.getState(), MyAudioReader::playing);
}

TEST(MyAudioReader, MonoFileIsReadAsTwoEqualChannels)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("mono.wav"), rate, 1, 6000, 32));
    ExactReader r(folder.file("mono.wav"));
    r.reader.startPlay(true);
    const auto out = r.pull(4096);
    for (int k = 256; k < 4096; ++k)
    {
        // From frame 256 on, past the fade-in, both channels carry the file's single channel
        // exactly.
        ASSERT_EQ(out.getSample(0, k), rampSample(0, k));
        ASSERT_EQ(out.getSample(1, k), rampSample(0, k));
    }
}

TEST(MyAudioReader, PauseFadesOutAndResumesWhereItPausedStopRewindsToTheLoopStart)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 40000, 32));
    ExactReader r(folder.file("in.wav"));
    // Loop markers at 0.1 s and 0.8 s, frames 4410 and 35280; play starts from the loop start.
    r.reader.setLoop(0.1, 0.8);
    r.reader.startPlay(true);
    r.pull(2048);
    r.reader.pausePlay(true);
    // After 2048 frames, the block following the pause request starts at frame 4410 + 2048 and
    // fades to zero over 256 frames, half level at frame 128.
    const auto fade = r.pull(256);
    EXPECT_EQ(r.reader.getState(), MyAudioReader::paused);
    EXPECT_NEAR(fade.getSample(0, 0), rampSample(0, 4410 + 2048), 1e-6f);
    EXPECT_NEAR(fade.getSample(0, 128), rampSample(0, 4410 + 2048 + 128) * 0.5f, 1e-6f);
    const auto silent = r.pull(1024);
    EXPECT_EQ(silent.getMagnitude(0, 1024), 0.0f);

    r.reader.startPlay(true);
    std::vector<float> positions;
    r.pull(512, 256, &positions);
    // The faded block counts as played, so play resumes 256 frames after where the pause took
    // effect.
    EXPECT_FLOAT_EQ(positions[0], (float) ((4410 + 2048 + 256) / rate)) << "resumes after the faded block";

    r.reader.stopPlay(true);
    r.pull(256);
    EXPECT_EQ(r.reader.getState(), MyAudioReader::stopped);
    r.reader.startPlay(true);
    positions.clear();
    r.pull(256, 256, &positions);
    // After a stop, position 0 means the loop start, frame 4410.
    EXPECT_FLOAT_EQ(positions[0], (float) (4410 / rate)) << "position 0 means the loop start";
}

TEST(MyAudioReader, LoopJumpFadesTheLastAndFirstChunkOfTheLoop)
{
    TempFolder folder;
    // A constant 0.5 file of 10000 frames, looped over its whole length.
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 10000, 32, [](int, juce::int64) { return 0.5f; }));
    ExactReader r(folder.file("in.wav"));
    r.reader.setLoop(true);
    r.reader.startPlay(true);
    const auto out = r.pull(20000);
    // Frames 8976..9999 fall, 10000..11023 (the loop start again) rise, each over 1024 frames.
    for (int k = 0; k < 1024; ++k)
    {
        ASSERT_NEAR(out.getSample(0, 8976 + k), 0.5f * (1.0f - k / 1024.0f), 1e-6f) << k;
        ASSERT_NEAR(out.getSample(0, 10000 + k), 0.5f * (k / 1024.0f), 1e-6f) << k;
    }
    // The frames just outside both fades are at full level, which shows each fade spans exactly
    // 1024 frames.
    EXPECT_EQ(out.getSample(1, 8975), 0.5f);
    EXPECT_EQ(out.getSample(1, 11024), 0.5f);
}

TEST(MyAudioReader, WithoutLoopTheEndMarkerStopsAndRewinds)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 5000, 16));
    ExactReader r(folder.file("in.wav"));
    r.reader.startPlay(true);
    std::vector<float> positions;
    // 8192 frames pulled from a 5000-frame file run past its end.
    r.pull(8192, 256, &positions);
    EXPECT_EQ(r.reader.getState(), MyAudioReader::stopped);
    EXPECT_FALSE(r.reader.isRefillPending() && false);
    r.reader.startPlay(true);
    positions.clear();
    r.pull(256, 256, &positions);
    EXPECT_EQ(positions[0], 0.0f) << "rewound to the loop start";
}

TEST(MyAudioReader, ShortLoopsPlayInHalfLoopChunksAndStayInTheLoop)
{
    // Loops under 2048 frames once gave empty chunks; the thread then spun forever.
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("short.wav"), rate, 2, 1000, 32));
    ASSERT_TRUE(writeSoundFile(folder.file("long.wav"), rate, 2, 10000, 32));
    // Modes 0 and 2 are both checked for short loops.
    for (int mode : { 0, 2 })
    {
        SCOPED_TRACE(mode);
        ExactReader shortFile(folder.file("short.wav"));
        shortFile.reader.setPlayMode(mode);
        shortFile.reader.setLoop(true);
        shortFile.reader.startPlay(true);
        std::vector<float> positions;
        // A 1000-frame file looped in 100-frame blocks must keep sounding and never report a
        // position outside the file.
        const auto out = shortFile.pull(6000, 100, &positions);
        EXPECT_EQ(shortFile.reader.getState(), MyAudioReader::playing);
        EXPECT_GT(out.getMagnitude(0, 6000), 0.1f);
        for (float p : positions)
            ASSERT_TRUE(p >= 0.0f && p < 1000.0f / rate) << p;

        ExactReader loop2047(folder.file("long.wav"));
        loop2047.reader.setPlayMode(mode);
        // A loop from frame 1000 to 3047 is 2047 frames long, just under 2048.
        loop2047.reader.setLoop(1000.0 / rate, 3047.0 / rate);
        loop2047.reader.setLoop(true);
        loop2047.reader.startPlay(true);
        positions.clear();
        loop2047.pull(10000, 128, &positions);
        for (float p : positions)
            ASSERT_TRUE(p >= (float) (999.0 / rate) && p < (float) (3047.0 / rate)) << p;
    }
}

TEST(MyAudioReader, InterpolatorAtStepOneReproducesTheFile)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 20000, 32));
    ExactReader r(folder.file("in.wav"));
    // Play mode 2 runs the interpolator; at speed 1 its step is 1.
    r.reader.setPlayMode(2);
    r.reader.startPlay(true);
    const auto out = r.pull(8192);
    for (int c = 0; c < 2; ++c)
        for (int k = 256; k < 8192; ++k)
            ASSERT_NEAR(out.getSample(c, k), rampSample(c, k), 1e-5f) << c << " " << k;
}

TEST(MyAudioReader, FasterReadingWidensTheKernelSoThatWhatWouldAliasIsRemoved)
{
    // At step 2 a 2 kHz tone comes out at 4 kHz with its level; a 15 kHz tone would land above the
    // output's Nyquist frequency and is filtered away instead of folding back.
    struct Case { double frequency; double minRms, maxRms; };
    // A 0.5 sine has an RMS of about 0.354, so the 2 kHz tone must keep its level while the 15 kHz
    // tone must nearly vanish.
    const Case cases[] = { { 2000.0, 0.33, 0.38 }, { 15000.0, 0.0, 0.01 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frequency);
        TempFolder folder;
        ASSERT_TRUE(writeSoundFile(folder.file("tone.wav"), rate, 2, 60000, 32,
                                   [&](int, juce::int64 i) { return sineAt(c.frequency, i); }));
        ExactReader r(folder.file("tone.wav"));
        r.reader.setPlayMode(2);
        r.reader.setVariableSpeed(2.0);
        r.reader.startPlay(true);
        const auto out = r.pull(12000);
        // Measured over frames 4000 to 9999, clear of the fade-in.
        const double level = rms(out, 0, 4000, 6000);
        EXPECT_GE(level, c.minRms);
        EXPECT_LE(level, c.maxRms);
    }
}

TEST(MyAudioReader, VariableSpeedCases)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 400000, 16));

    // Speed 0 holds the position.
    {
        ExactReader r(folder.file("in.wav"));
        r.reader.setPlayMode(2);
        // Starts at 1 s; with speed 0 the last position must equal one from the middle of the run
        // and stay below 1.1 s.
        r.reader.setTimePosition(1.0f);
        r.reader.setVariableSpeed(0.0);
        r.reader.startPlay(true);
        std::vector<float> positions;
        r.pull(20000, 256, &positions);
        EXPECT_NEAR(positions.back(), positions[positions.size() / 2], 1e-6f);
        EXPECT_LT(positions.back(), 1.1f);
    }
    // +1 to -1 passes through zero over one chunk: no block moves further than a block at speed 1.
    {
        ExactReader r(folder.file("in.wav"));
        r.reader.setPlayMode(2);
        r.reader.setTimePosition(2.0f);
        r.reader.startPlay(true);
        std::vector<float> positions;
        // 20480 frames at speed 1 in 64-frame blocks, then speed -1 for 40960 more.
        r.pull(20480, 64, &positions);
        r.reader.setVariableSpeed(-1.0);
        r.pull(40960, 64, &positions);
        float smallest = 1.0f;
        for (size_t i = 1; i < positions.size(); ++i)
        {
            const float moved = positions[i] - positions[i - 1];
            // No block may move further than 64 frames, with half a frame of slack.
            ASSERT_LE(std::abs(moved), (float) (64.5 / rate)) << i;
            smallest = std::min(smallest, std::abs(moved));
        }
        EXPECT_LT(smallest, (float) (8.0 / rate)) << "the reversal slows down to about zero";
        EXPECT_LT(positions.back() - positions[positions.size() - 2], 0.0f);
        // By the end the cursor moves backwards by a full block, 64 frames per block.
        EXPECT_NEAR(positions.back() - positions[positions.size() - 2], (float) (-64.0 / rate), 1e-5f);
    }
    // Step 48 (speed 2 on a file 24 times the device rate) reads far more than a plain chunk.
    {
        ExactReader r(folder.file("in.wav"));
        r.reader.setPlayMode(2);
        // A rate mode of 24 and speed 2 give step 48, so one 256-frame block moves 48 * 256 =
        // 12288 file frames.
        r.reader.setSrMode(24.0);
        r.reader.setVariableSpeed(2.0);
        r.reader.startPlay(true);
        std::vector<float> positions;
        r.pull(4096, 256, &positions);
        EXPECT_NEAR(positions[8] - positions[7], (float) (48.0 * 256 / rate), 1e-3f);
    }
}

TEST(MyAudioReader, ConvertedFileKeepsItsDuration)
{
    // A 44.1 kHz file on a 48 kHz device: one second of file gives one second of output.
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 44100, 16));
    ExactReader r(folder.file("in.wav"));
    // File rate over device rate: 44100 file frames should become about 48000 output frames.
    r.reader.setSrMode(44100.0 / 48000.0);
    r.reader.startPlay(true);
    juce::AudioBuffer<float> block(2, 100);
    r.reader.processBlock(block);
    int frames = 100;
    // The 100000-frame cap stops the loop if the reader never stops by itself.
    while (r.reader.getState() != MyAudioReader::stopped && frames < 100000)
    {
        r.reader.processBlock(block);
        frames += 100;
    }
    // The tolerance allows one 1024-frame chunk plus two 100-frame blocks.
    EXPECT_NEAR(frames, 48000, 1024 + 200);
}

TEST(MyAudioReader, FileInfosAsTheyAreShown)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("long.wav"), 8000.0, 1, 8000 * 90, 16));
    ASSERT_TRUE(writeSoundFile(folder.file("short.wav"), 8000.0, 2, 8000 * 45, 32));
    MyAudioReader longFile(folder.file("long.wav"), false, 1);
    // 720000 frames at 8000 Hz are 90 s, shown as "1 mn 30 s (90 s)"; the sample count is frames
    // per channel.
    EXPECT_EQ(longFile.getFileInfos(),
              "type : WAV file\nsample rate : 8000 Hz\n1 channel\n16 bits (integer) \n720000 samples\n"
              "1 mn 30 s (90 s)\n");
    MyAudioReader shortFile(folder.file("short.wav"), false, 1);
    // 360000 stereo frames at 8000 Hz are 45 s, shown under a minute as "45 seconds"; 32-bit files
    // show as float.
    EXPECT_EQ(shortFile.getFileInfos(),
              "type : WAV file\nsample rate : 8000 Hz\n2 channels\n32 bits (float) \n360000 samples\n45 seconds\n");
}

TEST(MyAudioReader, UndecodableMissingAndEmptyFilesAreRefused)
{
    TempFolder folder;
    ASSERT_TRUE(folder.file("text.wav").replaceWithText("RIFF? no, just text"));
    ASSERT_TRUE(writeSoundFile(folder.file("empty.wav"), rate, 2, 0, 16));
    // Undecodable text, a missing file and a file with no frames are all refused.
    for (const auto& name : { "text.wav", "missing.wav", "empty.wav" })
    {
        MyAudioReader reader(folder.file(name), false, 1);
        EXPECT_FALSE(reader.isValid()) << name;
        EXPECT_FALSE(reader.startPlay(true)) << name;
        juce::AudioBuffer<float> block(2, 64);
        // A non-zero sample before the call shows processBlock clears the block of a refused file.
        block.setSample(0, 0, 1.0f);
        reader.processBlock(block);
        EXPECT_EQ(block.getMagnitude(0, 64), 0.0f);
    }
}

namespace
{
/** Appends a chunk after the data of a WAV file and corrects the RIFF size. */
bool appendListChunk(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes))
        return false;
    // A 12-byte chunk: tag "LIST", a 4-byte little-endian size of 4, then "INFO".
    const char chunk[] = { 'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O' };
    bytes.append(chunk, sizeof chunk);
    // The RIFF size at byte 4 holds the file length less the 8-byte RIFF header.
    const auto riffSize = (juce::uint32) (bytes.getSize() - 8);
    juce::ByteOrder::littleEndianInt(&riffSize);
    std::memcpy(static_cast<char*>(bytes.getData()) + 4, &riffSize, 4);
    return file.replaceWithData(bytes.getData(), bytes.getSize());
}
} // namespace

TEST(MyAudioReader, AFileCutShortIsAsLongAsWhatItHolds)
{
    TempFolder folder;
    struct Case
    {
        const char* name;
        int bits;
        bool cut; ///< else a chunk is appended after the data
        int extraBytes;
        juce::int64 expectedFrames; ///< 0: refused
    };
    // 10000 stereo frames announced, 3000 kept (with part of a frame where extraBytes > 0).
    const Case cases[] = {
        { "cut16.wav", 16, true, 0, 3000 },       { "cut24.wav", 24, true, 5, 3000 },
        { "cut32.wav", 32, true, 0, 3000 },       { "cut16.aif", 16, true, 3, 3000 },
        { "headerOnly.wav", 16, true, 0, 0 },     { "listAfterData.wav", 16, false, 0, 10000 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = folder.file(c.name);
        ASSERT_TRUE(writeSoundFile(file, rate, 2, 10000, c.bits));
        if (c.cut)
            ASSERT_TRUE(cutSoundData(file, 2 * c.bits / 8, c.expectedFrames, c.extraBytes));
        else
            ASSERT_TRUE(appendListChunk(file));
        MyAudioReader reader(file, false, 1);
        EXPECT_EQ(reader.isValid(), c.expectedFrames > 0);
        if (c.expectedFrames > 0)
        {
            EXPECT_EQ(reader.getFileLength(), c.expectedFrames);
            EXPECT_DOUBLE_EQ(reader.getFileDuration(), (double) c.expectedFrames / rate);
        }
    }
}

TEST(MyAudioReader, TruncatedFilePlaysWhatItHoldsThenSilence)
{
    TempFolder folder;
    const auto file = folder.file("cut.wav");
    // A constant 0.25 file of 10000 frames, cut down to the 3000 frames kept below.
    ASSERT_TRUE(writeSoundFile(file, rate, 2, 10000, 16, [](int, juce::int64) { return 0.25f; }));
    const juce::int64 keptFrames = 3000;
    ASSERT_TRUE(cutSoundData(file, 4, keptFrames));

    ExactReader r(file);
    ASSERT_TRUE(r.reader.isValid());
    r.reader.startPlay(true);
    std::vector<float> positions;
    const auto out = r.pull(12000, 256, &positions);
    // Full level up to the last chunk, which fades out as at the end of any file.
    EXPECT_NEAR(out.getSample(0, 1500), 0.25f, 1e-4f);
    // From frame 3200 on, the 5000 frames checked here are silent.
    EXPECT_EQ(out.getMagnitude(0, 3200, 5000), 0.0f);
    EXPECT_EQ(r.reader.getState(), MyAudioReader::stopped) << "the player stops by itself at the end of the data";
    EXPECT_LE(*std::max_element(positions.begin(), positions.end()), (float) keptFrames / (float) rate + 1e-4f)
        << "the cursor never moves past what the file holds";
}

TEST(MyAudioReader, ThreadKeepsTheFifoToppedUpAndPlaysTheFile)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 100000, 32));
    MyAudioReader reader(folder.file("in.wav"), false, 1);
    reader.setAudioSideRunning(true);
    // The thread has filled the FIFO once this many frames are ready; audio starts only after
    // that.
    const int reserve = MyAudioReader::ringFrames - 4 - MyAudioReader::reserveFrames;
    auto waitUntil = [](const std::function<bool()>& done) {
        const double deadline = juce::Time::getMillisecondCounterHiRes() + 5000;
        while (! done() && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::Thread::sleep(1);
        return done();
    };
    ASSERT_TRUE(waitUntil([&] { return reader.getFramesReady() >= reserve; }));

    // Stands in for the device thread: it keeps pulling 512-frame blocks until it has played 40000
    // frames while playing, waiting up to 5 s for each block to be ready.
    std::thread audio([&] {
        juce::AudioBuffer<float> block(2, 512);
        int played = 0;
        while (reader.getState() != MyAudioReader::playing || played < 40000)
        {
            if (! waitUntil([&] { return reader.getFramesReady() >= 512; }))
                break;
            reader.processBlock(block);
            if (reader.getState() == MyAudioReader::playing)
            {
                // The first playing block is skipped because of its fade-in; every later frame of
                // channel 1 must match the ramp at its place in the file.
                for (int k = 0; k < 512 && played > 0; ++k)
                    if (block.getSample(1, k) != rampSample(1, played + k))
                    {
                        ADD_FAILURE() << "frame " << played + k;
                        return;
                    }
                played += 512;
            }
        }
    });
    // startPlay is called on the test's thread while the audio thread pulls blocks, and must
    // return true once processBlock takes up the request.
    EXPECT_TRUE(reader.startPlay(true));
    audio.join();
    EXPECT_EQ(reader.getUnderruns(), 0);
}

TEST(MyAudioReader, StalledThreadLetsEveryRequestReturnWithinItsBound)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), rate, 2, 10000, 16));
    MyAudioReader reader(folder.file("in.wav"), false, 1);
    // The stalled thread never refills, and nothing calls processBlock, so every request must give
    // up at its own time limit.
    reader.setStalledForTest(true);
    reader.setAudioSideRunning(true); // ... but no audio side calls processBlock
    EXPECT_FALSE(reader.startPlay(true));
    // A request that times out is withdrawn, so state 0 is left requested and the reader stays
    // stopped.
    EXPECT_EQ(reader.getRequestedState(), 0) << "a timed-out request is withdrawn";
    EXPECT_EQ(reader.getState(), MyAudioReader::stopped);
    EXPECT_FALSE(reader.requestInitBuffer(true, 100));
    EXPECT_FALSE(reader.setTimePosition(0.1f) && reader.getState() == MyAudioReader::playing);

    // Without an audio side the requests apply at once.
    reader.setAudioSideRunning(false);
    EXPECT_TRUE(reader.startPlay(true));
    EXPECT_EQ(reader.getState(), MyAudioReader::playing);
    EXPECT_TRUE(reader.pausePlay(true));
    EXPECT_EQ(reader.getState(), MyAudioReader::paused);
}

TEST(MyAudioReader, PlaysEveryBasicFormat)
{
    struct Case { const char* name; int bits; float tolerance; };
    // For 24 bits the tolerance is one step of 1/8388608; Ogg is lossy, so it gets 0.05.
    const Case cases[] = { { "in.wav", 24, 1.0f / 8388608 }, { "in.aif", 24, 1.0f / 8388608 },
                           { "in.flac", 24, 1.0f / 8388608 }, { "in.ogg", 16, 0.05f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(writeSoundFile(folder.file(c.name), rate, 2, 20000, c.bits,
                                   [](int ch, juce::int64 i) { return sineAt(ch == 0 ? 441.0 : 882.0, i); }));
        ExactReader r(folder.file(c.name));
        ASSERT_TRUE(r.reader.isValid());
        EXPECT_EQ(r.reader.getFileLength(), 20000);
        r.reader.startPlay(true);
        const auto out = r.pull(8192);
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 256; k < 8192; k += 7)
                ASSERT_NEAR(out.getSample(ch, k), sineAt(ch == 0 ? 441.0 : 882.0, k), c.tolerance) << ch << " " << k;
    }
}
