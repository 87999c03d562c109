// The Kaleida state chunk: layout, the codes of both builds, the stored distances of the voice
// pairs, the version-102 upgrade, the previous record generation, refusals and the comparison.
// Chunks are edited here at the record layout's offsets (big-endian words), never through the
// code's own structs.

#include "KaleidaTestSupport.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace zarqtest;
namespace P = KaleidaParam;

namespace
{
// The size of one current program record, which is the block after kFirstRecord.
constexpr size_t kProgramBytes = 16336;
constexpr size_t kPresetBytes = 956;
// The bindings block: 20 bytes for each of the 36 parameters. A current-program chunk carries it
// after a 4-byte length word.
constexpr size_t kBindingBytes = 36 * 20;
constexpr size_t kFirstRecord = 4 + 12 + 4; // header block, then the program block's length word
// The offset of the two stored distances inside a record, one float for each voice pair.
constexpr size_t kDistances = 160;
// One record of the previous generation. Five of them, 29200 bytes, make a whole state of that
// format.
constexpr size_t kOldBytes = 5840;
constexpr int kPrograms = 5;

// All 36 parameter values, used to tell whether a load changed anything.
std::vector<float> parametersOf(Kaleida& k)
{
    std::vector<float> values;
    for (int i = 0; i < P::count; ++i)
        values.push_back(k.getIndexedParameter(i));
    return values;
}

/** An instance with every kind of field moved away from its default. */
std::unique_ptr<TestedKaleida> decorated(bool mono = false)
{
    auto k = std::make_unique<TestedKaleida>(mono);
    k->setParameterNotifyingHost(P::fragment, 0.25f);
    k->setParameterNotifyingHost(P::initialPitch, 0.625f);
    k->setParameterNotifyingHost(P::gain, 0.75f);
    k->setParameterNotifyingHost(P::mix, 0.5f);
    k->setParameterNotifyingHost(P::loadSpeed, 1.0f);
    k->setParameterNotifyingHost(P::pause, 1.0f);
    k->setParameterNotifyingHost(P::agitation3Ampl, 0.125f);
    k->setParameterNotifyingHost(P::stereoAgit, 5.0f / 7.0f);
    // Sync on Agitation 2 Speed shows up in its sync record as both the able and the synced byte
    // set to 1.
    k->SetSyncMode(P::agitation2Speed, true);
    k->changeProgramName(0, "Shards");
    return k;
}

// Bytes 8 to 11 of a chunk hold the build's four-character code, right after the word length and
// "Zarq" in the header.
void setCode(Bytes& chunk, const char* code)
{
    std::memcpy(&chunk[8], code, 4);
}

// A chunk longer than three program records can only be a whole state of five programs. Anything
// shorter goes to the current-program reader.
void load(Kaleida& k, const Bytes& chunk)
{
    if (chunk.size() > 3 * kProgramBytes)
        k.setStateInformation(chunk.data(), (int) chunk.size());
    else
        k.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
}

/** The previous generation's record, big-endian: the twelve program values (k + 1) / 16,
    LoadSpeed on, Mix 0.625, cells 0..7, valid sync records, presets stored by the user. */
Bytes oldRecord()
{
    // The record fields, by offset: twelve floats at 0 to 44, with LoadSpeed at byte 48 and Mix at
    // 52. Eight cell words follow at 56 to 84. Program syncs start at 88 and run to 376, and
    // sixteen 340-byte presets run from 376 to 5816.
    Bytes b(kOldBytes, 0);
    for (int k = 0; k < 12; ++k)
        putBigFloat(b, (size_t) k * 4, (float) (k + 1) / 16.0f);
    b[48] = 1;
    putBigFloat(b, 52, 0.625f);
    for (int k = 0; k < 8; ++k)
        putBigWord(b, 56 + (size_t) k * 4, (uint32_t) k);
    // Writes 24 sync records of 12 bytes each. The words at +4 and +8 become the count 1 and note
    // 4 that the conversion test expects.
    const auto putSyncs = [&b](size_t at) {
        for (int e = 0; e < 24; ++e)
        {
            putBigWord(b, at + (size_t) e * 12 + 4, 1u);
            putBigWord(b, at + (size_t) e * 12 + 8, 4u);
        }
    };
    putSyncs(88);
    for (int p = 0; p < 16; ++p)
    {
        const size_t at = 376 + (size_t) p * 340;
        // State word 1 marks a preset stored by the user. Its values (p + k + 1) / 64 make each
        // preset field distinct; for example, preset 2's field 10 is 13/64.
        putBigWord(b, at, 1);
        for (int k = 0; k < 12; ++k)
            putBigFloat(b, at + 4 + (size_t) k * 4, (float) (p + k + 1) / 64.0f);
        putSyncs(at + 52);
    }
    return b;
}
} // namespace

