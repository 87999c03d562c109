// The Stilmo state chunk beyond the records: the captured sound and the voice positions after the
// binding table, what a loader takes of them and what it refuses. Chunks are edited here as the
// chain of blocks they are (a host-order length word, then the bytes), never through the code's
// own structs.

#include "StilmoChunkBlocks.h"
#include "StilmoTestSupport.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace zarqtest;
namespace P = StilmoParam;

namespace
{
constexpr size_t kStilmoProgramBytes = 17012;
constexpr size_t kStilmoBindingBytes = 40 * 20;
constexpr int64_t kStandardLength = 524288; // 2^19 samples at 44.1 and 48 kHz

/** The chunk without block `index` (its length word and bytes). */
Bytes withoutBlock(const Bytes& chunk, size_t index)
{
    const auto b = blocksOf(chunk).at(index);
    Bytes out(chunk.begin(), chunk.begin() + (std::ptrdiff_t) (b.at - 4));
    out.insert(out.end(), chunk.begin() + (std::ptrdiff_t) (b.at + b.length), chunk.end());
    return out;
}

std::vector<float> capturedSamples(const Stilmo& s, int channel)
{
    std::vector<float> samples((size_t) s.getBufferSize());
    s.getSignalPath().copySamples(channel, samples.data(), false);
    return samples;
}

std::vector<double> positionsOf(const Stilmo& s)
{
    std::vector<double> p(128);
    s.getSignalPath().copyPositions(p.data());
    return p;
}

void loadWhole(Stilmo& s, const Bytes& chunk)
{
    s.setStateInformation(chunk.data(), (int) chunk.size());
}
} // namespace

TEST(StilmoState, TheSoundBlocksFollowTheBindingsAndTheCurrentProgramBlockEndsTheWholeState)
{
    for (const bool mono : { true, false })
    {
        auto s = heldStilmo(mono);
        const int channels = mono ? 1 : 2;
        const auto whole = soundBlocksOf(wholeChunk(*s));
        ASSERT_EQ(whole.size(), (size_t) (3 * channels + 2)) << "mono " << mono;
        for (int c = 0; c < channels; ++c)
        {
            EXPECT_EQ(whole[(size_t) (3 * c)].length, 1u);
            EXPECT_EQ(whole[(size_t) (3 * c + 1)].length, 4u);
            EXPECT_EQ(whole[(size_t) (3 * c + 2)].length, (size_t) kStandardLength * 4);
        }
        EXPECT_EQ(whole[(size_t) (3 * channels)].length, 1024u);
        EXPECT_EQ(whole.back().length, 8u) << "the current-program block";

        // The current program's chunk stops after the positions.
        EXPECT_EQ(soundBlocksOf(currentChunk(*s)).size(), (size_t) (3 * channels + 1));
        EXPECT_EQ(s->getProgramSize(), mono ? 4 * kStandardLength + 18057 : 8 * kStandardLength + 18062);
    }
}

TEST(StilmoState, AHeldSoundComesBackHeldWithItsSamplesIndexAndPositions)
{
    for (const bool whole : { true, false })
    {
        auto source = heldStilmo();
        ASSERT_TRUE(source->getStilmoState());
        const auto chunk = chunkOf(*source, whole);

        auto target = preparedStilmo(false, 2, 2);
        if (whole)
            loadWhole(*target, chunk);
        else
            target->setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());

        EXPECT_TRUE(target->getStilmoState()) << "whole " << whole;
        EXPECT_EQ(target->getIndexedParameter(P::hold), 1.0f);
        EXPECT_EQ(target->getSignalPath().writeIndexForSaving(), source->getSignalPath().writeIndexForSaving());
        EXPECT_EQ(capturedSamples(*target, 0), capturedSamples(*source, 0));
        EXPECT_EQ(capturedSamples(*target, 1), capturedSamples(*source, 1));
        EXPECT_EQ(positionsOf(*target), positionsOf(*source));

        // The picture of the loaded sound is there before any block runs.
        StilmoWaveform picture;
        picture.setInputLength(source->getBufferSize());
        picture.rebuild(source->getSignalPath().captured());
        float sourceWave[1024], targetWave[1024];
        picture.read(sourceWave);
        target->getWave(targetWave);
        EXPECT_GT(*std::max_element(targetWave, targetWave + 1024), 0.4f);
        EXPECT_EQ(std::vector<float>(targetWave, targetWave + 1024), std::vector<float>(sourceWave, sourceWave + 1024));
    }
}

TEST(StilmoState, ASoundSavedWhileRecordingRestoresRecordingFromIndexZero)
{
    auto source = preparedStilmo(false, 2, 2);
    StilmoSine signal;
    runStilmo(*source, signal, 10);
    const auto chunk = wholeChunk(*source);

    auto target = heldStilmo();
    loadWhole(*target, chunk);
    EXPECT_FALSE(target->getStilmoState());
    EXPECT_EQ(target->getIndexedParameter(P::hold), 0.0f);
    EXPECT_EQ(target->getSignalPath().captured().writeIndex(), 0u);
}

