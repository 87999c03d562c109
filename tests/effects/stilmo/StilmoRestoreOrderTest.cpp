// A held Stilmo state restored before the host prepares (VST3 allows setState before activation)
// as well as after, at every rate: the capture takes the state's length until the rate is fixed,
// a rate of that length keeps the sound, and a sound that cannot be kept, or a sound block that
// is faulty, is refused as a loader at that rate refuses it, loses nothing held, and is reported
// to the host as a change of the state.

#include "StilmoChunkBlocks.h"
#include "StilmoTestSupport.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace zarqtest;
namespace P = StilmoParam;

namespace stilmoRestoreOrder
{
constexpr int64_t kStandardLength = 524288;
constexpr int kBlock = 512;

/** What a host hears of the effect's state as a whole: the changes that are no parameter's. */
struct StateChangeCounter final : juce::AudioProcessorListener
{
    explicit StateChangeCounter(juce::AudioProcessor& p) : processor(p) { processor.addListener(this); }
    ~StateChangeCounter() override { processor.removeListener(this); }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        if (index == P::hold)
            holdHeard = value;
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++changes;
    }

    juce::AudioProcessor& processor;
    std::atomic<int> changes { 0 };
    std::atomic<float> holdHeard { -1.0f };
};

void prepare(Stilmo& s, double rate)
{
    s.setRateAndBufferSizeDetails(rate, kBlock);
    s.prepareToPlay(rate, kBlock);
}

/** An instance of the build's own layout that no host has prepared yet. */
std::unique_ptr<TestedStilmo> unprepared(bool mono)
{
    return std::make_unique<TestedStilmo>(mono);
}

/** An instance prepared at `rate` that recorded a sine and then held it, its loops over the
    newest 3 % of the capture, its first program named "Saved". */
std::unique_ptr<TestedStilmo> heldAt(double rate, bool mono = false)
{
    auto s = preparedStilmo(mono, mono ? 1 : 2, 2, rate);
    s->setParameterNotifyingHost(P::duration, 0.025f);
    s->setParameterNotifyingHost(P::center, 0.9825f);
    StilmoSine signal { 0.0, rate };
    runStilmo(*s, signal, (int) (s->getBufferSize() / 20 / kBlock) + 1);
    s->setParameterNotifyingHost(P::hold, 1.0f);
    runStilmo(*s, signal, 8);
    s->changeProgramName(0, "Saved");
    return s;
}

void load(Stilmo& s, const Bytes& chunk)
{
    s.setStateInformation(chunk.data(), (int) chunk.size());
}

/** Channel 0 of `blocks` blocks of a sine played through `s`. */
std::vector<float> play(Stilmo& s, double rate, int blocks)
{
    StilmoSine signal { 0.0, rate };
    juce::AudioBuffer<float> buffer(2, kBlock);
    juce::MidiBuffer midi;
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        signal.fill(buffer);
        s.processBlock(buffer, midi);
        out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + kBlock);
    }
    return out;
}

float peakOf(const std::vector<float>& v)
{
    float peak = 0.0f;
    for (float x : v)
        peak = std::max(peak, std::abs(x));
    return peak;
}

std::vector<float> samplesOf(const Stilmo& s, int channel)
{
    std::vector<float> samples((size_t) s.getBufferSize());
    s.getSignalPath().copySamples(channel, samples.data(), false);
    return samples;
}

/** The bytes of the blocks after the header, the records and the bindings: the sound, the
    positions and, in a whole state, the current program. */
Bytes soundBytesOf(const Bytes& chunk)
{
    const auto blocks = blocksOf(chunk);
    return blocks.size() < 4 ? Bytes {} : Bytes(chunk.begin() + (std::ptrdiff_t) (blocks[3].at - 4), chunk.end());
}

/** The chunk with every block of `length` bytes cut to `newLength` (its length word too). */
Bytes withBlocksCut(const Bytes& chunk, size_t length, size_t newLength)
{
    Bytes out;
    for (const auto& b : blocksOf(chunk))
    {
        const size_t kept = b.length == length ? newLength : b.length;
        const uint32_t word = (uint32_t) kept;
        out.insert(out.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 4);
        out.insert(out.end(), chunk.begin() + (std::ptrdiff_t) b.at, chunk.begin() + (std::ptrdiff_t) (b.at + kept));
    }
    return out;
}

/** The chunk's first `length` bytes. */
Bytes cutAt(const Bytes& chunk, size_t length)
{
    return Bytes(chunk.begin(), chunk.begin() + (std::ptrdiff_t) std::min(length, chunk.size()));
}