//==================================================================================================
// Layout and codes

TEST(KaleidaStateLayout, ACurrentProgramChunkHasTheHeaderAndBigEndianFieldsAtTheirOffsets)
{
    // The current chunk's size is the 20-byte prefix, the record, a length word and the bindings.
    // The header carries the word length 12, "Zarq", the stereo code and version 103 as a
    // big-endian word.
    auto k = decorated();
    const auto c = currentChunk(*k);
    ASSERT_EQ(c.size(), kFirstRecord + kProgramBytes + 4 + kBindingBytes);
    const uint8_t header[] = { 12, 0, 0, 0, 'Z', 'a', 'r', 'q', 'Z', 'K', 'L', 'S', 0, 0, 0, 103 };
    EXPECT_EQ(std::memcmp(c.data(), header, sizeof(header)), 0);

    const uint8_t* r = &c[kFirstRecord];
    // Only the record's state word is in host order; every float and the other words are
    // big-endian.
    EXPECT_EQ(hostWord(r), 1u) << "state word in host order";
    EXPECT_EQ(bigFloat(r + 4), 0.25f) << "Fragment";
    EXPECT_EQ(bigFloat(r + 16), 0.625f) << "Initial Pitch";
    EXPECT_EQ(bigFloat(r + 40), 0.75f) << "Gain";
    EXPECT_EQ(r[52], 1) << "LoadSpeed";
    EXPECT_EQ(bigFloat(r + 56), 0.5f) << "Mix";
    EXPECT_EQ(bigFloat(r + 72), 1.0f) << "Kaleidle Pause";
    EXPECT_EQ(bigFloat(r + 76 + 4), 0.125f) << "Agitation 3 Ampl";
    EXPECT_EQ(bigFloat(r + 116 + 40), 5.0f / 7.0f) << "Stereo Agit";
    EXPECT_EQ(bigFloat(r + kDistances), -1.0f) << "no audio yet: nothing to resume";
    // Sync records start at offset 240, 12 bytes for each parameter.
    const uint8_t* speed2 = r + 240 + 12 * P::agitation2Speed;
    EXPECT_EQ(speed2[0], 1) << "able";
    EXPECT_EQ(speed2[1], 1) << "synced";
    // Presets start at 1008, each kPresetBytes long. The name at 16304 is 1008 + 16 × 956, just
    // past sixteen presets.
    const uint8_t* preset3 = r + 1008 + 3 * kPresetBytes;
    EXPECT_EQ(bigWord(preset3), 2u) << "factory preset";
    EXPECT_EQ(bigFloat(preset3 + 44), 1.0f) << "Mix";
    EXPECT_NEAR(bigFloat(preset3 + 48), 2.0f / 30.0f, 1e-7f) << "InterSpeed";
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 16304), "Shards");

    TestedKaleida mono(true);
    // The mono build writes its own code, yet its programs still carry the stereo init name.
    EXPECT_EQ(std::memcmp(&wholeChunk(mono)[8], "ZQKL", 4), 0);
    EXPECT_EQ(mono.getProgramName(3), "Init KaleidaStereo");
}

// Each of the three codes is accepted by either build from either build, in whole and current
// chunks alike; any other code is refused. A refused load leaves every parameter as it was before.
TEST(KaleidaStateCodes, BothReadersTakeBothBuildsCodesAndTheOlderOneAndNothingElse)
{
    struct Case
    {
        const char* code;
        bool taken;
    };
    for (const Case c : { Case { "ZQKL", true }, Case { "ZKLS", true }, Case { "Kald", true }, Case { "ZQVS", false } })
        for (bool writerMono : { false, true })
            for (bool readerMono : { false, true })
            {
                auto source = decorated(writerMono);
                // Each chunk is a copy, so setCode edits it without touching the next case.
                for (auto chunk : { wholeChunk(*source), currentChunk(*source) })
                {
                    setCode(chunk, c.code);
                    TestedKaleida reader(readerMono);
                    const auto before = parametersOf(reader);
                    load(reader, chunk);
                    EXPECT_EQ(parametersOf(reader), c.taken ? parametersOf(*source) : before) << c.code << " " << chunk.size();
                }
            }
}

//==================================================================================================
// Stored distances

