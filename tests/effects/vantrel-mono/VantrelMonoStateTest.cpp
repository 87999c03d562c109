// The Vantrel mono state chunk: layout, the codes each reader takes, the version-102 upgrade, the
// previous record generation, out-of-range and broken values. Chunks are built here from the
// record layout (big-endian words), never from the code's own structs.

#include "VantrelMonoTestSupport.h"

#include "VantrelValues.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zarqtest;
namespace P = VantrelMonoParam;

namespace
{
// Size in bytes of one current-generation program record.
constexpr size_t kProgramBytes = 16868;
// Size of one preset record; the 16 presets start at offset 260 of the program record.
constexpr size_t kPresetBytes = 988;
// The binding block: 31 entries of 20 bytes, one per parameter.
constexpr size_t kBindingBytes = 31 * 20;
constexpr size_t kFirstRecord = 4 + 12 + 4; // header block, then the program block's length word
// One previous-generation record. Its 16 presets of 332 bytes start at offset 80, and a 12-entry
// sync table follows at 5392 = 80 + 16·332.
constexpr size_t kOldBytes = 5704;
constexpr size_t kOldPresetBytes = 332;
// A whole state holds five programs.
constexpr int kPrograms = 5;

// The 31 live parameter values, in index order, for comparing two instances.
std::vector<float> parametersOf(VantrelMono& v)
{
    std::vector<float> values;
    for (int i = 0; i < P::count; ++i)
        values.push_back(v.getIndexedParameter(i));
    return values;
}

/** An instance with every kind of field moved away from its default. */
std::unique_ptr<TestedVantrelMono> decorated()
{
    auto v = std::make_unique<TestedVantrelMono>();
    v->setParameterNotifyingHost(P::xPos, 0.25f);
    v->setParameterNotifyingHost(P::yPos, 0.625f);
    v->setParameterNotifyingHost(P::circleAmplitude, 0.375f);
    v->setParameterNotifyingHost(P::gain, 0.75f);
    v->setParameterNotifyingHost(P::mix, 0.5f);
    v->setParameterNotifyingHost(P::loadSpeed, 1.0f);
    v->setParameterNotifyingHost(P::agitation3Ampl, 0.125f);
    // 5/7 is one of the eight steps of a discrete selector.
    v->setParameterNotifyingHost(P::circleFreqAgit, 5.0f / 7.0f);
    v->SetSyncMode(P::followingTime, true);
    v->changeProgramName(0, "Orbit");
    return v;
}

// Overwrites the second four-character field of the header (bytes 8 to 11), which comes after the
// length word and the first field.
void setCode(Bytes& chunk, const char* code)
{
    std::memcpy(&chunk[8], code, 4);
}

/** The previous generation's record, big-endian, with recognisable values: value k of the
    program's seven is (k + 1) / 16, preset p's seven are (p + k + 1) / 32. Sync records 0..11:
    7 and 9 synced, 2 bars of a quarter. */
Bytes oldRecord()
{
    // Starts all zero, so any field not written reads 0.
    Bytes b(kOldBytes, 0);
    for (int k = 0; k < 7; ++k)
        putBigFloat(b, (size_t) k * 4, (float) (k + 1) / 16.0f);
    putBigFloat(b, 28, 0.9f);    // not read
    putBigFloat(b, 32, 0.5f);    // SuperSlider
    putBigFloat(b, 36, 0.375f);  // InterSpeed
    // LoadSpeed is a single byte.
    b[40] = 1;                   // LoadSpeed
    putBigFloat(b, 44, 0.625f);  // Mix
    for (int k = 0; k < 8; ++k)
        putBigWord(b, 48 + (size_t) k * 4, (uint32_t) k);
    // Each 12-byte sync entry holds an able byte at 0, a synced byte at 1, a count word at 4 and a
    // note word at 8. Entry 2 can sync but is off; entries 7 and 9 are on with count 2 and note 3;
    // all other entries have count 1 and note 4.
    const auto putSync = [&b](size_t at, int entry) {
        const bool synced = entry == 7 || entry == 9;
        b[at] = (entry == 2 || synced) ? 1 : 0;
        b[at + 1] = synced ? 1 : 0;
        putBigWord(b, at + 4, synced ? 2u : 1u);
        putBigWord(b, at + 8, synced ? 3u : 4u);
    };
    for (int p = 0; p < 16; ++p)
    {
        // Preset p starts at 80 + 332·p, with its state word first, seven values from +4, Mix at
        // +36, InterSpeed at +40 and 12 sync entries from +44.
        const size_t at = 80 + (size_t) p * kOldPresetBytes;
        putBigWord(b, at, 1);
        for (int k = 0; k < 7; ++k)
            putBigFloat(b, at + 4 + (size_t) k * 4, (float) (p + k + 1) / 32.0f);
        putBigFloat(b, at + 36, 0.75f); // Mix
        putBigFloat(b, at + 40, 0.25f); // InterSpeed
        for (int e = 0; e < 12; ++e)
            putSync(at + 44 + (size_t) e * 12, e);
    }
    for (int e = 0; e < 12; ++e)
        putSync(5392 + (size_t) e * 12, e);
    return b;
}

// Feeds a chunk either to the whole-state reader or to the current-program reader.
void load(VantrelMono& v, const Bytes& chunk, bool wholeState)
{
    if (wholeState)
        v.setStateInformation(chunk.data(), (int) chunk.size());
    else
        v.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
}
} // namespace

