// The Belvox state chunk: its blocks and codes, both builds' chunks, the version-102 upgrade, the
// previous generation's records and the refusal of broken chunks.

#include "BelvoxRecords.h"
#include "TickedBelvox.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace zarqtest;
using namespace BelvoxParam;

namespace
{
// Each block of a chunk is preceded by its length word: header, programs, bindings (and the
// current program's number in a whole state).
constexpr size_t kHeaderAt = 4;
// A 4-byte length word, 12 header bytes (magic, code and version at kHeaderAt, +4 and +8), then
// the programs block's length word: 20.
constexpr size_t kHeader = 4 + 12 + 4; // where the first program record starts
// The size of one program record in a chunk; getProgramSize reports 12 more, 17160.
constexpr size_t kProgram = 17148;
// 36 bindings of 20 bytes each, 720 bytes.
constexpr size_t kBindings = 36 * 20;

// The tests look for mix 0.3 and width 0.25 after a load to tell it apart from no load.
void changeSomeValues(Belvox& b)
{
    b.setIndexedParameter(mix, 0.3f);
    b.setIndexedParameter(resonance, 0.77f);
    b.setIndexedParameter(filterCount, 0.9f);
    b.setIndexedParameter(width, 0.25f);
}
} // namespace

TEST(BelvoxState, ChunksHoldTheHeaderTheProgramsAndTheBindings)
{
    TickedBelvox b;
    changeSomeValues(b);
    const auto current = chunkOf(b, false);
    // One program plus the bindings and their length word: 20 + 17148 + 4 + 720 = 17892 bytes.
    ASSERT_EQ(current.size(), kHeader + kProgram + 4 + kBindings);
    EXPECT_EQ(bigWord(current.data() + kHeaderAt), kStateMagic);
    EXPECT_EQ(bigWord(current.data() + kHeaderAt + 4), fourCharCode("ZQFs"));
    EXPECT_EQ(bigWord(current.data() + kHeaderAt + 8), kStateVersion);
    // The program's values are big-endian at their offsets; its state word stays in host order.
    EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 68), 0.3f);  // mix
    EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 36), 0.77f); // resonance
    EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 16), 0.25f); // width
    int32_t state = 0;
    std::memcpy(&state, &current[kHeader], 4);
    EXPECT_EQ(state, 1);

    const auto whole = chunkOf(b, true);
    // A whole state adds four more programs and an extra length word with 8 bytes: 20 + 85740 + 4
    // + 720 + 4 + 8 = 86496.
    EXPECT_EQ(whole.size(), kHeader + 5 * kProgram + 4 + kBindings + 4 + 8);
    EXPECT_EQ(b.getProgramSize(), 17160);
    EXPECT_EQ(b.getProgramID(), (int) fourCharCode("ZQFs"));

    // The app build writes its own code, Belv, in the same header word.
    TickedBelvox app(true);
    EXPECT_EQ(bigWord(chunkOf(app, false).data() + kHeaderAt + 4), fourCharCode("Belv"));
}

TEST(BelvoxState, BothBuildsReadEachOthersChunksAndTheOlderCode)
{
    // Three codes, current-program and whole chunks, and both builds make 12 combinations.
    for (uint32_t code : { fourCharCode("Belv"), fourCharCode("ZQFf"), fourCharCode("ZQFs") })
        for (bool whole : { false, true })
            for (bool app : { false, true })
            {
                TickedBelvox source;
                changeSomeValues(source);
                auto chunk = chunkOf(source, whole);
                // Only the code word is overwritten; the rest of the chunk is as source wrote it.
                putBigWord(chunk, kHeaderAt + 4, code);
                TickedBelvox b(app);
                // Every chunk goes through setStateInformation; current-program chunks are then
                // also given to setCurrentProgramStateInformation.
                b.setStateInformation(chunk.data(), (int) chunk.size());
                if (! whole)
                    b.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
                EXPECT_FLOAT_EQ(b.getIndexedParameter(mix), 0.3f) << code << (whole ? " whole" : " current");
                // Width 0.25 in program 0 shows the load landed on program 0 in each combination.
                EXPECT_FLOAT_EQ(b.getProgram(0).width, 0.25f) << code;
            }

    TickedBelvox b;
    TickedBelvox source;
    changeSomeValues(source);
    auto chunk = chunkOf(source, false);
    // A code outside the three that are read.
    putBigWord(chunk, kHeaderAt + 4, fourCharCode("ZTos"));
    b.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    // 1.0 is the mix of an untouched new instance.
    EXPECT_FLOAT_EQ(b.getIndexedParameter(mix), 1.0f) << "another effect's chunk is refused";
}