TEST(KaleidaStateDistances, SavedDistancesComeBackAndTheRestoredProgramRestartsBothPairsThere)
{
    // After 40 blocks, the two distances in a saved chunk equal the signal path's stored
    // distances, truncated to whole samples.
    auto source = preparedKaleida(false, 2, 2);
    ASSERT_NE(source, nullptr);
    runSine(*source, 40);
    const auto saved = currentChunk(*source);
    const float first = bigFloat(&saved[kFirstRecord + kDistances]);
    const float second = bigFloat(&saved[kFirstRecord + kDistances + 4]);
    EXPECT_EQ((int64_t) first, source->getSignalPath().storedDistance(0));
    EXPECT_EQ((int64_t) second, source->getSignalPath().storedDistance(1));

    // A distance far from where a fresh instance's voices read.
    auto chunk = saved;
    putBigFloat(chunk, kFirstRecord + kDistances, 50000.0f);
    putBigFloat(chunk, kFirstRecord + kDistances + 4, 70000.0f);
    auto restored = preparedKaleida(false, 2, 2);
    runSine(*restored, 3);
    restored->setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    // Loading records the distances without touching audio. Saving again before a block must
    // therefore give back the loaded chunk byte for byte.
    EXPECT_EQ(currentChunk(*restored), chunk) << "saved again before any block: the same chunk";
    runSine(*restored, 1, 2, 64);
    // Only the next block restarts both pairs at 50000 and 70000.
    EXPECT_EQ(restored->getSignalPath().storedDistance(0), 50000);
    EXPECT_EQ(restored->getSignalPath().storedDistance(1), 70000);
}

// Selecting a program restarts at its distances only if pair 1 has one. With pair 1 at 30000 and
// pair 2 at -1, pair 1 restarts there and pair 2 takes a random position below 131072. With pair 1
// at -1, neither pair restarts, even though pair 2 has 40000.
TEST(KaleidaStateDistances, SelectingAProgramRestartsAtItsDistancesUnlessPairOneHasNone)
{
    auto k = preparedKaleida(false, 2, 2);
    ASSERT_NE(k, nullptr);
    runSine(*k, 10);
    k->getProgram(1).distances[0] = 30000.0f;
    k->getProgram(1).distances[1] = -1.0f;
    k->setCurrentProgram(1);
    runSine(*k, 1, 2, 64);
    EXPECT_EQ(k->getSignalPath().storedDistance(0), 30000);
    EXPECT_LT(k->getSignalPath().storedDistance(1), 131072) << "pair 2 at random";

    k->getProgram(2).distances[0] = -1.0f;
    k->getProgram(2).distances[1] = 40000.0f;
    k->setCurrentProgram(2);
    runSine(*k, 1, 2, 64);
    EXPECT_EQ(k->getSignalPath().storedDistance(0), 30000) << "no restart";
    EXPECT_NE(k->getSignalPath().storedDistance(1), 40000) << "no restart";
}

//==================================================================================================
// Upgrade and the previous generation

TEST(KaleidaStateUpgrade, AVersion102ChunkLoadsWithAgitationGroups2To4AtZero)
{
    // A chunk marked version 102 has its agitation groups 2 to 4 cleared on load. Offsets 76, 80
    // and 96 in the record and 64 and 84 in preset 0 are set to 0.5 so that leftover bytes would
    // show.
    auto source = decorated();
    auto chunk = currentChunk(*source);
    putBigWord(chunk, 12, 102);
    const size_t r = kFirstRecord;
    for (size_t at : { r + 76, r + 80, r + 96, r + 1008 + 64, r + 1008 + 84 })
        putBigFloat(chunk, at, 0.5f);

    TestedKaleida k;
    k.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    const auto& program = k.getProgram(0);
    for (int g = 0; g < 3; ++g)
    {
        EXPECT_EQ(program.agitationAmpl[g], 0.0f) << g;
        EXPECT_EQ(program.agitationSpeed[g], 0.0f) << g;
        EXPECT_EQ(program.presets[0].agitationAmpl[g], 0.0f) << g;
        EXPECT_EQ(program.presets[0].agitationSpeed[g], 0.0f) << g;
    }
    EXPECT_EQ(program.sound[0], 0.25f) << "the rest as saved";
    EXPECT_EQ(program.pause, 1.0f);
}

