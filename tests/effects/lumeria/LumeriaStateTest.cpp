// The Lumeria state chunk: its blocks and codes, the version-102 upgrade, the previous
// generation's records and the refusal of values a record cannot hold.

#include "LumeriaRecords.h"
#include "TickedLumeria.h"

#include "../ChunkBytes.h"

#include "engine/StateHeader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace zarqtest;
using namespace LumeriaParam;

namespace
{
// Each block of a chunk is preceded by its length word: header, programs, bindings (and the
// current program's number in a whole state).
constexpr size_t kHeaderAt = 4;
// The programs block's length word comes after the 12-byte header of magic, code and version.
constexpr size_t kHeader = 4 + 12 + 4; // where the first program record starts
constexpr size_t kProgram = 17072;
// 37 bindings of 20 bytes each.
constexpr size_t kBindings = 37 * 20;

// Each of these fields has a known record offset, so the tests can tell whether a chunk was taken.
void changeSomeValues(Lumeria& l)
{
    l.setIndexedParameter(mix, 0.3f);
    l.setIndexedParameter(rHigh, 0.8f);
    l.setIndexedParameter(lReject, 1.0f);
    l.setIndexedParameter(LumeriaParam::link, 1.0f);
}
} // namespace

TEST(LumeriaState, ChunksHoldTheHeaderTheProgramsAndTheBindings)
{
    TickedLumeria l;
    changeSomeValues(l);
    const auto current = currentChunk(l);
    // One program, then the bindings block with its own length word.
    ASSERT_EQ(current.size(), kHeader + kProgram + 4 + kBindings);
    EXPECT_EQ(bigWord(current.data() + kHeaderAt), kStateMagic);
    EXPECT_EQ(bigWord(current.data() + kHeaderAt + 4), fourCharCode("ZLus"));
    EXPECT_EQ(bigWord(current.data() + kHeaderAt + 8), kStateVersion);
    // Offsets are taken from the start of the first program record, and floats are big-endian.
    EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 68), 0.3f); // Mix
    EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 28), 0.8f); // R High
    EXPECT_EQ(current[kHeader + 20], 1);                            // L reject, a byte
    EXPECT_EQ(current[kHeader + 52], 1);                            // Link
    EXPECT_EQ(l.getProgramSize(), 17084);
    EXPECT_EQ(l.getPresetSize(), 1000);
    EXPECT_EQ(l.getProgramID(), (int) fourCharCode("ZLus"));

    const auto whole = wholeChunk(l);
    // A whole state holds 5 programs, and the trailing 4 + 8 bytes hold the current program's
    // number block.
    EXPECT_EQ(whole.size(), kHeader + 5 * kProgram + 4 + kBindings + 4 + 8);
}

TEST(LumeriaState, TheReadersTakeTheEffectsCodesOnly)
{
    struct Case
    {
        uint32_t code;
        bool taken;
    };
    // Three codes are taken and the other two are refused.
    const Case cases[] = { { fourCharCode("LuSr"), true },
                           { fourCharCode("LuAl"), true },
                           { fourCharCode("ZLus"), true },
                           { fourCharCode("ZQLU"), false }, // the one-channel effect
                           { fourCharCode("ZQFs"), false } };
    for (const auto& c : cases)
        for (bool whole : { false, true })
        {
            TickedLumeria source;
            changeSomeValues(source);
            auto chunk = chunkOf(source, whole);
            // Only the code word changes, so a refusal can come from the code alone.
            putBigWord(chunk, kHeaderAt + 4, c.code);
            TickedLumeria l;
            if (whole)
                l.setStateInformation(chunk.data(), (int) chunk.size());
            else
                l.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
            // A refused chunk leaves Mix at its default of 1.0, not the source's 0.3.
            EXPECT_FLOAT_EQ(l.getIndexedParameter(mix), c.taken ? 0.3f : 1.0f) << c.code << (whole ? " whole" : "");
            EXPECT_FLOAT_EQ(l.getProgram(0).rHigh, c.taken ? 0.8f : l.getIndexedDefaultValue(rHigh)) << c.code;
            EXPECT_EQ(l.getIndexedParameter(LumeriaParam::link), c.taken ? 1.0f : 0.0f) << c.code;
        }
}

