// The Vantrel state chunk: layout, round trips, the codes of both builds, the version-102 upgrade,
// the previous record generation, refusals and the comparison. Chunks are built here from the
// record layout (big-endian words), never from the code's own structs.

#include "VantrelTestSupport.h"

#include "engine/ByteSwap.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zarqtest;
namespace P = VantrelParam;

namespace
{
// Byte sizes in the record layout: one program record, one preset inside it, and 35 bindings of 20
// bytes each.
constexpr size_t kProgramBytes = 17140;
constexpr size_t kPresetBytes = 1004;
constexpr size_t kBindingBytes = 35 * 20;
constexpr size_t kFirstRecord = 4 + 12 + 4; // header block, then the program block's length word
// One record of the previous generation and one preset inside it; five such records make 29200
// bytes.
constexpr size_t kOldBytes = 5840;
constexpr size_t kOldPresetBytes = 340;
// Number of programs in a whole-state chunk.
constexpr int kPrograms = 5;

// Current values of all 35 parameters, for comparing two instances.
std::vector<float> parametersOf(Vantrel& v)
{
    std::vector<float> values;
    for (int i = 0; i < P::count; ++i)
        values.push_back(v.getIndexedParameter(i));
    return values;
}

/** An instance with every kind of field moved away from its default. */
std::unique_ptr<TestedVantrel> decorated(bool unit = false)
{
    // Each change touches a different part of the record: a sound value, Gain, Mix, the LoadSpeed
    // byte, an agitation group, an Agit selector, a sync record and the name.
    auto v = std::make_unique<TestedVantrel>(unit);
    v->setParameterNotifyingHost(P::xPos, 0.25f);
    v->setParameterNotifyingHost(P::phase, 0.625f);
    v->setParameterNotifyingHost(P::circleAmplitude, 0.375f);
    v->setParameterNotifyingHost(P::gain, 0.75f);
    v->setParameterNotifyingHost(P::mix, 0.5f);
    v->setParameterNotifyingHost(P::loadSpeed, 1.0f);
    v->setParameterNotifyingHost(P::agitation3Ampl, 0.125f);
    v->setParameterNotifyingHost(P::phaseAgit, 5.0f / 7.0f);
    v->SetSyncMode(P::followingTime, true);
    v->changeProgramName(0, "Orbit");
    return v;
}

void setCode(Bytes& chunk, const char* code)
{
    // Overwrites the four-byte code at offset 8 of the chunk, right after the 'Zarq' tag.
    std::memcpy(&chunk[8], code, 4);
}

/** The previous generation's record, big-endian, with recognisable values: entry k of the
    program's twelve is (k + 1) / 16, preset p's eleven are (p + k + 1) / 32. Tempo-sync records
    0..13 are valid (7 and 9 synced, 2 bars of a quarter), 14..23 hold bytes no reader could use. */
Bytes oldRecord()
{
    Bytes b(kOldBytes, 0);
    for (int k = 0; k < 12; ++k)
        putBigFloat(b, (size_t) k * 4, (float) (k + 1) / 16.0f);
    b[48] = 1; // LoadSpeed
    putBigFloat(b, 52, 0.625f); // Mix
    for (int k = 0; k < 8; ++k)
        putBigWord(b, 56 + (size_t) k * 4, (uint32_t) k);
    // Writes one 12-byte sync record: byte 0 is able, byte 1 is mode, then count and note follow
    // as big-endian words. Entries 7 and 9 get count 2 and note 3; the others get 1 and 4.
    const auto putSync = [&b](size_t at, int entry) {
        if (entry >= 14)
        {
            // Entries 14..23 are filled with 0xEE, so a reader that used them would fail the
            // checks on those entries.
            std::memset(&b[at], 0xEE, 12);
            return;
        }
        const bool synced = entry == 7 || entry == 9;
        b[at] = synced ? 1 : 0;
        b[at + 1] = synced ? 1 : 0;
        putBigWord(b, at + 4, synced ? 2u : 1u);
        putBigWord(b, at + 8, synced ? 3u : 4u);
    };
    // 24 records of 12 bytes run from byte 88 to 375, so the presets start at 376.
    for (int e = 0; e < 24; ++e)
        putSync(88 + (size_t) e * 12, e);
    for (int p = 0; p < 16; ++p)
    {
        // Each preset has a state word of 1 and eleven floats at 4..47. Its float at 48 is
        // InterSpeed 0.25, and its sync records run from 52 to 339.
        const size_t at = 376 + (size_t) p * kOldPresetBytes;
        putBigWord(b, at, 1);
        for (int k = 0; k < 11; ++k)
            putBigFloat(b, at + 4 + (size_t) k * 4, (float) (p + k + 1) / 32.0f);
        putBigFloat(b, at + 48, 0.25f);
        for (int e = 0; e < 24; ++e)
            putSync(at + 52 + (size_t) e * 12, e);
    }
    return b;
}
} // namespace