TEST(KaleidaOldProgramConversion, OldRecordsCarryTheirValuesAndTakeTheNewFieldsDefaults)
{
    // Five old records, each with a different Fragment of n / 8, so every program can be told
    // apart.
    Bytes five;
    for (int n = 0; n < kPrograms; ++n)
    {
        auto one = oldRecord();
        putBigFloat(one, 0, (float) n / 8.0f);
        five.insert(five.end(), one.begin(), one.end());
    }
    ASSERT_EQ(five.size(), 29200u);
    for (bool whole : { true, false })
    {
        auto k = decorated();
        // The nonzero distance and the decorated pause must both be replaced by the converted
        // values, not kept.
        k->getProgram(0).distances[0] = 1234.0f;
        const auto chunk = whole ? five : oldRecord();
        if (whole)
            k->setStateInformation(chunk.data(), (int) chunk.size());
        else
            k->setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
        for (int n = 0; n < (whole ? kPrograms : 1); ++n)
        {
            const auto& program = k->getProgram(n);
            // A single old record fills only the current program, with the record's own Fragment
            // of 1/16.
            EXPECT_EQ(program.sound[0], whole ? (float) n / 8.0f : 1.0f / 16.0f) << n;
            EXPECT_EQ(program.sound[3], 4.0f / 16.0f) << "Initial Pitch";
            // The old fields map by position: field 9 is Gain (10/16), 10 the super slider and 11
            // InterSpeed. Fields fill in with 0 from the new defaults.
            EXPECT_EQ(program.gain, 10.0f / 16.0f);
            EXPECT_EQ(program.superSlider, 11.0f / 16.0f);
            EXPECT_EQ(program.interSpeed, 12.0f / 16.0f);
            EXPECT_EQ(program.loadSpeed, 1);
            EXPECT_EQ(program.mix, 0.625f);
            EXPECT_EQ(program.pause, 0.0f) << "running";
            EXPECT_EQ(program.distances[0], -1.0f) << "nowhere to restart";
            EXPECT_EQ(program.distances[1], -1.0f);
            EXPECT_EQ(program.agitationAmpl[1], 0.0f);
            EXPECT_EQ(program.selectors[10], 0.0f);
            EXPECT_EQ(program.presets[2].state, 1);
            EXPECT_EQ(program.presets[2].mix, 13.0f / 64.0f);
            EXPECT_EQ(program.presets[2].interSpeed, 14.0f / 64.0f);
            EXPECT_EQ(program.syncControls[20].count, 1);
            EXPECT_EQ(program.syncControls[20].note, 4);
        }
        EXPECT_EQ(k->getIndexedParameter(P::pause), 0.0f) << "what was loaded plays";
    }
}

//==================================================================================================
// Refusals and the comparison

TEST(KaleidaStateRefusal, NonFiniteValuesAndImpossibleDistancesAreRefusedAndChangeNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        size_t at;
        float value;
    };
    const Case cases[] = {
        { "NaN Initial Pitch", 16, nan },
        { "infinite Feedback", 28, std::numeric_limits<float>::infinity() },
        { "distance 1e30", kDistances, 1e30f },
        { "distance NaN", kDistances + 4, nan },
        { "distance -2", kDistances, -2.0f },
        { "distance beyond the history", kDistances + 4, 131072.0f },
        { "NaN in a preset", 1008 + 5 * kPresetBytes + 8, nan },
    };
    auto source = decorated();
    for (bool whole : { true, false })
        for (const auto& c : cases)
        {
            auto chunk = whole ? wholeChunk(*source) : currentChunk(*source);
            // The same record offset is edited in both chunk kinds; in a whole chunk this touches
            // the first program.
            putBigFloat(chunk, kFirstRecord + c.at, c.value);
            TestedKaleida k;
            k.setParameterNotifyingHost(P::density, 0.3f);
            const auto before = wholeChunk(k);
            load(k, chunk);
            EXPECT_EQ(wholeChunk(k), before) << c.what;
            EXPECT_FLOAT_EQ(k.getIndexedParameter(P::density), 0.3f) << c.what;
        }
}

// The comparison counts the sound values, Gain, Mix, agitation and selectors. It ignores
// SuperSlider, InterSpeed, Kaleidle Pause and the distances.
TEST(KaleidaStateComparison, ComparesTheSoundMixAgitationAndSelectorsOnly)
{
    auto k = decorated();
    const auto own = currentChunk(*k);
    EXPECT_TRUE(k->compareStateInformation((void*) own.data(), (int) own.size()));

    struct Case
    {
        const char* what;
        size_t at;
        bool equal;
    };
    const Case cases[] = {
        { "Fragment", 4, false },       { "Gain", 40, false },         { "Mix", 56, false },
        { "Agitation 1 Ampl", 60, false }, { "Agitation 4 Speed", 96, false }, { "a selector", 120, false },
        { "SuperSlider", 44, true },    { "InterSpeed", 48, true },    { "Kaleidle Pause", 72, true },
        { "a distance", kDistances, true },
    };
    for (const auto& c : cases)
    {
        auto chunk = own;
        const float was = bigFloat(&chunk[kFirstRecord + c.at]);
        // A field that was 0 is set to 0.5 and any other is set to 0, so each case really changes
        // the chunk.
        putBigFloat(chunk, kFirstRecord + c.at, was == 0.0f ? 0.5f : 0.0f);
        EXPECT_EQ(k->compareStateInformation(chunk.data(), (int) chunk.size()), c.equal) << c.what;
    }
}
