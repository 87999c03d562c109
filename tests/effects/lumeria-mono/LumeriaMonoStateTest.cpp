// The Lumeria mono state chunk: its blocks and the codes of both builds, the comparison fields,
// the previous generation's records and the refusal of values a record cannot hold.

#include "TickedLumeriaMono.h"

#include "../ChunkBytes.h"

#include "engine/StateHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace zarqtest;
using namespace LumeriaMonoParam;

namespace
{
// Each block of a chunk is preceded by its length word: header, programs, bindings (and the
// current program's number in a whole state).
constexpr size_t kHeaderAt = 4;
// A length word, the 12-byte header (magic, build code, version) and the programs block's own
// length word: 4 + 12 + 4 = 20.
constexpr size_t kHeader = 4 + 12 + 4; // where the first program record starts
// One program record, without its length word.
constexpr size_t kProgram = 10408;
// Bindings take 20 bytes for each of the 24 parameters, 480 in all.
constexpr size_t kBindings = 24 * 20;

// Four values moved off their defaults, so that a chunk or a comparison shows whether they were
// carried over.
void changeSomeValues(LumeriaMono& l)
{
    l.setIndexedParameter(mix, 0.3f);
    l.setIndexedParameter(high, 0.9f);
    l.setIndexedParameter(reject, 1.0f);
    l.setIndexedParameter(bandAgit, 3.0f / 7.0f);
}
} // namespace

TEST(LumeriaMonoState, EachBuildWritesItsCodeBeforeTheProgramsAndTheBindings)
{
    // `unit` picks the build, and each build writes its own code word.
    for (bool unit : { false, true })
    {
        TickedLumeriaMono l(unit);
        changeSomeValues(l);
        const auto current = currentChunk(l);
        // 20 + 10408 + 4 + 480 = 10912 bytes.
        ASSERT_EQ(current.size(), kHeader + kProgram + 4 + kBindings);
        EXPECT_EQ(bigWord(current.data() + kHeaderAt), kStateMagic);
        EXPECT_EQ(bigWord(current.data() + kHeaderAt + 4), fourCharCode(unit ? "LuMo" : "ZQLU"));
        EXPECT_EQ(bigWord(current.data() + kHeaderAt + 8), kStateVersion);
        // Offsets within the record: High at 4, the reject byte at 20, Mix at 40 and Band Agit at
        // 92, all read big-endian.
        EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 40), 0.3f);       // Mix
        EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 4), 0.9f);        // High
        EXPECT_EQ(current[kHeader + 20], 1);                                  // reject, a byte
        EXPECT_FLOAT_EQ(bigFloat(current.data() + kHeader + 92), 3.0f / 7.0f); // Band Agit
        EXPECT_EQ(l.getProgramSize(), 10420);
        EXPECT_EQ(l.getPresetSize(), 608);
        EXPECT_EQ(l.getProgramID(), (int) fourCharCode("ZQLU"));
        EXPECT_EQ(l.getPresetTag(), "LumeriaMono");

        const auto whole = wholeChunk(l);
        // A whole chunk holds five program records and, after the bindings, a length word with 8
        // more bytes: 20 + 52040 + 4 + 480 + 12 = 52556.
        EXPECT_EQ(whole.size(), kHeader + 5 * kProgram + 4 + kBindings + 4 + 8);
    }
}

TEST(LumeriaMonoState, BothBuildsReadersTakeEveryCodeOfTheEffectOnly)
{
    struct Case
    {
        uint32_t code;
        const char* name;
        bool taken;
    };
    // Three codes belong to this effect and are taken; the two others are refused.
    const Case cases[] = { { fourCharCode("LuMo"), "LuMo", true }, { fourCharCode("LuAl"), "LuAl", true },
                           { fourCharCode("ZQLU"), "ZQLU", true },
                           { fourCharCode("ZLus"), "ZLus", false }, // the two-channel effect
                           { fourCharCode("ZQFs"), "ZQFs", false } };
    for (const auto& c : cases)
        for (bool unit : { false, true })
            for (bool whole : { false, true })
            {
                // Each chunk comes from the other build, with its code word overwritten by the
                // case's code.
                TickedLumeriaMono source(! unit);
                changeSomeValues(source);
                auto chunk = chunkOf(source, whole);
                putBigWord(chunk, kHeaderAt + 4, c.code);
                TickedLumeriaMono l(unit);
                // Gain 0.25 marks the reader's own state, so a refused chunk leaves it showing
                // 0.25.
                l.setIndexedParameter(gain, 0.25f);
                if (whole)
                    l.setStateInformation(chunk.data(), (int) chunk.size());
                else
                    l.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
                const auto what = std::string(c.name) + (unit ? " into LuMo" : " into ZQLU") + (whole ? " whole" : "");
                // Taken: the values are heard at once. Refused: nothing changed.
                EXPECT_FLOAT_EQ(l.getIndexedParameter(mix), c.taken ? 0.3f : 1.0f) << what;
                EXPECT_FLOAT_EQ(l.getIndexedParameter(high), c.taken ? 0.9f : l.getIndexedDefaultValue(high)) << what;
                EXPECT_EQ(l.getIndexedParameter(reject), c.taken ? 1.0f : 0.0f) << what;
                EXPECT_FLOAT_EQ(l.getIndexedParameter(gain), c.taken ? source.getIndexedParameter(gain) : 0.25f) << what;
            }
}