//==================================================================================================
// Layout

TEST(VantrelStateLayout, ACurrentProgramChunkHasTheHeaderAndBigEndianFieldsAtTheirOffsets)
{
    auto v = decorated();
    const auto c = currentChunk(*v);
    // The chunk holds a 4-byte header length and 12 header bytes, then a length word and one
    // program record, then a length word and the bindings.
    ASSERT_EQ(c.size(), 4 + 12 + 4 + kProgramBytes + 4 + kBindingBytes);
    // The header's length word 12 is laid out for a little-endian host, while the version 103 is
    // big-endian. ZQVS is the code the Stereo build writes.
    const uint8_t header[] = { 12, 0, 0, 0, 'Z', 'a', 'r', 'q', 'Z', 'Q', 'V', 'S', 0, 0, 0, 103 };
    EXPECT_EQ(std::memcmp(c.data(), header, sizeof(header)), 0);
    EXPECT_EQ(hostWord(&c[16]), kProgramBytes);
    EXPECT_EQ(hostWord(&c[kFirstRecord + kProgramBytes]), kBindingBytes);

    const uint8_t* r = &c[kFirstRecord];
    // Only the record's state word is in host order; every other field below is big-endian.
    EXPECT_EQ(hostWord(r), 1u) << "state word in host order";
    // Offsets within the record: sound values from 4 (X pos at 24, Phase at 36), Gain at 40, the
    // LoadSpeed byte at 52, Mix at 56, Agitation 3 Ampl at 76 and the Agit selectors from 136.
    EXPECT_EQ(bigFloat(r + 4), 0.1f) << "Amplitude Variation";
    EXPECT_EQ(bigFloat(r + 24), 0.25f) << "X pos";
    EXPECT_EQ(bigFloat(r + 36), 0.625f) << "Phase";
    EXPECT_EQ(bigFloat(r + 40), 0.75f) << "Gain";
    EXPECT_EQ(r[52], 1) << "LoadSpeed";
    EXPECT_EQ(bigFloat(r + 56), 0.5f) << "Mix";
    EXPECT_EQ(bigFloat(r + 72 + 4), 0.125f) << "Agitation 3 Ampl";
    EXPECT_EQ(bigFloat(r + 136 + 40), 5.0f / 7.0f) << "Phase Agit";
    // Sync record i sits at 276 + 12i.
    const uint8_t* followSync = r + 276 + 12 * P::followingTime;
    EXPECT_EQ(followSync[0], 1) << "Following Time can sync";
    EXPECT_EQ(followSync[1], 1) << "and is synced";
    // Preset p starts at 1044 + 1004p; state word 2 marks a factory row. Y pos stores 0.85 for the
    // typed .70, since y = 2v - 1.
    const uint8_t* preset3 = r + 1044 + 3 * kPresetBytes;
    EXPECT_EQ(bigWord(preset3), 2u) << "factory preset";
    EXPECT_NEAR(bigFloat(preset3 + 28), 0.85f, 1e-6f) << "Y pos of factory row 3 (.70)";
    EXPECT_EQ(bigFloat(preset3 + 32), 0.5f) << "Separation";
    EXPECT_EQ(bigFloat(preset3 + 44), 1.0f) << "Mix";
    EXPECT_NEAR(bigFloat(preset3 + 48), 2.0f / 30.0f, 1e-7f) << "InterSpeed";
    // The name starts at 17108 and is read as a zero-terminated string.
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 17108), "Orbit");
}