TEST(LumeriaState, ChunksCompareOnTheTenSoundFields)
{
    TickedLumeria source;
    changeSomeValues(source);
    auto own = currentChunk(source);
    EXPECT_TRUE(source.compareStateInformation(own.data(), (int) own.size()));
    // Center is not compared; Link is.
    source.setIndexedParameter(interSpeed, 0.9f);
    // A change to interSpeed still compares equal, but a change to Link does not.
    EXPECT_TRUE(source.compareStateInformation(own.data(), (int) own.size()));
    source.setIndexedParameter(LumeriaParam::link, 0.0f);
    EXPECT_FALSE(source.compareStateInformation(own.data(), (int) own.size()));
}

TEST(LumeriaState, AVersion102ChunkLoadsWithAgitationGroups2To4AtTheirDefaults)
{
    TickedLumeria source;
    source.setIndexedParameter(agitation2Ampl, 0.6f);
    source.setIndexedParameter(agitation3Speed, 0.4f);
    auto chunk = currentChunk(source);
    // Only the version word is rewritten; the record layout stays the current one.
    putBigWord(chunk, kHeaderAt + 8, 102);
    // The sync table starts 272 bytes into the record, with 12-byte entries whose first byte is
    // the able flag, so entries 22 and 31 get their flags forced.
    const size_t sync = kHeader + 272;
    chunk[sync + 22 * 12] = 0;
    chunk[sync + 31 * 12] = 1;

    TickedLumeria l;
    l.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    const auto& p = l.getProgram(0);
    // Index 0 holds group 2, so the source's 0.6 is dropped on upgrade, as is group 3's speed at
    // index 1.
    EXPECT_EQ(p.agitationAmpl[0], 0.0f);
    EXPECT_EQ(p.agitationSpeed[1], 0.0f);
    EXPECT_TRUE(p.syncControls[agitation1Speed].able);
    EXPECT_FALSE(p.syncControls[agitation2Ampl].able);
    for (int i : { agitation2Speed, agitation3Speed, agitation4Speed })
        EXPECT_TRUE(p.syncControls[i].able) << i;
    EXPECT_EQ(p.presets[3].agitationAmpl[2], 0.0f);

    // Version 101 is refused: Mix keeps the 0.2 set before the load.
    putBigWord(chunk, kHeaderAt + 8, 101);
    TickedLumeria refusing;
    refusing.setIndexedParameter(mix, 0.2f);
    refusing.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
    EXPECT_FLOAT_EQ(refusing.getIndexedParameter(mix), 0.2f);
}