//==================================================================================================
// Layout

TEST(VantrelMonoStateLayout, ACurrentProgramChunkHasTheHeaderAndBigEndianFieldsAtTheirOffsets)
{
    auto v = decorated();
    const auto c = currentChunk(*v);
    // A current-program chunk is the 4-byte header length, the 12-byte header, the program block's
    // length word and record, then the binding block's length word and its 31 entries.
    ASSERT_EQ(c.size(), 4 + 12 + 4 + kProgramBytes + 4 + kBindingBytes);
    const uint8_t header[] = { 12, 0, 0, 0, 'Z', 'a', 'r', 'q', 'V', 'a', 'n', 'M', 0, 0, 0, 103 };
    // The header is length 12 in host order, two four-character fields and version 103 big-endian.
    EXPECT_EQ(std::memcmp(c.data(), header, sizeof(header)), 0);
    // Length words are in host order; the record's value fields are big-endian.
    EXPECT_EQ(hostWord(&c[16]), kProgramBytes);
    EXPECT_EQ(hostWord(&c[kFirstRecord + kProgramBytes]), kBindingBytes);

    // r points at the program record: state at 0, the seven sound values at 4 to 28, then Gain at
    // 32, InterSpeed at 40, the LoadSpeed byte at 44 and Mix at 48.
    const uint8_t* r = &c[kFirstRecord];
    EXPECT_EQ(hostWord(r), 1u) << "state word in host order";
    EXPECT_EQ(bigFloat(r + 4), 0.1f) << "Amplitude Variation";
    EXPECT_EQ(bigFloat(r + 24), 0.25f) << "X pos";
    EXPECT_EQ(bigFloat(r + 28), 0.625f) << "Y pos";
    EXPECT_EQ(bigFloat(r + 32), 0.75f) << "Gain";
    EXPECT_NEAR(bigFloat(r + 40), 1.0f / 15.0f, 1e-7f) << "InterSpeed";
    EXPECT_EQ(r[44], 1) << "LoadSpeed";
    EXPECT_EQ(bigFloat(r + 48), 0.5f) << "Mix";
    // Further down, Agitation 3 Ampl sits at 64 + 4, the selectors start at 128 in parameter order
    // and the eight super cells start at 228.
    EXPECT_EQ(bigFloat(r + 64 + 4), 0.125f) << "Agitation 3 Ampl";
    EXPECT_EQ(bigFloat(r + 128 + 32), 5.0f / 7.0f) << "Circle Freq Agit";
    EXPECT_EQ(bigWord(r + 228 + 28), 7u) << "super-slider cell 7";
    // Presets begin at 260, one every 988 bytes.
    const uint8_t* preset3 = r + 260 + 3 * kPresetBytes;
    EXPECT_EQ(bigWord(preset3), 2u) << "factory preset";
    EXPECT_NEAR(bigFloat(preset3 + 28), 0.85f, 1e-6f) << "Y pos of factory row 3 (.70)";
    EXPECT_NEAR(bigFloat(preset3 + 32), 8.0f / 9.0f, 1e-6f) << "Gain";
    EXPECT_EQ(bigFloat(preset3 + 36), 1.0f) << "Mix";
    EXPECT_NEAR(bigFloat(preset3 + 40), 2.0f / 30.0f, 1e-7f) << "InterSpeed";
    // A preset's sync table sits 220 bytes into the preset, 12 bytes per parameter; Circle
    // Frequency's entry holds note 4 here.
    const uint8_t* presetSync = preset3 + 220 + 12 * P::circleFrequency;
    EXPECT_EQ(presetSync[0], 1) << "a preset's Circle Frequency can sync";
    EXPECT_EQ(bigWord(presetSync + 8), 4u) << "note index";
    // The program's own sync table follows the 16 presets, at 260 + 16·988 = 16068.
    const uint8_t* followSync = r + 16068 + 12 * P::followingTime;
    EXPECT_EQ(followSync[0], 1) << "Following Time can sync";
    EXPECT_EQ(followSync[1], 1) << "and is synced";
    EXPECT_EQ(bigWord(followSync + 4), 1u) << "count";
    // The name sits at 16836, ended by a zero.
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 16836), "Orbit");

    EXPECT_EQ(v->getProgramSize(), 16880);
    EXPECT_EQ((uint32_t) v->getProgramID(), 0x5A515661u); // "ZQVa"
    EXPECT_EQ(v->getPresetSize(), 988);
    EXPECT_EQ(v->getPresetTag(), "VantrelMono");
    EXPECT_EQ(v->getProgramName(1), "Init Vantrel");
}