TEST(LumeriaMonoState, ChunksCompareOnHighLowRejectGainAndMix)
{
    TickedLumeriaMono source;
    changeSomeValues(source);
    auto own = currentChunk(source);
    EXPECT_TRUE(source.compareStateInformation(own.data(), (int) own.size()));
    // InterSpeed and agitator 1's amplitude lie outside the compared fields, so the chunk still
    // compares equal.
    source.setIndexedParameter(interSpeed, 0.9f);
    source.setIndexedParameter(agitation1Ampl, 0.9f);
    EXPECT_TRUE(source.compareStateInformation(own.data(), (int) own.size()));
    for (int i : { high, low, reject, gain, mix })
    {
        TickedLumeriaMono other;
        changeSomeValues(other);
        // Each compared field is changed in turn: reject back to 0, since the chunk holds 1, and
        // every other field to 0.05.
        other.setIndexedParameter(i, i == reject ? 0.0f : 0.05f);
        EXPECT_FALSE(other.compareStateInformation(own.data(), (int) own.size())) << i;
    }
}

TEST(LumeriaMonoState, ValuesARecordCannotHoldAreClampedOrRefused)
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
    // Offsets are relative to the record's start. A preset's Low is at 648 + 5 × 608 + 8 = 3696:
    // slot 5 of the 608-byte presets, which begin at 648, and 8 bytes into that slot.
    const Case cases[] = {
        { "High 2.0 clamped to 1", 4, true, 2.0f, true },
        { "High NaN", 4, true, nan, false },
        { "Gain infinite", 24, true, std::numeric_limits<float>::infinity(), false },
        { "reject flag 2", 20, false, 2.0f, false },
        { "LoadSpeed 255", 36, false, 255.0f, false },
        { "a preset's Low NaN", 648 + 5 * 608 + 8, true, nan, false },
    };
    for (const auto& c : cases)
    {
        TickedLumeriaMono source;
        auto chunk = currentChunk(source);
        if (c.isFloat)
            putBigFloat(chunk, kHeader + c.at, c.value);
        else
            chunk.at(kHeader + c.at) = (uint8_t) c.value;
        TickedLumeriaMono l;
        // Mix 0.4 marks the reader's state; a taken chunk from a default source sets Mix to 1.
        l.setIndexedParameter(mix, 0.4f);
        l.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());
        EXPECT_FLOAT_EQ(l.getIndexedParameter(mix), c.taken ? 1.0f : 0.4f) << c.what;
        if (c.taken)
        {
            // High 2.0 is stored and heard as 1.
            EXPECT_EQ(l.getProgram(0).high, 1.0f) << c.what;
            EXPECT_EQ(l.getIndexedParameter(high), 1.0f) << c.what;
        }
    }
}

