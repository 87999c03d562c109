/*
 * Checks a streamer that sits on the audio device callback and feeds live input or a played sound
 * file through a hosted effect to the device outputs. It also covers the streamer's gain, meters,
 * rate texts, file checks, offline rendering and recording. SliceCountingEffect wraps the test
 * effect and records how the streamer cuts each device block into effect calls. DeviceBlock
 * performs one callback with a known input and output prefilled with a stale value. Most tests
 * build an effect and a streamer, start a FakeAudioDevice with audioDeviceAboutToStart, configure
 * it, run blocks and end with audioDeviceStopped. The last test runs the callback on its own
 * thread while the test thread sends controls.
 */
#include "AudioFilterStreamer.h"
#include "FakeAudioDevice.h"
#include "HostAdapter.h"
#include "SoundFiles.h"
#include "TestEffect.h"
#include "Tolvane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <thread>

using namespace zarqtest;

namespace
{
/** The test effect (unity gain at its defaults), counting the slices it is handed. */
class SliceCountingEffect : public TestEffect
{
public:
    explicit SliceCountingEffect(const DeliverableInfo& info) : TestEffect(info) {}
    // Counts the call and its length before delegating, so every slice the streamer hands over is
    // seen, including the last short one of a block.
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        ++slices;
        longestSlice = juce::jmax(longestSlice, buffer.getNumSamples());
        TestEffect::processBlock(buffer, midi);
    }
    using TestEffect::processBlock;
    // Number of processBlock calls since construction; CallbackCases compares it with the device
    // block length divided into 1024-frame slices.
    int slices = 0;
    // Largest buffer length seen in any call; expected never to exceed 1024.
    int longestSlice = 0;
};

using Effect = HostAdapter<SliceCountingEffect>;

// Describes the Tolvane effect for the HostAdapter in the offline render test.
DeliverableInfo tolvaneInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Tolvane Stereo";
    info.code = fourCharCode("ZTos");
    info.format = DeliverableInfo::Format::vst;
    return info;
}

/** Calls the device callback with `ins` and `outs` channels of `frames` frames. */
struct DeviceBlock
{
    // Each buffer gets at least one channel even for zero ins or outs, so it stays usable, while
    // numIns and numOuts keep the requested counts handed to the callback. Input channel c at
    // frame k is 0.1 × (c + 1) × sin(0.01 k); for example channel 1 at frame 100 is 0.2 × sin(1) ≈
    // 0.168. Distinct channels let a test tell which input reached which output.
    DeviceBlock(int ins, int outs, int frames) : input(juce::jmax(1, ins), frames), output(juce::jmax(1, outs), frames), numIns(ins), numOuts(outs)
    {
        for (int c = 0; c < input.getNumChannels(); ++c)
            for (int k = 0; k < frames; ++k)
                input.setSample(c, k, 0.1f * (float) (c + 1) * (float) std::sin(0.01 * k));
        output.clear();
        // Filling with 0.77 makes any output sample the streamer fails to write show up as a
        // mismatch instead of as a lucky zero.
        for (int c = 0; c < output.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill(output.getWritePointer(c), 0.77f, frames); // stale data
    }

    // With nullInputs the first input pointer is replaced by nullptr, as some devices pass for
    // inactive channels.
    void run(AudioFilterStreamer& streamer, bool nullInputs = false)
    {
        const juce::AudioIODeviceCallbackContext context {};
        std::vector<const float*> ins;
        for (int c = 0; c < numIns; ++c)
            ins.push_back(nullInputs && c == 0 ? nullptr : input.getReadPointer(c));
        // The frame count comes from the output buffer, which has the same length as the input.
        streamer.audioDeviceIOCallbackWithContext(ins.data(), numIns, output.getArrayOfWritePointers(), numOuts,
                                                  output.getNumSamples(), context);
    }

    juce::AudioBuffer<float> input, output;
    int numIns, numOuts;
};

// Converts an amplitude ratio to decibels: 1 gives 0 dB and 0.5 about −6.02 dB; a ratio of 0 gives
// minus infinity.
float decibels(float ratio)
{
    return 20.0f * std::log10(ratio);
}
} // namespace