TEST(VantrelMonoStateLayout, TheLayoutsTileTheRecordsTheirPresetsBeforeTheSyncTable)
{
    const auto& records = vantrelMonoRecords();
    EXPECT_TRUE(records.program->tilesRecord());
    EXPECT_TRUE(presetLayoutOf(*records.program).tilesRecord());
    ASSERT_NE(records.oldGeneration.program, nullptr);
    EXPECT_TRUE(records.oldGeneration.program->tilesRecord());
    EXPECT_EQ(records.oldGeneration.program->size, kOldBytes);
}

TEST(VantrelMonoStateRoundTrip, AWholeStateRestoredIntoAFreshInstanceIsTheSameStateAndPlaysIt)
{
    auto source = decorated();
    const auto saved = wholeChunk(*source);
    // The whole state's program block is five records long: 5 · 16868 = 84340 bytes.
    EXPECT_EQ(hostWord(&saved[16]), kPrograms * kProgramBytes);
    TestedVantrelMono restored;
    restored.setStateInformation(saved.data(), (int) saved.size());
    // Saving the restored instance again gives identical bytes.
    EXPECT_EQ(wholeChunk(restored), saved);
    EXPECT_EQ(parametersOf(restored), parametersOf(*source));
    EXPECT_TRUE(restored.GetSyncMode(P::followingTime));
}

//==================================================================================================
// Codes: the whole state is this build's alone, the current program takes older codes too.