TEST(BelvoxState, CentreAndWidthSurviveARoundTripAsStored)
{
    TickedBelvox source;
    source.setIndexedParameter(width, 0.4f);
    source.setIndexedParameter(center, 0.9f); // clipped: High 1, Low 0.7
    const auto chunk = chunkOf(source, true);
    TickedBelvox b;
    b.setStateInformation(chunk.data(), (int) chunk.size());
    // The stored Center 0.9 and Width 0.4 come back as written, not recomputed from the clipped
    // band 0.7..1.0, which would give 0.85 and 0.3.
    EXPECT_FLOAT_EQ(b.getProgram(0).center, 0.9f);
    EXPECT_FLOAT_EQ(b.getProgram(0).width, 0.4f);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(low), 0.7f);
    // The reloaded instance compares equal with source's current-program chunk; the const_cast
    // only adapts to the non-const pointer parameter.
    EXPECT_TRUE(b.compareStateInformation(const_cast<uint8_t*>(chunkOf(source, false).data()),
                                          (int) chunkOf(source, false).size()));
    // After one value changes, the same comparison fails.
    b.setIndexedParameter(mix, 0.5f);
    auto current = chunkOf(source, false);
    EXPECT_FALSE(b.compareStateInformation(current.data(), (int) current.size()));
}

TEST(BelvoxState, AVersion102ChunkLoadsWithAgitationGroups2To4AtTheirDefaults)
{
    TickedBelvox source;
    source.setIndexedParameter(agitation2Ampl, 0.6f);
    source.setIndexedParameter(agitation3Speed, 0.4f);
    auto chunk = chunkOf(source, false);
    // Only the version word becomes 102; the body is the current writer's layout.
    putBigWord(chunk, kHeaderAt + 8, 102);
    // Record 18 not able, record 30 able, as a version-102 writer could leave them.
    const size_t sync = kHeader + 284;
    chunk[sync + 18 * 12] = 0;
    chunk[sync + 30 * 12] = 1;

    TickedBelvox b;
    b.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    const auto& p = b.getProgram(0);
    // The agitation values set on source read back as 0, the defaults, since version 102 carried
    // no such groups.
    EXPECT_EQ(p.agitationAmpl[0], 0.0f);
    EXPECT_EQ(p.agitationSpeed[1], 0.0f);
    EXPECT_TRUE(p.syncControls[agitation1Speed].able);
    EXPECT_FALSE(p.syncControls[agitation2Ampl].able);
    EXPECT_TRUE(p.syncControls[agitation4Speed].able);
    EXPECT_EQ(p.syncControls[agitation4Speed].count, 1);
    // The presets held inside the program are upgraded the same way.
    EXPECT_EQ(p.presets[3].agitationAmpl[2], 0.0f);

    // Version 101 is refused: nothing of the chunk is taken and mix stays at 0.2.
    putBigWord(chunk, kHeaderAt + 8, 101);
    TickedBelvox refusing;
    refusing.setIndexedParameter(mix, 0.2f);
    refusing.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    EXPECT_FLOAT_EQ(refusing.getIndexedParameter(mix), 0.2f);
}

namespace
{
/** An old record written byte by byte from its documented offsets, big-endian. */
Bytes oldRecord(float base)
{
    // 5916 zeroed bytes, so every field not written below reads 0.
    Bytes b(5916, 0);
    for (int k = 0; k < 12; ++k) // low, high, center, width, distribution, reserved, random .. stereo
        putBigFloat(b, (size_t) (4 * k), k == 5 ? 0.0f : base + 0.01f * (float) k);
    putBigFloat(b, 48, 0.7f);  // gain
    putBigFloat(b, 52, 0.25f); // superSlider
    putBigFloat(b, 56, 0.1f);  // interSpeed
    b[60] = 1;                 // loadSpeed
    putBigFloat(b, 64, 0.6f);  // mix
    for (int k = 0; k < 8; ++k)
        putBigWord(b, 68 + 4 * (size_t) k, (uint32_t) (7 - k));
    for (int s = 0; s < 24; ++s)
    {
        // 24 records of 12 bytes from offset 100: an able byte, then count 1 and note 4; only
        // record 2 is able.
        b[100 + 12 * (size_t) s] = s == 2; // InterSpeed able
        putBigWord(b, 100 + 12 * (size_t) s + 4, 1);
        putBigWord(b, 100 + 12 * (size_t) s + 8, 4);
    }
    for (int k = 0; k < 16; ++k)
    {
        // 16 presets of 344 bytes from offset 388 end at 388 + 5504 = 5892, leaving 24 zero bytes
        // up to 5916.
        const size_t at = 388 + 344 * (size_t) k;
        putBigWord(b, at, 2);
        for (int f = 0; f < 11; ++f)
            putBigFloat(b, at + 4 + 4 * (size_t) f, f == 3 ? 0.0f : 0.5f);
        putBigFloat(b, at + 48, 0.9f); // mix
        putBigFloat(b, at + 52, 0.2f); // interSpeed
        for (int s = 0; s < 24; ++s)
        {
            putBigWord(b, at + 56 + 12 * (size_t) s + 4, 1);
            putBigWord(b, at + 56 + 12 * (size_t) s + 8, 4);
        }
    }
    return b;
}
} // namespace