TEST(AudioFilterStreamer, CallbackCases)
{
    struct Case
    {
        const char* name;
        int deviceIns, deviceOuts, effectOuts, frames;
        bool live, optionsOpen;
    };
    const Case cases[] = {
        { "live mono to every output", 1, 2, 2, 256, true, false },
        { "eight outputs on a two-output effect", 2, 8, 2, 256, true, false },
        { "options open", 2, 2, 2, 256, true, true },
        { "one output, scratch for the second", 2, 1, 2, 256, true, false },
        { "a 4096-frame block", 2, 2, 2, 4096, true, false },
        { "a one-frame block", 2, 2, 2, 1, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Effect effect(TestEffect::makeInfo());
        AudioFilterStreamer streamer(&effect, nullptr);
        FakeAudioDevice device(48000.0, c.frames, c.deviceIns, c.deviceOuts);
        streamer.audioDeviceAboutToStart(&device);
        // Two effect inputs and the case's effect output count; "one output, scratch for the
        // second" gives the effect more outputs than the device has.
        streamer.reconfigureEffect(2, c.effectOuts);
        streamer.setInputExternal(c.live);
        streamer.setOptionsOpen(c.optionsOpen);
        // 0.8 is the unity-gain setting (see GainLawActsOnTheSourceOnly), so the expected output
        // is the input unchanged.
        streamer.setGain(0.8f);
        DeviceBlock block(c.deviceIns, c.deviceOuts, c.frames);
        block.run(streamer);

        for (int j = 0; j < c.deviceOuts; ++j)
            for (int k = 0; k < c.frames; ++k)
            {
                float expected = 0.0f;
                if (! c.optionsOpen && j < c.effectOuts)
                    expected = block.input.getSample(c.deviceIns == 1 ? 0 : j, k);
                ASSERT_NEAR(block.output.getSample(j, k), expected, 1e-6f) << "output " << j << " frame " << k;
            }
        if (! c.optionsOpen)
        {
            // Rounding up: 4096 frames gives four slices, while 256 frames or a single frame gives
            // one.
            EXPECT_EQ(effect.slices, (c.frames + 1023) / 1024);
            EXPECT_LE(effect.longestSlice, 1024);
        }
        streamer.audioDeviceStopped();
    }
}

TEST(AudioFilterStreamer, NullDevicePointersAndBlocksLargerThanPreparedAreSafe)
{
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    DeviceBlock unprepared(2, 2, 4096);
    // Existing comment aside, the check below shows the refused block still leaves zeros, not the
    // stale 0.77, in the output.
    unprepared.run(streamer); // no device started: buffers are small, the block is refused silently
    EXPECT_EQ(unprepared.output.getMagnitude(0, 4096), 0.0f);

    FakeAudioDevice device(44100.0, 512, 2, 2);
    streamer.audioDeviceAboutToStart(&device);
    streamer.setInputExternal(true);
    DeviceBlock withNull(2, 2, 512);
    // Input 0 is null, so output 0 is expected to carry input 1's samples.
    withNull.run(streamer, true);
    EXPECT_NEAR(withNull.output.getSample(0, 100), withNull.input.getSample(1, 100), 1e-6f)
        << "the null input is skipped, the next one moves up";
    streamer.audioDeviceStopped();
}

// The four cases fit dB = 120 × (value − 0.8): 1.0 gives +24, 0.5 gives −36 and 0 gives −96, with
// 0.8 at exactly 0 dB.
TEST(AudioFilterStreamer, GainLawActsOnTheSourceOnly)
{
    struct Case { float value; float decibels; };
    const Case cases[] = { { 0.0f, -96.0f }, { 0.8f, 0.0f }, { 1.0f, 24.0f }, { 0.5f, -36.0f } };
    for (const auto& c : cases)
    {
        Effect effect(TestEffect::makeInfo());
        AudioFilterStreamer streamer(&effect, nullptr);
        streamer.setGain(c.value);
        EXPECT_EQ(streamer.getGain(), c.value);
        EXPECT_NEAR(decibels(streamer.getGainFactor()), c.decibels, 1e-3f);
        if (c.value == 0.8f)
        {
            EXPECT_EQ(streamer.getGainFactor(), 1.0f) << "the default gain leaves samples untouched";
        }

        FakeAudioDevice device(44100.0, 256, 2, 2);
        streamer.audioDeviceAboutToStart(&device);
        streamer.setInputExternal(true);
        DeviceBlock block(2, 2, 256);
        block.run(streamer);
        // The output to input peak ratio on channel 1 must show the same decibels, so the gain is
        // applied before the unity-gain effect and nothing else scales the signal.
        EXPECT_NEAR(decibels(block.output.getMagnitude(1, 0, 256) / block.input.getMagnitude(1, 0, 256)), c.decibels, 1e-2f);
        streamer.audioDeviceStopped();
    }
}

// The expected values fit magnitude = clamp(1 + peak dB / 36, 0, 1). For example 0.125892541 is
// −18 dB and gives 0.5, 0.0158489 is −36 dB and gives 0, and a peak of 2.0 is held at 1.
TEST(AudioFilterStreamer, MagnitudeIsPeakOverThirtySixDecibelsAndReadingResetsIt)
{
    struct Case { float peak; float magnitude; };
    const Case cases[] = { { 1.0f, 1.0f }, { 2.0f, 1.0f }, { 0.125892541f, 0.5f }, { 0.0158489f, 0.0f }, { 0.001f, 0.0f } };
    for (const auto& c : cases)
    {
        Effect effect(TestEffect::makeInfo());
        AudioFilterStreamer streamer(&effect, nullptr);
        FakeAudioDevice device(44100.0, 64, 2, 2);
        streamer.audioDeviceAboutToStart(&device);
        streamer.setInputExternal(true);
        DeviceBlock block(2, 2, 64);
        block.input.clear();
        // A single negative sample on channel 1 checks that the meter takes the absolute peak.
        block.input.setSample(1, 10, -c.peak);
        block.run(streamer);
        EXPECT_NEAR(streamer.getMagnitude(1), c.magnitude, 1e-4f) << c.peak;
        EXPECT_EQ(streamer.getMagnitude(1), 0.0f) << "a read resets the peak";
        EXPECT_EQ(streamer.getMagnitude(0), 0.0f);
        // Channels outside the device's range, above and below, read as zero instead of failing.
        EXPECT_EQ(streamer.getMagnitude(64), 0.0f);
        EXPECT_EQ(streamer.getMagnitude(-1), 0.0f);
        streamer.audioDeviceStopped();
    }
}

// Only 32, 44.1, 48 and 96 kHz get a text; 88.2 and 22.05 kHz, like having no device, give an
// empty string.
TEST(AudioFilterStreamer, RateTextsNameFourRatesAndMarkAnUnsetRate)
{
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    EXPECT_EQ(streamer.getShortSampleRate(), "") << "no device";
    struct Case { double rate; const char* text; };
    const Case cases[] = { { 32000.0, "32 kHz" }, { 44100.0, "44.1 kHz" }, { 48000.0, "48 kHz" },
                           { 96000.0, "96 kHz" }, { 88200.0, "" }, { 22050.0, "" } };
    for (const auto& c : cases)
    {
        FakeAudioDevice device(c.rate, 256);
        streamer.audioDeviceAboutToStart(&device);
        EXPECT_EQ(streamer.getShortSampleRate(), c.text) << c.rate;
        streamer.audioDeviceStopped();
    }

    // Mode 0 asks for the file's rate; a device that cannot switch keeps its own and gets "!".
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), 44100.0, 2, 4000, 16));
    FakeAudioDevice device(48000.0, 256);
    streamer.audioDeviceAboutToStart(&device);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("in.wav")));
    // Mode 0 asks for the file's 44.1 kHz. The fake device stays at 48 kHz, so the rate counts as
    // unset.
    streamer.setSrMode(0, false);
    EXPECT_FALSE(streamer.isRateSet());
    EXPECT_EQ(streamer.getShortSampleRate(), "48 kHz!");
    streamer.audioDeviceStopped();
}