TEST(VantrelMonoStateCodes, EachReaderTakesItsCodes)
{
    struct Case
    {
        const char* code;
        bool whole, current;
    };
    // The current code is taken by both readers. Two older codes are taken only by the
    // current-program reader, and the last two by neither.
    const Case cases[] = { { "VanM", true, true }, { "Vant", false, true }, { "ZQVa", false, true },
                           { "VanS", false, false }, { "ZQVS", false, false } };
    for (const auto& c : cases)
        for (bool wholeState : { true, false })
        {
            auto source = decorated();
            // The chunk is made by the reader kind under test, then its code is swapped.
            auto chunk = chunkOf(*source, wholeState);
            setCode(chunk, c.code);
            TestedVantrelMono reader;
            const auto before = parametersOf(reader);
            load(reader, chunk, wholeState);
            const bool taken = wholeState ? c.whole : c.current;
            // A taken chunk leaves the reader playing the source's values; a refused one leaves
            // the reader's own values in place.
            EXPECT_EQ(parametersOf(reader) == parametersOf(*source), taken) << c.code << " whole " << wholeState;
            if (! taken)
            {
                EXPECT_EQ(parametersOf(reader), before) << c.code << " whole " << wholeState;
            }
        }
}

//==================================================================================================
// Upgrade and the previous generation

TEST(VantrelMonoStateUpgrade, AVersion102ChunkLoadsWithAgitationGroups2To4AtZeroAndTheirSpeedsAbleToSync)
{
    auto source = decorated();
    auto chunk = currentChunk(*source);
    // Marks the chunk as version 102.
    putBigWord(chunk, 12, 102);
    const size_t r = kFirstRecord;
    // Writes 0.5 into agitation fields of the program and of preset 0; the checks below expect
    // them to load as 0.
    for (size_t at : { r + 64, r + 68, r + 76, r + 84, r + 260 + 56, r + 260 + 68 })
        putBigFloat(chunk, at, 0.5f);
    // Clears Agitation 1 Speed's able flag and sets Agitation 2 Speed's synced flag; after the
    // load the checks expect able 1 and, for groups 2 to 4, mode 0.
    chunk[r + 16068 + 12 * P::agitation1Speed] = 0;
    chunk[r + 16068 + 12 * P::agitation2Speed + 1] = 1;

    TestedVantrelMono v;
    v.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    const auto& program = v.getProgram(0);
    for (int g = 0; g < 3; ++g)
    {
        EXPECT_EQ(program.agitationAmpl[g], 0.0f);
        EXPECT_EQ(program.agitationSpeed[g], 0.0f);
        EXPECT_EQ(program.presets[0].agitationAmpl[g], 0.0f);
        EXPECT_EQ(program.presets[0].agitationSpeed[g], 0.0f);
    }
    EXPECT_EQ(program.syncControls[P::agitation1Speed].able, 1);
    for (int i : { P::agitation2Ampl, P::agitation3Ampl, P::agitation4Ampl })
        EXPECT_EQ(program.syncControls[i].able, 0) << i;
    for (int i : { P::agitation2Speed, P::agitation3Speed, P::agitation4Speed })
    {
        EXPECT_EQ(program.syncControls[i].able, 1) << i;
        EXPECT_EQ(program.syncControls[i].mode, 0) << i;
    }
    // Fields outside the upgrade load as written, such as X pos 0.25 from decorated().
    EXPECT_EQ(program.sound[5], 0.25f); // X pos
}

