// The standalone player's audio core.
//
// ReaderFill: seconds of output per CPU second of the sound-file reader's filling pass, at the
// steps the player meets: plain play, a 44.1 kHz file on a 48 kHz device (0.91875), half speed
// both ways, double speed, and a 192 kHz file at double speed on 48 kHz (8).
//
// StreamerBlock: CPU cost of a 256-frame stereo device block playing a file through Tolvane over
// Tolvane's processBlock alone on the same frames. Both run interleaved in one loop so that a
// loaded machine weighs on both alike; the reader's own thread is not counted.

#include "AudioFilterStreamer.h"
#include "HostAdapter.h"
#include "MyAudioReader.h"
#include "Tolvane.h"
#include "tests/support/FakeAudioDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>

namespace
{
constexpr double kDeviceRate = 48000.0;

/** Sound files written once into a temp folder, removed at exit. */
class BenchFiles
{
public:
    ~BenchFiles() { folder.deleteRecursively(); }

    /** A sine file of `seconds` at `rate` with `channels` channels, 24-bit WAV. */
    juce::File get(double rate, int channels, double seconds)
    {
        const auto name = juce::String(rate) + "-" + juce::String(channels) + "-" + juce::String(seconds) + ".wav";
        auto file = folder.getChildFile(name);
        if (! file.existsAsFile() && folder.createDirectory())
            write(file, rate, channels, (int) (rate * seconds));
        return file;
    }

private:
    static bool write(const juce::File& file, double rate, int channels, int frames)
    {
        juce::AudioBuffer<float> samples(channels, frames);
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < frames; ++k)
                samples.setSample(c, k, 0.5f * (float) std::sin(2.0 * juce::MathConstants<double>::pi
                                                                 * (220.0 + 110.0 * c) * k / rate));
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(new juce::FileOutputStream(file), rate, (unsigned int) channels, 24, {}, 0));
        return writer != nullptr && writer->writeFromAudioSampleBuffer(samples, 0, frames);
    }

    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("zarq-standalone-bench", "", false);
};

BenchFiles& benchFiles()
{
    static BenchFiles files;
    return files;
}

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

//==================================================================================================

struct StepCase
{
    const char* label;
    int playMode;
    double speed;
    double rateRatio; ///< file rate over device rate
};

const StepCase stepCases[] = {
    { "step 1 plain", 0, 1.0, 1.0 },     { "step 0.91875 (44.1 on 48 kHz)", 0, 1.0, 0.91875 },
    { "step +0.5", 2, 0.5, 1.0 },        { "step -0.5", 2, -0.5, 1.0 },
    { "step 2", 2, 2.0, 1.0 },           { "step 8 (192 kHz, speed 2, on 48 kHz)", 2, 2.0, 4.0 },
};

/** range(0): taps (127: stereo file; 63: a three-channel file at quality 0, the only way a file
    gets 63 taps); range(1): index into stepCases. */
void ReaderFill(benchmark::State& state)
{
    const int taps = (int) state.range(0);
    const auto& step = stepCases[state.range(1)];
    const int channels = taps == 127 ? 2 : 3;
    const int quality = taps == 127 ? 1 : 0;
    const double fileRate = kDeviceRate * step.rateRatio;
    state.SetLabel(std::string(step.label) + ", " + std::to_string(channels) + " ch");

    MyAudioReader reader(benchFiles().get(fileRate, channels, 10.0), false, quality);
    if (! reader.isValid() || reader.getTaps() != taps)
    {
        state.SkipWithError("reader not as expected");
        return;
    }
    reader.setAudioSideRunning(true);
    reader.setNonRealTime(true);
    reader.setPlayMode(step.playMode);
    reader.setSrMode(step.rateRatio);
    if (step.playMode == 2)
        reader.setVariableSpeed(step.speed);
    reader.setLoop(true);
    reader.requestInitBuffer(false, 0);
    reader.startPlay(false);

    // Each block makes the reader fill what it takes; the copy out of the FIFO is a small part.
    constexpr int block = MyAudioReader::chunkFrames;
    juce::AudioBuffer<float> buffer(2, block);
    for (int k = 0; k < 32; ++k)
        reader.processBlock(buffer);

    for (auto _ : state)
    {
        reader.processBlock(buffer);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }

    if (reader.getState() != MyAudioReader::playing)
        state.SkipWithError("the reader stopped playing");
    // Seconds of output per CPU second.
    state.counters["x_realtime"] =
        benchmark::Counter((double) state.iterations() * block / kDeviceRate, benchmark::Counter::kIsRate);
}