// Mono and stereo files give 0, and the three-channel file gives 3. An empty file, a text file
// with a sound extension, a missing file and a FIFO all give −1.
TEST(AudioFilterStreamer, ValidateAudioFileRefusesWhatCannotPlayAndCountsExtraChannels)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("stereo.wav"), 44100.0, 2, 1000, 16));
    ASSERT_TRUE(writeSoundFile(folder.file("three.aif"), 44100.0, 3, 1000, 16));
    ASSERT_TRUE(writeSoundFile(folder.file("mono.flac"), 44100.0, 1, 1000, 16));
    ASSERT_TRUE(writeSoundFile(folder.file("empty.wav"), 44100.0, 2, 0, 16));
    ASSERT_TRUE(folder.file("text.wav").replaceWithText("not audio"));
    // Opened, it would wait for a writer: this test then hangs.
    ASSERT_EQ(mkfifo(folder.file("pipe.wav").getFullPathName().toRawUTF8(), 0644), 0);
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    struct Case { const char* name; int expected; };
    const Case cases[] = { { "stereo.wav", 0 }, { "mono.flac", 0 }, { "three.aif", 3 },  { "empty.wav", -1 },
                           { "text.wav", -1 },  { "missing.wav", -1 }, { "pipe.wav", -1 } };
    for (const auto& c : cases)
        EXPECT_EQ(streamer.validateAudioFile(folder.file(c.name)), c.expected) << c.name;
}