namespace
{
/** An old record written byte by byte from its documented offsets, big-endian. */
Bytes oldRecord()
{
    // The old record is 5440 bytes, and every byte not written below stays 0.
    Bytes b(5440, 0);
    const float band[] = { 0.7f, 0.2f, 0.45f, 0.5f }; // High, Low, Center, BandWidth
    for (size_t k = 0; k < 4; ++k)
        putBigFloat(b, 4 * k, band[k]);
    b[16] = 1;                 // reject
    putBigFloat(b, 20, 0.6f);  // Gain
    putBigFloat(b, 24, 0.25f); // SuperSlider
    putBigFloat(b, 28, 0.1f);  // InterSpeed
    b[32] = 1;                 // LoadSpeed
    putBigFloat(b, 36, 0.8f);  // Mix
    // Eight words at 40..68 hold 7 down to 0; the program's first super state reads the 7.
    for (size_t k = 0; k < 8; ++k)
        putBigWord(b, 40 + 4 * k, (uint32_t) (7 - k));
    // Ten sync records, then what follows them up to the presets holds garbage.
    const auto syncTable = [&b](size_t at)
    {
        for (size_t s = 0; s < 10; ++s)
        {
            b[at + 12 * s] = s == 2; // InterSpeed able
            putBigWord(b, at + 12 * s + 4, 1);
            putBigWord(b, at + 12 * s + 8, 4);
        }
        for (size_t s = 10; s < 24; ++s)
            std::memset(b.data() + at + 12 * s, 0xA5, 12);
    };
    syncTable(72);
    // Sixteen 316-byte presets from 360, which is 72 + 24 × 12, end at 360 + 16 × 316 = 5416.
    for (size_t k = 0; k < 16; ++k)
    {
        const size_t at = 360 + 316 * k;
        putBigWord(b, at, 1);
        putBigFloat(b, at + 4, 0.9f);  // High
        putBigFloat(b, at + 8, 0.3f);  // Low
        b[at + 12] = 1;                // reject
        putBigFloat(b, at + 16, 0.5f); // Gain
        putBigFloat(b, at + 20, 0.4f); // Mix
        putBigFloat(b, at + 24, 0.2f); // InterSpeed
        syncTable(at + 28);
    }
    // The name takes 8 bytes, its seven characters and the terminating zero, from 5416; the rest
    // to 5440 stays 0.
    std::memcpy(b.data() + 5416, "Old one", 8);
    return b;
}
} // namespace

TEST(LumeriaMonoState, OldRecordsAreConvertedWithDefaultsForWhatTheyLack)
{
    for (bool unit : { false, true })
        for (bool five : { false, true })
        {
            TickedLumeriaMono l(unit);
            // Non-zero values set before loading show that what the old record lacks is reset to 0
            // and not kept.
            l.getProgram(0).agitationAmpl[1] = 0.5f;
            l.getProgram(0).selectors[2] = 0.5f;
            for (float& s : l.getProgram(0).presets[4].selectors)
                s = 0.7f;
            Bytes chunk;
            for (int k = 0; k < (five ? 5 : 1); ++k)
            {
                const auto old = oldRecord();
                chunk.insert(chunk.end(), old.begin(), old.end());
            }
            // Five records make 27200 bytes and one makes 5440.
            ASSERT_EQ(chunk.size(), five ? 27200u : 5440u);
            if (five)
                l.setStateInformation(chunk.data(), (int) chunk.size());
            else
                l.setCurrentProgramStateInformation(chunk.data(), (int) chunk.size());

            const auto& p = l.getProgram(0);
            EXPECT_FLOAT_EQ(p.high, 0.7f);
            EXPECT_FLOAT_EQ(p.low, 0.2f);
            EXPECT_EQ(p.reject, 1);
            EXPECT_FLOAT_EQ(p.gain, 0.6f);
            EXPECT_FLOAT_EQ(p.interSpeed, 0.1f);
            EXPECT_FLOAT_EQ(p.mix, 0.8f);
            EXPECT_EQ(p.loadSpeed, 1);
            EXPECT_EQ(p.superStates[0], 7);
            EXPECT_EQ(p.agitationAmpl[1], 0.0f);
            EXPECT_EQ(p.selectors[2], 0.0f);
            // InterSpeed, index 2, is the only sync record the old table marks as able.
            EXPECT_TRUE(p.syncControls[interSpeed].able);
            // Sync records the old generation did not have take their defaults, not its garbage.
            for (int i = 10; i < 24; ++i)
            {
                EXPECT_FALSE(p.syncControls[i].able) << i;
                EXPECT_FALSE(p.syncControls[i].mode) << i;
                EXPECT_EQ(p.syncControls[i].count, 1) << i;
                EXPECT_EQ(p.syncControls[i].note, 4) << i;
            }
            const auto& preset = p.presets[4];
            EXPECT_FLOAT_EQ(preset.high, 0.9f);
            EXPECT_FLOAT_EQ(preset.low, 0.3f);
            EXPECT_EQ(preset.reject, 1);
            EXPECT_FLOAT_EQ(preset.gain, 0.5f);
            EXPECT_FLOAT_EQ(preset.mix, 0.4f);
            EXPECT_FLOAT_EQ(preset.interSpeed, 0.2f);
            for (float s : preset.selectors)
                EXPECT_EQ(s, 0.0f);
            // A preset's sync record beyond the first ten also takes count 1 instead of the
            // filler.
            EXPECT_EQ(preset.syncControls[15].count, 1);
            // Loaded values are heard at once.
            EXPECT_FLOAT_EQ(l.getIndexedParameter(high), 0.7f);
            EXPECT_FLOAT_EQ(l.getIndexedParameter(mix), 0.8f);
        }
}