TEST(VantrelStateLayout, EachBuildWritesItsOwnCodeAndBothShareTheProgramIdAndSize)
{
    for (bool unit : { false, true })
    {
        TestedVantrel v(unit);
        const auto c = wholeChunk(v);
        EXPECT_EQ(std::memcmp(&c[8], unit ? "VanS" : "ZQVS", 4), 0);
        EXPECT_EQ(hostWord(&c[16]), kPrograms * kProgramBytes);
        // The reported program size, 17152, is 12 bytes more than the 17140-byte record in the
        // chunk.
        EXPECT_EQ(v.getProgramSize(), 17152);
        // Both builds report the same program ID, unlike the code at offset 8.
        EXPECT_EQ((uint32_t) v.getProgramID(), 0x5A515653u);
        for (int n = 0; n < kPrograms; ++n)
            EXPECT_EQ(v.getProgramName(n), "Init VantrelStereo");
    }
}

//==================================================================================================
// Round trips and codes

TEST(VantrelStateRoundTrip, AWholeStateRestoredIntoAFreshInstanceIsTheSameStateAndPlaysIt)
{
    for (bool unit : { false, true })
    {
        auto source = decorated(unit);
        const auto saved = wholeChunk(*source);
        TestedVantrel restored(unit);
        restored.setStateInformation(saved.data(), (int) saved.size());
        // Writing again reproduces the saved bytes exactly, so no field is lost or altered on the
        // round trip.
        EXPECT_EQ(wholeChunk(restored), saved);
        EXPECT_EQ(parametersOf(restored), parametersOf(*source));
        EXPECT_TRUE(restored.GetSyncMode(P::followingTime));
    }
}

TEST(VantrelStateCodes, BothReadersTakeTheCodesOfBothBuildsAndTheOlderOne)
{
    for (const char* code : { "VanS", "ZQVS", "Vant" })
        for (bool writerUnit : { false, true })
            for (bool readerUnit : { false, true })
            {
                auto source = decorated(writerUnit);
                // Both chunk kinds are tried, and their size tells them apart: only the whole
                // state holds more than three program records.
                for (auto chunk : { wholeChunk(*source), currentChunk(*source) })
                {
                    setCode(chunk, code);
                    TestedVantrel reader(readerUnit);
                    if (chunk.size() > 3 * kProgramBytes)
                        reader.setStateInformation(chunk.data(), (int) chunk.size());
                    else
                        reader.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
                    // Every code and every writer/reader pairing gives back the same parameter
                    // values.
                    EXPECT_EQ(parametersOf(reader), parametersOf(*source)) << code << " " << chunk.size();
                }
            }
}

//==================================================================================================
// Upgrade and the previous generation

TEST(VantrelStateUpgrade, AVersion102ChunkLoadsWithAgitationGroups2To4AtZeroAndTheirSyncDefaults)
{
    auto source = decorated();
    auto chunk = currentChunk(*source);
    // Offset 12 holds the header's version word.
    putBigWord(chunk, 12, 102);
    const size_t r = kFirstRecord;
    // These agitation fields, in the record and in preset 0, are filled with 0.5. The checks below
    // require the upgrade to leave them at zero regardless.
    for (size_t at : { r + 72, r + 76, r + 80, r + 84, r + 1044 + 64 })
        putBigFloat(chunk, at, 0.5f);
    // Sync records as version 102 left them: 16 not able, 32 able and synced.
    chunk[r + 276 + 12 * P::agitation1Speed] = 0;
    // Whatever these bytes held, after the upgrade Agitation 1 Speed is able again, and Agitation
    // 2..4 Speed are unsynced with count 1 and note 4.
    chunk[r + 276 + 12 * P::agitation2Speed + 1] = 1;

    TestedVantrel v;
    v.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    const auto& program = v.getProgram(0);
    for (int g = 0; g < 3; ++g)
    {
        EXPECT_EQ(program.agitationAmpl[g], 0.0f);
        EXPECT_EQ(program.agitationSpeed[g], 0.0f);
        EXPECT_EQ(program.presets[0].agitationAmpl[g], 0.0f);
    }
    EXPECT_EQ(program.syncControls[P::agitation1Speed].able, 1);
    for (int i : { P::agitation2Ampl, P::agitation3Ampl, P::agitation4Ampl })
        EXPECT_EQ(program.syncControls[i].able, 0) << i;
    for (int i : { P::agitation2Speed, P::agitation3Speed, P::agitation4Speed })
    {
        EXPECT_EQ(program.syncControls[i].able, 1) << i;
        EXPECT_EQ(program.syncControls[i].mode, 0) << i;
        EXPECT_EQ(program.syncControls[i].count, 1) << i;
        EXPECT_EQ(program.syncControls[i].note, 4) << i;
    }
    // Values outside the agitation groups pass through, so X pos keeps 0.25.
    EXPECT_EQ(program.sound[5], 0.25f); // X pos
}