// Each failing load returns false and leaves getReader pointing at the reader from good.wav.
TEST(AudioFilterStreamer, AnUnplayableFileKeepsTheReaderThatPlays)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("good.wav"), 44100.0, 2, 3000, 16));
    ASSERT_TRUE(folder.file("bad.wav").replaceWithText("not audio"));
    ASSERT_EQ(mkfifo(folder.file("pipe.wav").getFullPathName().toRawUTF8(), 0644), 0);
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("good.wav")));
    auto* kept = streamer.getReader();
    EXPECT_FALSE(streamer.initAudioReader(folder.file("bad.wav")));
    EXPECT_FALSE(streamer.initAudioReader(folder.file("gone.wav")));
    EXPECT_FALSE(streamer.initAudioReader(folder.file("pipe.wav")));
    EXPECT_EQ(streamer.getReader(), kept);
}

TEST(AudioFilterStreamer, PlayHeadReportsSixtyBpmInFourFourAndPlaysOnlyWhileTheReaderPlays)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), 44100.0, 2, 50000, 16));
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    // The reported tempo and signature are checked as fixed at 60 BPM in 4/4; only the playing
    // flag is expected to vary.
    auto check = [&](bool playing) {
        const auto position = streamer.getPosition();
        ASSERT_TRUE(position.hasValue());
        EXPECT_EQ(*position->getBpm(), 60.0);
        EXPECT_EQ(position->getTimeSignature()->numerator, 4);
        EXPECT_EQ(position->getTimeSignature()->denominator, 4);
        EXPECT_EQ(position->getIsPlaying(), playing);
    };
    check(false);
    FakeAudioDevice device(44100.0, 256);
    streamer.audioDeviceAboutToStart(&device);
    streamer.setNonRealTime(true);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("in.wav")));
    streamer.setFileReady(true);
    // A loaded, ready file does not count as playing until startPlay and a processed block.
    check(false);
    streamer.startPlay();
    // No device inputs: the file is the only source.
    DeviceBlock block(0, 2, 256);
    block.run(streamer);
    check(true);
    streamer.pausePlay();
    block.run(streamer);
    check(false);
    streamer.audioDeviceStopped();
}