TEST(VantrelMonoOldProgramConversion, AnOldRecordBecomesTheCurrentProgramAtZeroDecibels)
{
    TestedVantrelMono v;
    // Non-zero agitation amplitudes are set before the load, so the checks can show the conversion
    // leaves them at 0.
    v.setParameterNotifyingHost(P::agitation1Ampl, 0.5f);
    v.setParameterNotifyingHost(P::agitation2Ampl, 0.5f);
    const auto old = oldRecord();
    // A bare 5704-byte record, with no header, is read as the previous generation.
    v.setCurrentProgramStateInformation(old.data(), (int) old.size());

    const auto& program = v.getProgram(0);
    // Values 2 and 4 (Following Time and Circle Frequency) are left out because they are synced
    // and snapped when the program is applied.
    for (int k : { 0, 1, 3, 5, 6 })
        EXPECT_EQ(program.sound[k], (float) (k + 1) / 16.0f) << k;
    // The old record had no Gain: 0 dB, not the floor a cleared value would be.
    EXPECT_NEAR(program.gain, 8.0f / 9.0f, 1e-6f);
    // These come from offsets 32, 36, 40 and 44 of the old record.
    EXPECT_EQ(program.superSlider, 0.5f);
    EXPECT_EQ(program.interSpeed, 0.375f);
    EXPECT_EQ(program.loadSpeed, 1);
    EXPECT_EQ(program.mix, 0.625f);
    EXPECT_EQ(program.agitation1Ampl, 0.0f);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(program.agitationAmpl[g], 0.0f);
    // Following Time and Circle Frequency stay synced (applying the program snaps them anew).
    for (int i : { P::followingTime, P::circleFrequency })
    {
        EXPECT_EQ(program.syncControls[i].mode, 1) << i;
        EXPECT_TRUE(v.GetSyncMode(i)) << i;
    }
    // The old table had only 12 entries, so entries from 12 on get defaults: off, count 1, note 4.
    for (int i = 12; i < P::count; ++i)
    {
        EXPECT_EQ(program.syncControls[i].mode, 0) << i;
        EXPECT_EQ(program.syncControls[i].count, 1) << i;
        EXPECT_EQ(program.syncControls[i].note, 4) << i;
    }
    const auto& preset = program.presets[5];
    EXPECT_EQ(preset.state, 1);
    // Preset 5's first value is (5 + 0 + 1) / 32.
    EXPECT_EQ(preset.sound[0], 6.0f / 32.0f);
    EXPECT_NEAR(preset.gain, 8.0f / 9.0f, 1e-6f);
    EXPECT_EQ(preset.mix, 0.75f);
    EXPECT_EQ(preset.interSpeed, 0.25f);
    EXPECT_EQ(preset.syncControls[P::circleFrequency].count, 2);
    EXPECT_EQ(preset.agitationAmpl[0], 0.0f);
    EXPECT_EQ(v.getProgramName(0), "Init Vantrel");
    // What was loaded plays.
    EXPECT_EQ(v.getIndexedParameter(P::xPos), 6.0f / 16.0f);
    EXPECT_NEAR(v.getIndexedParameter(P::gain), 8.0f / 9.0f, 1e-6f);
}

TEST(VantrelMonoOldProgramConversion, FiveOldRecordsAreTheWholeState)
{
    Bytes five;
    for (int n = 0; n < kPrograms; ++n)
    {
        auto one = oldRecord();
        // Program n's first value is set to n/8, so each record can be told apart.
        putBigFloat(one, 0, (float) n / 8.0f);
        five.insert(five.end(), one.begin(), one.end());
    }
    // 5 · 5704 = 28520 bytes, with no header.
    ASSERT_EQ(five.size(), 28520u);
    TestedVantrelMono v;
    v.setStateInformation(five.data(), (int) five.size());
    for (int n = 0; n < kPrograms; ++n)
    {
        EXPECT_EQ(v.getProgram(n).sound[0], (float) n / 8.0f) << n;
        EXPECT_NEAR(v.getProgram(n).gain, 8.0f / 9.0f, 1e-6f) << n;
    }
}

//==================================================================================================
// Values outside the range, and refusals

TEST(VantrelMonoStateValues, AValueBeyondItsRangeLoadsClampedAndPlaysFinite)
{
    auto source = decorated();
    auto chunk = currentChunk(*source);
    putBigFloat(chunk, kFirstRecord + 20, 3.0f);  // Circle Frequency
    putBigFloat(chunk, kFirstRecord + 4, -2.0f);  // Amplitude Variation
    putBigFloat(chunk, kFirstRecord + 260 + 20, 7.0f); // preset 0's Circle Frequency
    TestedVantrelMono v;
    v.prepareToPlay(44100.0, 512);
    v.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    // A value above its range loads as 1 and one below loads as 0, in the program and in its
    // presets alike.
    EXPECT_EQ(v.getProgram(0).sound[4], 1.0f);
    EXPECT_EQ(v.getProgram(0).sound[0], 0.0f);
    EXPECT_EQ(v.getProgram(0).presets[0].sound[4], 1.0f);
    EXPECT_EQ(v.getIndexedParameter(P::circleFrequency), 1.0f);

    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < 50; ++b)
    {
        for (int n = 0; n < 512; ++n)
            buffer.setSample(0, n, std::sin(0.01f * (float) (b * 512 + n)));
        v.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < 512; ++n)
                ASSERT_TRUE(std::isfinite(buffer.getSample(c, n)));
    }
    // 100 Hz at the step the signal path reads (4096 table units a turn).
    EXPECT_NEAR(v.getSignalPath().getPhaseIncrement(), 100.0 * 4096.0 / 44100.0, 0.01);
}