//==================================================================================================

DeliverableInfo tolvaneInfo()
{
    DeliverableInfo info;
    info.name = "Zarq Tolvane Stereo";
    info.code = fourCharCode("ZTos");
    return info;
}

void StreamerBlock(benchmark::State& state)
{
    constexpr int frames = 256;
    const auto file = benchFiles().get(kDeviceRate, 2, 10.0);

    // Tolvane at its defaults both ways: the lighter the effect, the larger the path's share.
    HostAdapter<Tolvane> streamed(tolvaneInfo());
    AudioFilterStreamer streamer(&streamed, nullptr);
    if (! streamer.initAudioReader(file))
    {
        state.SkipWithError("file did not load");
        return;
    }
    streamer.setLoop(true);
    streamer.setFileReady(true);
    streamer.startPlay(); // no device yet: applies at once
    zarqtest::FakeAudioDevice device(kDeviceRate, frames, 0, 2);
    streamer.audioDeviceAboutToStart(&device);

    Tolvane alone(tolvaneInfo());
    alone.prepareToPlay(kDeviceRate, frames);
    juce::MidiBuffer midi;

    // The same frames for the effect alone: the file as the reader delivers it in plain play.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> fileReader(formats.createReaderFor(file));
    juce::AudioBuffer<float> source(2, (int) fileReader->lengthInSamples);
    fileReader->read(&source, 0, source.getNumSamples(), 0, true, true);
    juce::AudioBuffer<float> buffer(2, frames), deviceOut(2, frames);
    int sourcePosition = 0;

    const juce::AudioIODeviceCallbackContext context {};
    auto streamerBlock = [&] {
        streamer.audioDeviceIOCallbackWithContext(nullptr, 0, deviceOut.getArrayOfWritePointers(), 2, frames, context);
    };
    auto aloneBlock = [&] {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom(c, 0, source, c, sourcePosition, frames);
        sourcePosition = (sourcePosition + frames) % (source.getNumSamples() - frames);
        alone.processBlock(buffer, midi);
    };
    auto waitForFrames = [&] {
        // The reader's thread tops the FIFO up; a block waits for it rather than count an underrun.
        const double deadline = juce::Time::getMillisecondCounterHiRes() + 2000.0;
        while (streamer.getReader()->getFramesReady() < frames && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::Thread::yield();
    };

    for (int k = 0; k < (int) (kDeviceRate / frames); ++k)
    {
        waitForFrames();
        streamerBlock();
        aloneBlock();
    }
    const auto underrunsBefore = streamer.getReader()->getUnderruns();

    double streamerSeconds = 0.0, aloneSeconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        waitForFrames();
        state.ResumeTiming();
        const double t0 = threadCpuSeconds();
        streamerBlock();
        const double t1 = threadCpuSeconds();
        aloneBlock();
        const double t2 = threadCpuSeconds();
        streamerSeconds += t1 - t0;
        aloneSeconds += t2 - t1;
        benchmark::DoNotOptimize(deviceOut.getReadPointer(0));
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }

    const double n = (double) state.iterations();
    state.counters["streamer_us"] = 1.0e6 * streamerSeconds / n;
    state.counters["tolvane_us"] = 1.0e6 * aloneSeconds / n;
    state.counters["ratio"] = aloneSeconds > 0.0 ? streamerSeconds / aloneSeconds : 0.0;
    state.counters["underruns"] = (double) (streamer.getReader()->getUnderruns() - underrunsBefore);
    streamer.audioDeviceStopped();
}
} // namespace

BENCHMARK(ReaderFill)
    ->ArgsProduct({ { 127, 63 }, { 0, 1, 2, 3, 4, 5 } })
    ->ArgNames({ "taps", "step" })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StreamerBlock)->Unit(benchmark::kMicrosecond);