// The file is 2 s long (88200 frames at 44.1 kHz) and the loop runs from 0.5 s to 1.5 s. Twenty
// 256-frame blocks are about 0.116 s, so the position passes 0.55 s.
TEST(AudioFilterStreamer, BeginFromPauseStaysPausedAtTheLoopStartAndPositionZeroIsTheLoopStart)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), 44100.0, 2, 88200, 16));
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    FakeAudioDevice device(44100.0, 256);
    streamer.audioDeviceAboutToStart(&device);
    streamer.setNonRealTime(true);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("in.wav")));
    streamer.setFileReady(true);
    streamer.setLoop(0.5, 1.5);
    streamer.startPlay();
    DeviceBlock block(0, 2, 256);
    for (int i = 0; i < 20; ++i)
        block.run(streamer);
    EXPECT_GT(streamer.getPlayPosition(), 0.55f);
    streamer.pausePlay();
    block.run(streamer);
    // beginPlay while paused rewinds but keeps the player paused, so the next block is silent.
    streamer.beginPlay();
    block.run(streamer);
    EXPECT_FALSE(streamer.isPlaying());
    EXPECT_EQ(block.output.getMagnitude(0, 256), 0.0f);
    streamer.startPlay();
    block.run(streamer);
    // After startPlay and one block the reported position is exactly the loop start.
    EXPECT_FLOAT_EQ(streamer.getPlayPosition(), 0.5f);

    streamer.setTimePosition(0.0f);
    block.run(streamer);
    block.run(streamer);
    // 256 / 44100 ≈ 0.0058 s is one block, so two blocks after the move the position is expected
    // one block past 0.5 s; setTimePosition(0) therefore lands on the loop start, not the file
    // start.
    EXPECT_NEAR(streamer.getPlayPosition(), 0.5f + 256.0f / 44100.0f, 1e-5f) << "position 0 means the loop start";
    streamer.audioDeviceStopped();
}

// With no device started, the calls below act at once instead of waiting for a callback to answer
// them.
TEST(AudioFilterStreamer, WithoutDeviceControlsReturnAtOnce)
{
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), 44100.0, 2, 8000, 16));
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    streamer.setPlayMode(2);
    streamer.setVariableSpeed(-0.5f);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("in.wav")));
    EXPECT_EQ(streamer.getReader()->getPlayMode(), 2) << "mode and speed given before the reader apply to it";
    EXPECT_EQ(streamer.getVariableSpeed(), -0.5f);
    streamer.startPlay();
    EXPECT_TRUE(streamer.isPlaying());
    streamer.pausePlay();
    EXPECT_FALSE(streamer.isPlaying());
    streamer.beginPlay();
    streamer.setTimePosition(0.1f);
    // Changing the rate needs a device, so it fails here and the rate text stays empty.
    EXPECT_FALSE(streamer.changeSampleRate(48000.0f));
    EXPECT_EQ(streamer.getShortSampleRate(), "");
}

TEST(AudioFilterStreamer, RenderOfflinePlaysTheFileThroughTheEffectAndConvertsItsRate)
{
    TempFolder folder;
    // A 32-bit file makes the comparison with rampSample below exact.
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), 44100.0, 2, 44100, 32));
    {
        Effect effect(TestEffect::makeInfo());
        juce::AudioBuffer<float> out;
        AudioFilterStreamer::RenderOptions options;
        ASSERT_TRUE(AudioFilterStreamer::renderOffline(folder.file("in.wav"), effect, 512, options, out));
        ASSERT_GE(out.getNumSamples(), 44100);
        // Frames before 512 and in the last 1024 are left out; only the interior must come through
        // the effect unchanged.
        for (int c = 0; c < 2; ++c)
            for (int k = 512; k < 44100 - 1024; ++k)
                ASSERT_EQ(out.getSample(c, k), rampSample(c, k)) << c << " " << k;
    }
    struct Case { int srMode; double deviceRate; int expectedFrames; };
    // srMode 1 is expected to render at the device rate (48000 frames from one 44.1 kHz second),
    // and srMode 2 at the file's own rate. The 1536-frame tolerance allows for length added at the
    // ends.
    const Case cases[] = { { 1, 48000.0, 48000 }, { 2, 48000.0, 44100 }, { 1, 44100.0, 44100 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.srMode);
        Effect effect(TestEffect::makeInfo());
        juce::AudioBuffer<float> out;
        AudioFilterStreamer::RenderOptions options;
        options.srMode = c.srMode;
        options.deviceRate = c.deviceRate;
        ASSERT_TRUE(AudioFilterStreamer::renderOffline(folder.file("in.wav"), effect, 256, options, out));
        EXPECT_NEAR(out.getNumSamples(), c.expectedFrames, 1024 + 512);
    }
    juce::AudioBuffer<float> out;
    Effect effect(TestEffect::makeInfo());
    ASSERT_TRUE(folder.file("bad.wav").replaceWithText("no"));
    // Text in place of audio makes the render fail instead of producing a buffer.
    EXPECT_FALSE(AudioFilterStreamer::renderOffline(folder.file("bad.wav"), effect, 256, {}, out));
}