TEST(StilmoRestoreOrder, TheSameLoopsComeOutWhetherTheHostRestoresBeforeOrAfterItPrepares)
{
    for (const double rate : { 44100.0, 88200.0, 96000.0, 192000.0 })
        for (const bool mono : { true, false })
        {
            const auto label = std::to_string((int) rate) + (mono ? " Hz, mono" : " Hz, stereo");
            auto source = heldAt(rate, mono);
            const auto chunk = wholeChunk(*source);

            auto before = unprepared(mono);
            StateChangeCounter beforeHost(*before);
            load(*before, chunk);
            // Held already, with the state's own length, before any rate is known.
            EXPECT_TRUE(before->getStilmoState()) << label;
            EXPECT_EQ(before->getIndexedParameter(P::hold), 1.0f) << label;
            EXPECT_EQ(before->getBufferSize(), source->getBufferSize()) << label;
            prepare(*before, rate);

            auto after = preparedStilmo(mono, mono ? 1 : 2, 2, rate);
            StateChangeCounter afterHost(*after);
            load(*after, chunk);

            for (auto* s : { before.get(), after.get() })
            {
                EXPECT_TRUE(s->getStilmoState()) << label;
                EXPECT_EQ(s->getIndexedParameter(P::hold), 1.0f) << label;
                EXPECT_EQ(s->getProgramName(0), "Saved") << label;
                EXPECT_EQ(samplesOf(*s, 0), samplesOf(*source, 0)) << label;
                EXPECT_EQ(samplesOf(*s, 1), samplesOf(*source, mono ? 0 : 1)) << label;
            }
            const auto heardBefore = play(*before, rate, 40);
            const auto heardAfter = play(*after, rate, 40);
            EXPECT_GT(peakOf(heardBefore), 0.05f) << label;
            EXPECT_TRUE(heardBefore == heardAfter) << label;
            // A sound kept is no change of the state.
            EXPECT_EQ(beforeHost.changes.load(), 0) << label;
            EXPECT_EQ(afterHost.changes.load(), 0) << label;
        }
}

TEST(StilmoRestoreOrder, ASaveBeforeTheHostPreparesGivesBackTheSoundTheStateBrought)
{
    for (const double rate : { 96000.0, 192000.0 })
    {
        auto source = heldAt(rate);
        const auto chunk = wholeChunk(*source);

        auto s = unprepared(false);
        load(*s, chunk);
        EXPECT_TRUE(soundBytesOf(wholeChunk(*s)) == soundBytesOf(chunk)) << rate;
        EXPECT_EQ(s->getProgramSize(), source->getProgramSize()) << rate;
    }
}

TEST(StilmoRestoreOrder, AHeldSoundARateCannotKeepIsRefusedAsAtThatRateAndTheHostIsTold)
{
    struct Case
    {
        double saved, host;
        bool restoreFirst;
    };
    const Case cases[] = {
        { 96000.0, 44100.0, true },  { 96000.0, 44100.0, false }, { 44100.0, 192000.0, true },
        { 44100.0, 192000.0, false }, { 192000.0, 96000.0, true }, { 192000.0, 96000.0, false },
    };
    for (const auto& c : cases)
    {
        const auto label = std::to_string((int) c.saved) + " Hz into " + std::to_string((int) c.host) + " Hz, "
                           + (c.restoreFirst ? "restored first" : "prepared first");
        auto source = heldAt(c.saved);
        const auto chunk = wholeChunk(*source);

        auto s = unprepared(false);
        StateChangeCounter host(*s);
        if (c.restoreFirst)
        {
            load(*s, chunk);
            prepare(*s, c.host);
        }
        else
        {
            prepare(*s, c.host);
            load(*s, chunk);
        }

        EXPECT_EQ(s->getProgramName(0), "Saved") << label;
        EXPECT_FALSE(s->getStilmoState()) << label;
        EXPECT_EQ(s->getIndexedParameter(P::hold), 0.0f) << label;
        EXPECT_NE(host.holdHeard.load(), 1.0f) << label;
        EXPECT_GE(host.changes.load(), 1) << label;
        EXPECT_EQ(s->getBufferSize(), StilmoCapture::lengthFor(c.host, kStandardLength)) << label;
        EXPECT_EQ(peakOf(samplesOf(*s, 0)), 0.0f) << label;

        // Recording: the input is heard and written from index 0.
        play(*s, c.host, 4);
        EXPECT_EQ(s->getSignalPath().captured().writeIndex(), (uint64_t) (4 * kBlock)) << label;
    }
}

TEST(StilmoRestoreOrder, AHostThatDeactivatesRestoresAndActivatesAgainKeepsTheSoundAndItsVoicePositions)
{
    auto source = heldAt(96000.0);
    const auto chunk = wholeChunk(*source);
    std::vector<double> saved(128);
    source->getSignalPath().copyPositions(saved.data());

    // Ran at 44.1 kHz with its voices looping, then deactivated.
    auto s = heldAt(44100.0);
    play(*s, 44100.0, 8);
    s->releaseResources();
    load(*s, chunk);
    prepare(*s, 96000.0);

    EXPECT_TRUE(s->getStilmoState());
    EXPECT_EQ(samplesOf(*s, 0), samplesOf(*source, 0));
    StilmoSine signal { 0.0, 96000.0 };
    runStilmo(*s, signal, 1, 2, 1);
    const auto& voices = s->getSignalPath().voices();
    ASSERT_GT(voices.loopCount(), 0);
    for (int k = 0; k < voices.loopCount(); ++k)
        EXPECT_NEAR(voices.position(k), saved[(size_t) k] + voices.speed(k), 1e-6) << "voice " << k;
}