TEST(StilmoState, TheOtherBuildsChunkLoadsItsProgramsAndFirstChannel)
{
    // Stereo into mono: the left channel; mono into stereo: the one channel in both.
    for (const bool sourceMono : { false, true })
    {
        auto source = heldStilmo(sourceMono);
        source->changeProgramName(0, "Frozen");
        const auto chunk = wholeChunk(*source);

        auto target = preparedStilmo(! sourceMono, sourceMono ? 2 : 1, 2);
        loadWhole(*target, chunk);
        EXPECT_EQ(target->getProgramName(0), "Frozen") << "source mono " << sourceMono;
        EXPECT_TRUE(target->getStilmoState());
        EXPECT_EQ(capturedSamples(*target, 0), capturedSamples(*source, 0));
        if (sourceMono)
        {
            EXPECT_EQ(capturedSamples(*target, 1), capturedSamples(*source, 0));
        }
    }
}

TEST(StilmoState, ASoundOfAnotherLengthIsLeftOutAndTheProgramsStillLoad)
{
    // At 96 kHz the capture is twice as long.
    auto source = heldStilmo(false, 96000.0);
    source->changeProgramName(0, "Faster");
    const auto chunk = wholeChunk(*source);

    auto target = preparedStilmo(false, 2, 2);
    const auto before = capturedSamples(*target, 0);
    loadWhole(*target, chunk);
    EXPECT_EQ(target->getProgramName(0), "Faster");
    EXPECT_FALSE(target->getStilmoState());
    EXPECT_EQ(capturedSamples(*target, 0), before);
}

TEST(StilmoState, ChunksWithAndWithoutTheCurrentProgramBlockLoad)
{
    auto source = heldStilmo();
    source->setCurrentProgram(3);
    const auto chunk = wholeChunk(*source);

    auto withBlock = preparedStilmo(false, 2, 2);
    loadWhole(*withBlock, chunk);
    EXPECT_EQ(withBlock->getCurrentProgram(), 3);
    EXPECT_TRUE(withBlock->getStilmoState());

    auto older = preparedStilmo(false, 2, 2);
    loadWhole(*older, withoutBlock(chunk, blocksOf(chunk).size() - 1));
    EXPECT_EQ(older->getCurrentProgram(), 0);
    EXPECT_TRUE(older->getStilmoState());
}

TEST(StilmoState, ALoopCountPastTheLastIsClampedToTheLast)
{
    auto source = preparedStilmo(false, 2, 2);
    auto chunk = currentChunk(*source);
    // Nr of loops at byte 36 of the program record, after the header block and the length word.
    putBigFloat(chunk, 4 + 12 + 4 + 36, 2.0f);

    auto target = preparedStilmo(false, 2, 2);
    target->setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    EXPECT_EQ(target->getIndexedParameter(P::loops), 1.0f);
    StilmoSine signal;
    runStilmo(*target, signal, 1);
    EXPECT_EQ(target->getNumLoop(), 128);
}

namespace
{
/** One fault of a saved sound: what it does to a chunk of a held stereo instance. */
struct SoundFault
{
    const char* name;
    void (*apply)(Bytes& chunk);
};

void putBigDouble(Bytes& b, size_t at, double v)
{
    std::memcpy(&b.at(at + 7) - 7, &v, 8); // positions are host order
}

const SoundFault soundFaults[] = {
    { "write index -1", [](Bytes& c) { putBigWord(c, soundBlockAt(c, 1), 0xFFFFFFFFu); } },
    { "write index L", [](Bytes& c) { putBigWord(c, soundBlockAt(c, 1), (uint32_t) kStandardLength); } },
    { "NaN sample", [](Bytes& c) { putBigFloat(c, soundBlockAt(c, 2) + 4 * 1000, std::nanf("")); } },
    { "infinite sample, right",
      [](Bytes& c) { putBigFloat(c, soundBlockAt(c, 5), std::numeric_limits<float>::infinity()); } },
    { "infinite position",
      [](Bytes& c) { putBigDouble(c, soundBlockAt(c, 6) + 8 * 3, std::numeric_limits<double>::infinity()); } },
    { "NaN position", [](Bytes& c) { putBigDouble(c, soundBlockAt(c, 6), std::nan("")); } },
    { "position past the capture", [](Bytes& c) { putBigDouble(c, soundBlockAt(c, 6) + 8, 1.0e300); } },
    { "short index block",
      [](Bytes& c) {
          // The index block's length word says 3: the samples block then starts a byte early.
          putHostWord(c, soundBlockAt(c, 1) - 4, 3);
      } },
};
} // namespace