TEST(BelvoxState, AnOldRecordIsConvertedWithTempoDefaultsAndNoAgitation)
{
    TickedBelvox b;
    // A nonzero agitation value that the conversion must clear.
    b.getProgram(0).agitationAmpl[1] = 0.5f;
    const auto old = oldRecord(0.3f);
    b.setCurrentProgramStateInformation(old.data(), (int) old.size());
    const auto& p = b.getProgram(0);
    EXPECT_FLOAT_EQ(p.low, 0.3f);
    EXPECT_FLOAT_EQ(p.width, 0.33f);
    EXPECT_FLOAT_EQ(p.stereo, 0.41f);
    EXPECT_FLOAT_EQ(p.gain, 0.7f);
    EXPECT_FLOAT_EQ(p.mix, 0.6f);
    EXPECT_EQ(p.loadSpeed, 1);
    EXPECT_EQ(p.superConfig[0], 7);
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.agitationAmpl[1], 0.0f);
    EXPECT_TRUE(p.syncControls[interSpeed].able);
    // Entries 17 to 35 are expected at count 1, note 4 and not able.
    for (int i = 17; i < 36; ++i)
    {
        EXPECT_FALSE(p.syncControls[i].able) << i;
        EXPECT_EQ(p.syncControls[i].count, 1) << i;
        EXPECT_EQ(p.syncControls[i].note, 4) << i;
    }
    EXPECT_FLOAT_EQ(p.presets[5].mix, 0.9f);
    EXPECT_FLOAT_EQ(p.presets[5].distribution, 0.5f);
    EXPECT_EQ(p.presets[5].state, 2);
    EXPECT_FLOAT_EQ(b.getIndexedParameter(stereo), 0.41f);

    // Five of them make a whole state.
    Bytes five;
    // Five old records with bases 0, 0.1 .. 0.4 placed back to back form a whole state of 5 * 5916
    // = 29580 bytes.
    for (int k = 0; k < 5; ++k)
    {
        const auto r = oldRecord(0.1f * (float) k);
        five.insert(five.end(), r.begin(), r.end());
    }
    ASSERT_EQ(five.size(), 29580u);
    TickedBelvox w;
    w.setStateInformation(five.data(), (int) five.size());
    // Program 4 has base 0.4, so Low is 0.4; program 2's High is 0.2 + 0.01 = 0.21.
    EXPECT_FLOAT_EQ(w.getProgram(4).low, 0.4f);
    EXPECT_FLOAT_EQ(w.getProgram(2).high, 0.21f);
}

TEST(BelvoxState, ABrokenChunkChangesNothing)
{
    TickedBelvox source;
    changeSomeValues(source);
    const auto good = chunkOf(source, true);

    struct Case
    {
        const char* what;
        Bytes chunk;
    };
    std::vector<Case> cases;
    // The cut at 20000 falls inside the second program record, which starts at 20 + 17148 = 17168.
    cases.push_back({ "truncated", Bytes(good.begin(), good.begin() + 20000) });
    auto nan = good;
    // Low sits 4 bytes into the first record, after the state word; this is the quiet NaN bit
    // pattern.
    putBigWord(nan, kHeader + 4, 0x7FC00000u);
    cases.push_back({ "NaN Low", nan });
    auto count = good;
    putBigWord(count, kHeader + 252, 40u); // a super-slider cell out of range
    cases.push_back({ "cell out of range", count });
    auto flag = good;
    flag[kHeader + 64] = 7;
    cases.push_back({ "LoadSpeed byte", flag });

    for (const auto& c : cases)
    {
        TickedBelvox b;
        b.setIndexedParameter(mix, 0.45f);
        // A snapshot taken before the load; a refused chunk must leave the whole state equal to it
        // byte for byte.
        const auto before = chunkOf(b, true);
        b.setStateInformation(c.chunk.data(), (int) c.chunk.size());
        EXPECT_EQ(chunkOf(b, true), before) << c.what;
        EXPECT_FLOAT_EQ(b.getIndexedParameter(mix), 0.45f) << c.what;
    }
}