TEST(VantrelOldProgramConversion, AnOldRecordBecomesTheCurrentProgramWithItsSyncOf7And9)
{
    TestedVantrel v;
    // Agitation 1 Ampl is set first, so the 0 checked after loading shows the old record replaced
    // it.
    v.setParameterNotifyingHost(P::agitation1Ampl, 0.5f);
    const auto before = currentChunk(v);
    // The last 700 bytes of a current chunk are the bindings, copied to show that loading an old
    // record leaves them alone.
    const Bytes bindingsBefore(before.end() - (long) kBindingBytes, before.end());
    const auto old = oldRecord();
    v.setCurrentProgramStateInformation(old.data(), (int) old.size());

    // Following Time and Circle Frequency (entries 2 and 4) stay synced: applying the program
    // snaps them to the note value nearest their old value.
    const auto& program = v.getProgram(0);
    // Old entry k holds (k + 1)/16. The twelve entries fill sound[0..8], Gain, SuperSlider and
    // InterSpeed in that order.
    for (int k : { 0, 1, 3, 5, 6, 7, 8 })
        EXPECT_EQ(program.sound[k], (float) (k + 1) / 16.0f) << k;
    EXPECT_EQ(program.gain, 10.0f / 16.0f);
    EXPECT_EQ(program.superSlider, 11.0f / 16.0f);
    EXPECT_EQ(program.interSpeed, 12.0f / 16.0f);
    EXPECT_EQ(program.loadSpeed, 1);
    EXPECT_EQ(program.mix, 0.625f);
    EXPECT_EQ(program.agitation1Ampl, 0.0f);
    for (int i : { P::followingTime, P::circleFrequency })
    {
        EXPECT_EQ(program.syncControls[i].able, 1) << i;
        EXPECT_EQ(program.syncControls[i].mode, 1) << i;
        EXPECT_TRUE(v.GetSyncMode(i)) << i;
    }
    // Sync records from 14 on are not read from the old 0xEE bytes; they get able 0, count 1 and
    // note 4.
    for (int i = 14; i < P::count; ++i)
    {
        EXPECT_EQ(program.syncControls[i].able, 0) << i;
        EXPECT_EQ(program.syncControls[i].count, 1) << i;
        EXPECT_EQ(program.syncControls[i].note, 4) << i;
    }
    // Preset 5's values are (5 + k + 1)/32. So sound[0] is 6/32, Gain at k 9 is 15/32 and Mix at k
    // 10 is 16/32, and its Circle Frequency sync keeps count 2 and note 3.
    const auto& preset = program.presets[5];
    EXPECT_EQ(preset.state, 1);
    EXPECT_EQ(preset.sound[0], 6.0f / 32.0f);
    EXPECT_EQ(preset.gain, 15.0f / 32.0f);
    EXPECT_EQ(preset.mix, 16.0f / 32.0f);
    EXPECT_EQ(preset.interSpeed, 0.25f);
    EXPECT_EQ(preset.syncControls[P::circleFrequency].mode, 1);
    EXPECT_EQ(preset.syncControls[P::circleFrequency].count, 2);
    EXPECT_EQ(preset.syncControls[P::circleFrequency].note, 3);
    EXPECT_EQ(preset.syncControls[20].able, 0);
    EXPECT_EQ(program.state, 1);
    EXPECT_EQ(v.getProgramName(0), "Init VantrelStereo");

    const auto after = currentChunk(v);
    EXPECT_EQ(Bytes(after.end() - (long) kBindingBytes, after.end()), bindingsBefore) << "bindings unchanged";
    // What was loaded plays.
    EXPECT_EQ(v.getIndexedParameter(P::xPos), 6.0f / 16.0f);
}