TEST(VantrelMonoStateRefusal, ABrokenChunkIsRefusedAndChangesNothing)
{
    auto source = decorated();
    const auto good = wholeChunk(*source);

    std::vector<std::pair<std::string, Bytes>> broken;
    // Keeps only the first 100 bytes.
    broken.push_back({ "truncated", Bytes(good.begin(), good.begin() + 100) });
    broken.push_back({ "program block one byte short",
                       Bytes(good.begin(), good.begin() + (long) (kFirstRecord + kPrograms * kProgramBytes - 1)) });
    auto tooOld = good;
    // Version 101 is refused, while 102 is upgraded.
    putBigWord(tooOld, 12, 101);
    broken.push_back({ "version 101", tooOld });
    auto notANumber = good;
    putBigWord(notANumber, kFirstRecord + 20, 0x7FC00000u); // Circle Frequency NaN
    broken.push_back({ "NaN value", notANumber });
    auto badCell = good;
    // Super cells name preset slots 0 to 15; 16 lies past the last one.
    putBigWord(badCell, kFirstRecord + 228, 16);
    broken.push_back({ "super cell 16", badCell });
    auto badPresetState = good;
    // Preset state words elsewhere are 1 or 2; 9 is refused.
    putBigWord(badPresetState, kFirstRecord + 260, 9);
    broken.push_back({ "preset state 9", badPresetState });
    auto noTerminator = good;
    // Fills 24 name bytes with 'A', so none of them is a terminating zero.
    std::memset(&noTerminator[kFirstRecord + 16836], 'A', 24);
    broken.push_back({ "name without its zero", noTerminator });
    auto oldBad = oldRecord();
    putBigWord(oldBad, 0, 0x7FC00000u);
    broken.push_back({ "old record with a NaN", oldBad });

    for (const auto& [what, chunk] : broken)
    {
        auto v = decorated();
        // Each chunk is given to both readers; neither may change the saved bytes or the live
        // values.
        v->setCurrentProgram(0);
        const auto held = wholeChunk(*v);
        const auto values = parametersOf(*v);
        v->setStateInformation(chunk.data(), (int) chunk.size());
        v->setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
        EXPECT_EQ(wholeChunk(*v), held) << what;
        EXPECT_EQ(parametersOf(*v), values) << what;
    }
}

TEST(VantrelMonoStateCompare, ChunksCompareOnTheSevenSoundValuesAndGain)
{
    auto v = decorated();
    auto chunk = currentChunk(*v);
    // A chunk matches the instance that produced it.
    EXPECT_TRUE(v->compareStateInformation(chunk.data(), (int) chunk.size()));
    v->setParameterNotifyingHost(P::mix, 0.1f);
    // Mix is not compared, so changing it still matches.
    EXPECT_TRUE(v->compareStateInformation(chunk.data(), (int) chunk.size()));
    // Gain, a sound value and Y pos each break the match when changed.
    for (int i : { P::gain, P::amplitudeVariation, P::yPos })
    {
        auto changed = decorated();
        changed->setParameterNotifyingHost(i, 0.3f);
        EXPECT_FALSE(changed->compareStateInformation(chunk.data(), (int) chunk.size())) << i;
    }
}