/** One fault of a held stereo chunk's sound blocks, and whether the programs still load. */
struct SoundBlockFault
{
    const char* name;
    std::function<Bytes(const Bytes&)> spoil;
    bool programsLoad;
};

std::vector<SoundBlockFault> soundBlockFaults()
{
    constexpr size_t samples = (size_t) kStandardLength * 4;
    return {
        { "cut inside the left samples", [](const Bytes& c) { return cutAt(c, soundBlockAt(c, 2) + 100000); }, false },
        { "cut inside the right samples", [](const Bytes& c) { return cutAt(c, soundBlockAt(c, 5) + 1000); }, false },
        { "cut inside the index block", [](const Bytes& c) { return cutAt(c, soundBlockAt(c, 1) + 2); }, false },
        { "samples three bytes short", [](const Bytes& c) { return withBlocksCut(c, samples, samples - 3); }, true },
        { "samples of a quarter capture", [](const Bytes& c) { return withBlocksCut(c, samples, samples / 4); }, true },
        { "a NaN sample",
          [](const Bytes& c) {
              auto b = c;
              putBigFloat(b, soundBlockAt(c, 2) + 4 * 77, std::nanf(""));
              return b;
          },
          false },
    };
}

TEST(StilmoRestoreOrder, AFaultySoundBlockIsRefusedLosesNothingHeldAndIsReportedBeforeAndAfterTheHostPrepares)
{
    auto source = heldAt(44100.0);
    source->changeProgramName(0, "Faulty");
    const auto good = wholeChunk(*source);
    const auto other = wholeChunk(*heldAt(96000.0));

    for (const auto& fault : soundBlockFaults())
        for (const bool prepared : { true, false })
        {
            const auto label = std::string(fault.name) + (prepared ? ", prepared" : ", not prepared yet");
            // Holding a sound of its own, or one a state brought before the rate was known.
            auto s = prepared ? heldAt(44100.0) : unprepared(false);
            if (! prepared)
                load(*s, other);
            ASSERT_TRUE(s->getStilmoState()) << label;
            const auto held = soundBytesOf(wholeChunk(*s));
            const auto heldSamples = samplesOf(*s, 1);
            StateChangeCounter host(*s);

            load(*s, fault.spoil(good));
            EXPECT_EQ(s->getProgramName(0) == "Faulty", fault.programsLoad) << label;
            EXPECT_TRUE(s->getStilmoState()) << label;
            EXPECT_EQ(s->getIndexedParameter(P::hold), 1.0f) << label;
            EXPECT_TRUE(soundBytesOf(wholeChunk(*s)) == held) << label;
            EXPECT_GE(host.changes.load(), 1) << label;

            // What was held plays on at its rate.
            if (! prepared)
                prepare(*s, 96000.0);
            EXPECT_TRUE(samplesOf(*s, 1) == heldSamples) << label;
            EXPECT_GT(peakOf(play(*s, prepared ? 44100.0 : 96000.0, 8)), 0.05f) << label;
        }
}

TEST(StilmoRestoreOrder, OldGenerationRecordsSavedAtAnyRateLoadTheirProgramsWhateverTheRateNow)
{
    // Records of the previous generation, followed by the sound of a capture at 44.1, 96 or
    // 192 kHz, which is not loaded.
    constexpr size_t kOldRecordBytes = 5780;
    for (const int64_t length : { kStandardLength, 2 * kStandardLength, 4 * kStandardLength })
        for (const bool prepared : { true, false })
        {
            Bytes chunk(5 * kOldRecordBytes, 0);
            for (int n = 0; n < 5; ++n)
            {
                const size_t at = (size_t) n * kOldRecordBytes;
                putBigFloat(chunk, at + 0, 2.0f); // Begin, on four times the current scale
                putBigFloat(chunk, at + 4, 3.0f); // End
                putBigFloat(chunk, at + 56, 0.625f); // Mix
            }
            chunk.resize(chunk.size() + (size_t) (length * 4 + 5), 0);

            auto s = unprepared(true);
            if (prepared)
                prepare(*s, 44100.0);
            load(*s, chunk);
            EXPECT_EQ(s->getProgram(0).begin, 0.5f) << length << (prepared ? " prepared" : " not prepared");
            EXPECT_EQ(s->getProgram(0).mix, 0.625f) << length << (prepared ? " prepared" : " not prepared");
        }
}
} // namespace stilmoRestoreOrder