TEST(VantrelOldProgramConversion, FiveOldRecordsAreTheWholeState)
{
    Bytes five;
    for (int n = 0; n < kPrograms; ++n)
    {
        auto one = oldRecord();
        // Each record's first float is n/8, marking which record each program came from.
        putBigFloat(one, 0, (float) n / 8.0f);
        five.insert(five.end(), one.begin(), one.end());
    }
    // 5 * 5840 = 29200, the size the whole-state reader takes as five old records.
    ASSERT_EQ(five.size(), 29200u);
    TestedVantrel v;
    v.setStateInformation(five.data(), (int) five.size());
    for (int n = 0; n < kPrograms; ++n)
        EXPECT_EQ(v.getProgram(n).sound[0], (float) n / 8.0f) << n;
}

//==================================================================================================
// Refusals and comparison

TEST(VantrelStateRefusal, ABrokenChunkIsRefusedAndChangesNothing)
{
    auto source = decorated();
    const auto good = wholeChunk(*source);

    // Each broken chunk is paired with a label that appears in failure messages.
    std::vector<std::pair<std::string, Bytes>> broken;
    broken.push_back({ "truncated", Bytes(good.begin(), good.begin() + 100) });
    broken.push_back({ "program block one byte short",
                       Bytes(good.begin(), good.begin() + (long) (kFirstRecord + kPrograms * kProgramBytes - 1)) });
    auto foreign = good;
    setCode(foreign, "ZTos");
    broken.push_back({ "another effect's code", foreign });
    auto tooOld = good;
    putBigWord(tooOld, 12, 101);
    broken.push_back({ "version 101", tooOld });
    auto notANumber = good;
    // 0x7FC00000 is a quiet NaN in IEEE 754 single precision, written over Amplitude Variation.
    putBigWord(notANumber, kFirstRecord + 4, 0x7FC00000u);
    broken.push_back({ "NaN value", notANumber });
    auto badCell = good;
    // Byte 244 of the record holds a super-slider cell; 16 is a value the reader refuses there.
    putBigWord(badCell, kFirstRecord + 244, 16);
    broken.push_back({ "super cell 16", badCell });
    auto badPresetState = good;
    putBigWord(badPresetState, kFirstRecord + 1044, 9);
    broken.push_back({ "preset state 9", badPresetState });
    auto noTerminator = good;
    // 24 'A's from the start of the name leave no zero byte in that span.
    std::memset(&noTerminator[kFirstRecord + 17108], 'A', 24);
    broken.push_back({ "name without its zero", noTerminator });
    auto oldBad = oldRecord();
    // 0x7F800000 is +infinity in IEEE 754 single precision, written over the old record's first
    // float.
    putBigWord(oldBad, 0, 0x7F800000u);
    broken.push_back({ "old record with an infinity", oldBad });

    for (const auto& [what, chunk] : broken)
    {
        auto v = decorated();
        v->setCurrentProgram(0);
        const auto held = wholeChunk(*v);
        const auto values = parametersOf(*v);
        // Both readers get each chunk. Afterwards the whole-state bytes and every parameter match
        // what was held, and the comparison reports a difference.
        v->setStateInformation(chunk.data(), (int) chunk.size());
        v->setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
        EXPECT_EQ(wholeChunk(*v), held) << what;
        EXPECT_EQ(parametersOf(*v), values) << what;
        EXPECT_FALSE(v->compareStateInformation(const_cast<uint8_t*>(chunk.data()), (int) chunk.size())) << what;
    }
}

TEST(VantrelStateCompare, ChunksThatDifferOnlyInMixCompareEqual)
{
    auto v = decorated();
    auto chunk = currentChunk(*v);
    // A chunk compares equal to the state it came from, and still does after Mix changes, because
    // Mix is left out of the comparison.
    EXPECT_TRUE(v->compareStateInformation(chunk.data(), (int) chunk.size()));
    v->setParameterNotifyingHost(P::mix, 0.1f);
    EXPECT_TRUE(v->compareStateInformation(chunk.data(), (int) chunk.size()));
    for (int i : { P::gain, P::amplitudeVariation, P::phase, P::separation })
    {
        auto changed = decorated();
        changed->setParameterNotifyingHost(i, 0.3f);
        // A change to Gain, Amplitude Variation, Phase or Separation makes the comparison fail.
        EXPECT_FALSE(changed->compareStateInformation(chunk.data(), (int) chunk.size())) << i;
    }
    const auto old = oldRecord();
    // An old record never compares equal, even though the current-program reader accepts it.
    EXPECT_FALSE(v->compareStateInformation(const_cast<uint8_t*>(old.data()), (int) old.size()));
}