TEST(LumeriaState, ValuesARecordCannotHoldAreClampedOrRefused)
{
    struct Case
    {
        const char* what;
        size_t at;
        bool isFloat;
        float value;
        bool taken;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Offsets are from the record start: L High 4, reject byte 20, Gain 24, Link 52, LoadSpeed 64.
    const Case cases[] = {
        { "L High 2.0 clamped to 1", 4, true, 2.0f, true },
        { "L High NaN", 4, true, nan, false },
        { "Gain infinite", 24, true, std::numeric_limits<float>::infinity(), false },
        { "reject flag 2", 20, false, 2.0f, false },
        { "Link 7", 52, false, 7.0f, false },
        { "LoadSpeed 255", 64, false, 255.0f, false },
    };
    for (const auto& c : cases)
    {
        TickedLumeria source;
        auto chunk = currentChunk(source);
        if (c.isFloat)
            putBigFloat(chunk, kHeader + c.at, c.value);
        else
            chunk.at(kHeader + c.at) = (uint8_t) c.value;
        TickedLumeria l;
        // Mix marks the outcome: a taken record brings its default 1.0, while a refused one leaves
        // 0.4.
        l.setIndexedParameter(mix, 0.4f);
        l.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
        EXPECT_FLOAT_EQ(l.getIndexedParameter(mix), c.taken ? 1.0f : 0.4f) << c.what;
        if (c.taken)
        {
            // A clamped value is clamped both in the stored program and in the live parameter.
            EXPECT_EQ(l.getProgram(0).lHigh, 1.0f) << c.what;
            EXPECT_EQ(l.getIndexedParameter(lHigh), 1.0f) << c.what;
        }
    }
}

namespace
{
/** An old record written byte by byte from its documented offsets, big-endian. */
Bytes oldRecord()
{
    // 388 bytes of fields and sync table, 16 presets of 336 bytes (ending at 5764), then a 24-byte
    // name: 5788 in all.
    Bytes b(5788, 0);
    const float channel[] = { 0.7f, 0.2f, 0.45f, 0.5f }; // High, Low, Center, BandWidth
    // The right channel's block sits 24 bytes after the left one and is raised by 0.1, so the two
    // channels can be told apart.
    for (size_t c : { (size_t) 0, (size_t) 24 })
    {
        for (size_t k = 0; k < 4; ++k)
            putBigFloat(b, c + 4 * k, channel[k] + (c != 0 ? 0.1f : 0.0f));
        b[c + 16] = c != 0; // reject: right only
        putBigFloat(b, c + 20, 0.6f);
    }
    b[48] = 1;                 // Link
    putBigFloat(b, 52, 0.25f); // SuperSlider
    putBigFloat(b, 56, 0.1f);  // InterSpeed
    b[60] = 1;                 // LoadSpeed
    putBigFloat(b, 64, 0.8f);  // Mix
    for (size_t k = 0; k < 8; ++k)
        putBigWord(b, 68 + 4 * k, (uint32_t) (7 - k));
    // 24 entries of 12 bytes each: an able byte, a count word and a note word. 100 + 24 × 12 =
    // 388, where the presets start.
    const auto syncTable = [&b](size_t at)
    {
        for (size_t s = 0; s < 24; ++s)
        {
            b[at + 12 * s] = s == 2; // InterSpeed able
            putBigWord(b, at + 12 * s + 4, 1);
            putBigWord(b, at + 12 * s + 8, 4);
        }
    };
    syncTable(100);
    for (size_t k = 0; k < 16; ++k)
    {
        // Each preset is 48 bytes of fields plus a 288-byte sync table, which makes 336.
        const size_t at = 388 + 336 * k;
        putBigWord(b, at, 1);
        putBigFloat(b, at + 4, 0.9f);  // L High
        putBigFloat(b, at + 8, 0.3f);  // L Low
        b[at + 28] = 1;                // R reject
        putBigFloat(b, at + 40, 0.5f); // Mix
        syncTable(at + 48);
    }
    // Eight bytes, including the terminator, at the start of the name field.
    std::memcpy(b.data() + 5764, "Old one", 8);
    return b;
}
} // namespace

TEST(LumeriaState, OldRecordsAreConvertedWithDefaultsForWhatTheyLack)
{
    for (bool five : { false, true })
    {
        TickedLumeria l;
        // Fields the old record lacks are given non-default values first, so the load must reset
        // them.
        l.getProgram(0).agitationAmpl[1] = 0.5f;
        l.getProgram(0).presets[4].selectors[6] = 0.7f;
        Bytes chunk;
        for (int k = 0; k < (five ? 5 : 1); ++k)
        {
            const auto old = oldRecord();
            chunk.insert(chunk.end(), old.begin(), old.end());
        }
        if (five)
            l.setStateInformation(chunk.data(), (int) chunk.size());
        else
            l.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
        // Five records at 5788 bytes each make 28940.
        ASSERT_EQ(chunk.size(), five ? 28940u : 5788u);

        const auto& p = l.getProgram(0);
        EXPECT_FLOAT_EQ(p.lHigh, 0.7f);
        // 0.45 + 0.1 from the right channel's raise.
        EXPECT_FLOAT_EQ(p.rCenter, 0.55f);
        // The right edges 0.8 and 0.3 give 0.5.
        EXPECT_FLOAT_EQ(p.rBandWidth, 0.5f); // the old 0.6, derived again from the edges applied
        EXPECT_EQ(p.lReject, 0);
        EXPECT_EQ(p.rReject, 1);
        EXPECT_EQ(p.link, 1);
        EXPECT_FLOAT_EQ(p.mix, 0.8f);
        EXPECT_EQ(p.loadSpeed, 1);
        EXPECT_EQ(p.superStates[0], 7);
        EXPECT_EQ(p.agitationAmpl[1], 0.0f);
        // Entry 2 was the only able flag the old table set.
        EXPECT_TRUE(p.syncControls[interSpeed].able);
        for (int i = 17; i < 37; ++i)
        {
            EXPECT_FALSE(p.syncControls[i].able) << i;
            EXPECT_EQ(p.syncControls[i].count, 1) << i;
            EXPECT_EQ(p.syncControls[i].note, 4) << i;
        }
        const auto& preset = p.presets[4];
        EXPECT_FLOAT_EQ(preset.lHigh, 0.9f);
        EXPECT_EQ(preset.rReject, 1);
        EXPECT_FLOAT_EQ(preset.mix, 0.5f);
        for (float s : preset.selectors)
            EXPECT_EQ(s, 0.0f);
        // Loaded values are heard at once.
        EXPECT_FLOAT_EQ(l.getIndexedParameter(lHigh), 0.7f);
        // The old right Low, 0.2 + 0.1.
        EXPECT_FLOAT_EQ(l.getIndexedParameter(rLow), 0.3f);
    }
}