TEST(AudioFilterStreamer, RenderThroughTolvaneGivesSoundAndOnlyFiniteSamples)
{
    TempFolder folder;
    // A mono source, while the checks below read two output channels.
    ASSERT_TRUE(writeSoundFile(folder.file("in.wav"), 44100.0, 1, 30000, 16));
    HostAdapter<Tolvane> tolvane(tolvaneInfo());
    juce::AudioBuffer<float> out;
    AudioFilterStreamer::RenderOptions options;
    ASSERT_TRUE(AudioFilterStreamer::renderOffline(folder.file("in.wav"), tolvane, 4096, options, out));
    // A peak above 0.001 shows the effect produced sound, not only silence.
    EXPECT_GT(out.getMagnitude(0, out.getNumSamples()), 0.001f);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < out.getNumSamples(); ++k)
            ASSERT_TRUE(std::isfinite(out.getSample(c, k)));
}

TEST(AudioFilterStreamer, RecordingTakesTheDeviceOutputAndASecondOnKeepsTheTake)
{
    TempFolder folder;
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    // Recording cannot start before a record file is set, and the record time text is then empty.
    EXPECT_FALSE(streamer.record(true)) << "no record file set";
    EXPECT_EQ(streamer.getRecordTime(), "");
    FakeAudioDevice device(44100.0, 441, 2, 2);
    streamer.audioDeviceAboutToStart(&device);
    streamer.setInputExternal(true);
    // The take goes into a folder that does not exist yet; the record call below is expected to
    // succeed anyway.
    streamer.setRecordFile(folder.file("takes/take.wav"));
    streamer.setRecordBits(2);
    ASSERT_TRUE(streamer.record(true));
    DeviceBlock block(2, 2, 441);
    for (int i = 0; i < 50; ++i)
    {
        block.run(streamer);
        if (i == 20)
        {
            // A second record(true) during a take returns true and keeps the same take running, as
            // the frame count below confirms.
            EXPECT_TRUE(streamer.record(true));
        }
    }
    EXPECT_TRUE(streamer.isRecording());
    streamer.record(false);
    EXPECT_FALSE(streamer.isRecording());
    // 50 blocks of 441 frames are 22050 frames, 0.5 s at 44.1 kHz, shown as "  0: 0:500".
    EXPECT_EQ(streamer.getRecordTime(), "  0: 0:500");
    EXPECT_EQ(streamer.getDroppedFrames(), 0);
    const auto take = readSoundFile(folder.file("takes/take.wav"));
    ASSERT_EQ(take.samples.getNumSamples(), 50 * 441);
    // The last 441 frames of the file must equal the last block's device output exactly, so what
    // is recorded is the output sent to the device.
    for (int k = 0; k < 441; ++k)
        ASSERT_EQ(take.samples.getSample(1, 49 * 441 + k), block.output.getSample(1, k));

    // A plain file where the take's folder should be makes the next record attempt fail.
    ASSERT_TRUE(folder.file("plain").replaceWithText("a file, not a folder"));
    streamer.setRecordFile(folder.file("plain/take.wav"));
    EXPECT_FALSE(streamer.record(true));
    EXPECT_FALSE(streamer.isRecording());
    streamer.audioDeviceStopped();
}