TEST(StilmoState, AFaultySoundRefusesTheWholeChunkAndChangesNothing)
{
    auto source = heldStilmo();
    source->changeProgramName(0, "Faulty");
    const auto good = wholeChunk(*source);

    for (const auto& fault : soundFaults)
    {
        auto chunk = good;
        fault.apply(chunk);
        auto target = heldStilmo();
        const auto before = wholeChunk(*target);
        loadWhole(*target, chunk);
        EXPECT_EQ(wholeChunk(*target), before) << fault.name;
        EXPECT_NE(target->getProgramName(0), "Faulty") << fault.name;
        EXPECT_TRUE(target->getStilmoState()) << fault.name;

        // Still plays: a block after the refusal is finite.
        StilmoSine signal;
        const auto out = runStilmo(*target, signal, 2);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_TRUE(std::isfinite(out.getSample(c, i))) << fault.name;
    }
}

namespace
{
constexpr size_t kStilmoOldBytes = 5780;

/** A record of the previous generation, big-endian: times and loop count on four times the
    current scale, Pitch 0.5, Stereo 0.25, Gain 0.75, InterSpeed 0.1, Loadspeed on, Mix 0.625,
    cells 0..7, valid sync records, presets stored by the user. */
Bytes stilmoOldRecord()
{
    Bytes b(kStilmoOldBytes, 0);
    putBigFloat(b, 0, 2.0f);  // Begin
    putBigFloat(b, 4, 3.0f);  // End
    putBigFloat(b, 8, 2.5f);  // Center
    putBigFloat(b, 12, 1.0f); // Duration
    putBigFloat(b, 16, 0.5f); // Pitch
    putBigFloat(b, 32, 2.0f); // Nr of loops
    putBigFloat(b, 36, 0.25f);
    putBigFloat(b, 40, 0.75f);
    putBigFloat(b, 48, 0.1f);
    b[52] = 1;
    putBigFloat(b, 56, 0.625f);
    for (int k = 0; k < 8; ++k)
        putBigWord(b, 60 + (size_t) k * 4, (uint32_t) k);
    const auto putSyncs = [&b](size_t at) {
        for (int e = 0; e < 24; ++e)
        {
            putBigWord(b, at + (size_t) e * 12 + 4, 1u);
            putBigWord(b, at + (size_t) e * 12 + 8, 4u);
        }
    };
    putSyncs(92);
    for (int p = 0; p < 16; ++p)
    {
        const size_t at = 380 + (size_t) p * 336;
        putBigWord(b, at, 1);
        for (int k = 0; k < 11; ++k)
            putBigFloat(b, at + 4 + (size_t) k * 4, (float) (p + k + 1) / 64.0f);
        putSyncs(at + 48);
    }
    return b;
}
} // namespace

TEST(StilmoState, OldGenerationRecordsFollowedByTheirSoundConvertWithTheirTimesRescaled)
{
    for (const bool whole : { true, false })
        for (const int channels : { 1, 2 })
        {
            Bytes chunk;
            for (int n = 0; n < (whole ? 5 : 1); ++n)
            {
                const auto one = stilmoOldRecord();
                chunk.insert(chunk.end(), one.begin(), one.end());
            }
            // The sound that followed them (a flag, an index and the samples per channel), not loaded.
            chunk.resize(chunk.size() + (size_t) channels * (size_t) (kStandardLength * 4 + 5), 0x7f);

            auto s = preparedStilmo(false, 2, 2);
            if (whole)
                loadWhole(*s, chunk);
            else
                s->setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
            const auto& program = s->getProgram(0);
            const auto label = std::string(whole ? "whole, " : "current, ") + std::to_string(channels);
            EXPECT_EQ(program.begin, 0.5f) << label;
            EXPECT_EQ(program.end, 0.75f) << label;
            EXPECT_EQ(program.center, 0.625f) << label;
            EXPECT_EQ(program.duration, 0.25f) << label;
            EXPECT_EQ(program.loops, 0.5f) << label;
            EXPECT_EQ(program.pitch, 0.5f) << label;
            EXPECT_EQ(program.gain, 0.75f) << label;
            EXPECT_EQ(program.loadSpeed, 1) << label;
            EXPECT_EQ(program.mix, 0.625f) << label;
            EXPECT_EQ(program.agitationAmpl[1], 0.0f) << label;
            EXPECT_EQ(program.selectors[11], 0.0f) << label;
            EXPECT_EQ(program.presets[2].state, 1) << label;
            EXPECT_EQ(program.presets[2].sound[0], 3.0f / 64.0f) << label;
            EXPECT_EQ(program.presets[2].mix, 12.0f / 64.0f) << label;
            EXPECT_EQ(program.syncControls[20].count, 1) << label;
            EXPECT_FALSE(s->getStilmoState()) << label;
        }
}