TEST(AudioFilterStreamer, DeviceStopEndsTheTakeWrittenAndClosed)
{
    TempFolder folder;
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    FakeAudioDevice device(44100.0, 256, 2, 2);
    streamer.audioDeviceAboutToStart(&device);
    streamer.setInputExternal(true);
    streamer.setRecordFile(folder.file("take.wav"));
    ASSERT_TRUE(streamer.record(true));
    DeviceBlock block(2, 2, 256);
    for (int i = 0; i < 10; ++i)
        block.run(streamer);
    streamer.audioDeviceStopped();
    EXPECT_FALSE(streamer.isRecording());
    // Ten blocks of 256 frames: all 2560 frames reach the file before audioDeviceStopped returns.
    EXPECT_EQ(readSoundFile(folder.file("take.wav")).samples.getNumSamples(), 2560);
}

TEST(AudioFilterStreamer, ControlsAndFileSwapsWhileTheDeviceThreadRuns)
{
    // The device thread runs blocks while the message thread loads files, moves and loops: the
    // swap happens under the callback lock, requests are answered by the running callback.
    TempFolder folder;
    ASSERT_TRUE(writeSoundFile(folder.file("a.wav"), 44100.0, 2, 60000, 16));
    ASSERT_TRUE(writeSoundFile(folder.file("b.wav"), 48000.0, 1, 30000, 24));
    Effect effect(TestEffect::makeInfo());
    AudioFilterStreamer streamer(&effect, nullptr);
    FakeAudioDevice device(44100.0, 256, 2, 2);
    streamer.audioDeviceAboutToStart(&device);
    ASSERT_TRUE(streamer.initAudioReader(folder.file("a.wav")));
    streamer.setFileReady(true);

    // running stops the device thread; blocks counts finished callbacks so the test thread can
    // wait for progress.
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio([&] {
        DeviceBlock block(2, 2, 256);
        while (running.load())
        {
            block.run(streamer);
            ++blocks;
            std::this_thread::yield();
        }
    });
    // Waits for n more callbacks, giving up after 5 s without failing; the expectations that
    // follow then report any hang.
    auto waitBlocks = [&](int n) {
        const int target = blocks.load() + n;
        const double deadline = juce::Time::getMillisecondCounterHiRes() + 5000;
        while (blocks.load() < target && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::Thread::sleep(1);
    };

    // The simulated device runs faster than real time: loops keep the player from ending.
    streamer.setLoop(true);
    streamer.startPlay();
    EXPECT_TRUE(streamer.isPlaying());
    waitBlocks(20);
    streamer.setLoop(0.2, 0.6);
    streamer.setTimePosition(0.3f);
    EXPECT_TRUE(streamer.isPlaying());
    waitBlocks(20);
    streamer.setPlayMode(2);
    streamer.setVariableSpeed(-1.5f);
    waitBlocks(20);
    EXPECT_TRUE(streamer.isPlaying());
    // A file with a different rate, channel count and bit depth replaces the one playing while
    // callbacks run.
    ASSERT_TRUE(streamer.initAudioReader(folder.file("b.wav")));
    EXPECT_FALSE(streamer.isPlaying()) << "a new file starts stopped";
    streamer.setFileReady(true);
    streamer.setLoop(true);
    streamer.startPlay();
    EXPECT_TRUE(streamer.isPlaying());
    waitBlocks(20);
    streamer.pausePlay();
    EXPECT_FALSE(streamer.isPlaying());
    // As in the single-thread test, beginPlay after a pause leaves the reader paused.
    streamer.beginPlay();
    EXPECT_FALSE(streamer.isPlaying());
    EXPECT_EQ(streamer.getReader()->getState(), MyAudioReader::paused);

    // The thread is joined before audioDeviceStopped so no callback overlaps the stop.
    running = false;
    audio.join();
    streamer.audioDeviceStopped();
}
