/*
 * Tests effect state storage. A chunk is a run of blocks, each led by a little-endian length word,
 * holding a header (magic, id, version), the program records and the MIDI binding table.
 * writeStateChunk builds a chunk, and parseStateChunk checks it and points into it. Byte order is
 * judged separately for each part: the header by its magic, a record by its width, super cells by
 * a threshold and a sync table by its first count. StateRepair functions bring damaged values back
 * into range, and preset files wrap a chunk in an id word and a size word. The tests cover the
 * exact bytes, truncation, bad lengths, ids and versions, and both byte orders.
 */
#include "MyEffect.h"
#include "TestEffect.h"
#include "StateChunk.h"
#include "StateRepair.h"
#include "myMemoryBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr uint32_t kTestId = fourCharCode("ZTst");

/** A small program record shaped like an effect's: an editor width that tells the byte order,
    a float, the super-slider cells and a sync table. */
struct SmallRecord
{
    // The width is the byte-order mark: recordToHost takes a width of 1..9999 as host order.
    int32_t width;
    float value;
    int32_t cells[8];
    SyncControl sync[2];
};
// 4 + 4 + 32 + 24 bytes, with no padding, so offsets in the chunk follow directly from the field
// order.
static_assert(sizeof(SmallRecord) == 64, "no padding expected");

SmallRecord makeRecord()
{
    // Value-initialising zeroes the sync spare bytes, which the golden bytes and the memcmp checks
    // depend on.
    SmallRecord r {};
    r.width = 640;
    r.value = 0.25f;
    const int32_t cells[8] = { 0, 1, -1, 3, 4, 5, -1, 7 };
    std::memcpy(r.cells, cells, sizeof(cells));
    r.sync[0].able = true;
    r.sync[0].mode = true;
    r.sync[0].count = 2;
    r.sync[0].note = 0;
    r.sync[1].able = true;
    r.sync[1].count = 1;
    r.sync[1].note = 4;
    return r;
}

// What an effect's record routines do with the engine's swaps.
void recordToBig(SmallRecord& r)
{
    MyEffect::SwapWords(&r.width, 1);
    MyEffect::SwapWords(&r.value, 1);
    MyEffect::SwapSuperConfigToBig(r.cells);
    MyEffect::SwapSyncControlToBig(r.sync, 2);
}

void recordToHost(SmallRecord& r)
{
    // A width of 640 stored big-endian reads as a negative number on this host, which is outside
    // 1..9999, so the record is swapped.
    if (r.width >= 1 && r.width <= 9999)
        return;
    MyEffect::SwapWords(&r.width, 1);
    MyEffect::SwapWords(&r.value, 1);
    MyEffect::SwapSuperConfigToHost(r.cells);
    MyEffect::SwapSyncControlToHost(r.sync, 2);
}

MidiBinding makeBinding()
{
    return MidiBinding { 1, 2, 7, 60, 0 }; // a controller binding: type 1, channel 2, controller 7
}

std::vector<uint8_t> toBytes(const juce::MemoryBlock& block)
{
    auto* p = static_cast<const uint8_t*>(block.getData());
    return std::vector<uint8_t>(p, p + block.getSize());
}

std::vector<uint8_t> writeSmallChunk()
{
    // The record is swapped to big-endian before writing, while the binding table is written in
    // host order.
    auto record = makeRecord();
    recordToBig(record);
    const auto binding = makeBinding();
    juce::MemoryBlock chunk;
    writeStateChunk(chunk, kTestId, &record, sizeof(record), &binding, sizeof(binding));
    return toBytes(chunk);
}

void putWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t hostWord)
{
    // The word is stored in host byte order. putBigWord swaps first, so the chunk ends up holding
    // the value big-endian.
    std::memcpy(bytes.data() + offset, &hostWord, 4);
}

void putBigWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    putWord(bytes, offset, MyEffect::SwapLongToBig(value));
}

bool sameRecord(const SmallRecord& a, const SmallRecord& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Offsets in the small chunk: header block at 0, record block at 16, binding block at 84.
constexpr size_t kHeaderData = 4;
// The header block is a 4-byte length word and a 12-byte header, 16 bytes in all, so the record's
// length word is at 16 and its data at 20.
constexpr size_t kRecordWord = 16;
constexpr size_t kRecordData = 20;
// The record data runs from 20 to 83, so the binding's length word is at 84 and its data starts at
// 88.
constexpr size_t kBindingWord = 84;
// The chunk ends at 108, which leaves 20 bytes of binding data.
constexpr size_t kChunkSize = 108;
} // namespace

//==================================================================================================
TEST(StateContainer, WritesTheStandardChunkByteForByte)
{
    // Worked out by hand from the layout: little-endian length words, big-endian header and
    // record fields (640 = 0x280, 0.25f = 0x3E800000, -1 = ff ff ff ff), sync flag bytes kept in
    // place, the binding table in host order.
    const char* golden = "0c 00 00 00 5a 61 72 71 5a 54 73 74 00 00 00 67 "
                         "40 00 00 00 00 00 02 80 3e 80 00 00 "
                         "00 00 00 00 00 00 00 01 ff ff ff ff 00 00 00 03 "
                         "00 00 00 04 00 00 00 05 ff ff ff ff 00 00 00 07 "
                         "01 01 00 00 00 00 00 02 00 00 00 00 01 00 00 00 00 00 00 01 00 00 00 04 "
                         "14 00 00 00 01 00 00 00 02 00 00 00 07 00 00 00 3c 00 00 00 00 00 00 00";

    const auto bytes = writeSmallChunk();
    ASSERT_EQ(bytes.size(), kChunkSize);
    // Comparing as hex text makes a mismatch show the whole byte sequence.
    EXPECT_EQ(juce::String::toHexString(bytes.data(), (int) bytes.size(), 1), juce::String(golden));
}

TEST(StateContainer, BigEndianChunkReadsBackToTheRecordAndBindings)
{
    const auto bytes = writeSmallChunk();

    ParsedStateChunk parsed;
    // The parser brings the header into host order. The record bytes come back as stored, and
    // recordToHost swaps them.
    ASSERT_TRUE(parseStateChunk(bytes.data(), bytes.size(), { kTestId }, sizeof(SmallRecord), sizeof(MidiBinding), parsed));
    EXPECT_EQ(parsed.header.magic, kStateMagic);
    EXPECT_EQ(parsed.header.id, kTestId);
    EXPECT_EQ(parsed.header.version, kStateVersion);

    SmallRecord record;
    std::memcpy(&record, parsed.records, sizeof(record));
    recordToHost(record);
    EXPECT_TRUE(sameRecord(record, makeRecord()));

    ASSERT_NE(parsed.bindings, nullptr);
    MidiBinding binding;
    std::memcpy(&binding, parsed.bindings, sizeof(binding));
    const auto expected = makeBinding();
    EXPECT_EQ(std::memcmp(&binding, &expected, sizeof(binding)), 0);
}

TEST(StateContainer, HostOrderChunkIsReadWithoutReversal)
{
    // A header and record left in host order: the magic reads "Zarq" and the width 1..9999, so
    // both guesses leave them alone.
    const auto record = makeRecord();
    const auto binding = makeBinding();
    juce::MemoryBlock chunk;
    // Appends each block after its length word without any swapping, so the header and record stay
    // in host order.
    myMemoryBlock writer(chunk);
    const stateHeader header { kStateMagic, kTestId, kStateVersion };
    writer.appendBlock(&header, sizeof(header));
    writer.appendBlock(&record, sizeof(record));
    writer.appendBlock(&binding, sizeof(binding));

    ParsedStateChunk parsed;
    ASSERT_TRUE(parseStateChunk(chunk.getData(), chunk.getSize(), { kTestId }, sizeof(SmallRecord), sizeof(MidiBinding), parsed));
    SmallRecord read;
    std::memcpy(&read, parsed.records, sizeof(read));
    recordToHost(read);
    EXPECT_TRUE(sameRecord(read, record));
}

TEST(StateContainer, ZeroWidthRecordIsAlwaysTakenAsBigEndian)
{
    auto record = makeRecord();
    // A width of 0 reads as 0 in both byte orders and is outside 1..9999, so it is always swapped.
    // One swap each way still gives back the record.
    record.width = 0;
    auto stored = record;
    recordToBig(stored);
    recordToHost(stored);
    EXPECT_TRUE(sameRecord(stored, record));
}

TEST(StateContainer, AcceptsEveryListedIdAndVersionsFrom102)
{
    for (uint32_t version : { 102u, 103u, 104u })
    {
        auto bytes = writeSmallChunk();
        // The version is the third header word: magic at +0, id at +4.
        putBigWord(bytes, kHeaderData + 8, version);
        ParsedStateChunk parsed;
        EXPECT_TRUE(parseStateChunk(bytes.data(), bytes.size(), { fourCharCode("Othr"), kTestId }, sizeof(SmallRecord),
                                    sizeof(MidiBinding), parsed))
            << version;
        EXPECT_EQ(parsed.header.version, version);
    }
}

TEST(StateContainer, ChunkEndingAfterTheProgramsKeepsTheBindings)
{
    auto bytes = writeSmallChunk();

    struct Case
    {
        const char* what;
        size_t size;
        uint32_t bindingWord;
    };
    // Each case ends the chunk somewhere in or after the binding block. The programs still parse,
    // and bindings stay null rather than the whole chunk being refused.
    const Case cases[] = {
        { "no binding block", kBindingWord, sizeof(MidiBinding) },
        { "half a length word", kBindingWord + 2, sizeof(MidiBinding) },
        { "binding block shorter than the table", kChunkSize - 1, sizeof(MidiBinding) - 1 },
        { "binding length past the end", kChunkSize, 1000 },
    };
    for (const auto& c : cases)
    {
        auto copy = bytes;
        putWord(copy, kBindingWord, c.bindingWord);
        ParsedStateChunk parsed;
        ASSERT_TRUE(parseStateChunk(copy.data(), c.size, { kTestId }, sizeof(SmallRecord), sizeof(MidiBinding), parsed))
            << c.what;
        EXPECT_NE(parsed.records, nullptr) << c.what;
        EXPECT_EQ(parsed.bindings, nullptr) << c.what;
    }
}

TEST(StateContainer, ExtraBytesAfterKnownBlocksAreIgnored)
{
    auto bytes = writeSmallChunk();
    bytes.insert(bytes.end(), { 0xde, 0xad, 0xbe, 0xef, 0x01 });
    ParsedStateChunk parsed;
    ASSERT_TRUE(parseStateChunk(bytes.data(), bytes.size(), { kTestId }, sizeof(SmallRecord), sizeof(MidiBinding), parsed));
    EXPECT_NE(parsed.bindings, nullptr);
    // The five trailing bytes stay unread in the reader.
    EXPECT_EQ(parsed.reader.getRemaining(), 5);
}

TEST(StateContainer, MalformedChunksAreRefusedAndLeaveTheResultUntouched)
{
    const auto good = writeSmallChunk();

    struct Case
    {
        const char* what;
        size_t offset;   // word to overwrite, or SIZE_MAX for none
        uint32_t word;   // host-order word written there
        size_t size;     // bytes handed to the parser
    };
    constexpr size_t none = std::numeric_limits<size_t>::max();
    // Each case damages either the length words, the header or the chunk size, and parsing must
    // fail.
    const Case cases[] = {
        { "empty chunk", none, 0, 0 },
        { "shorter than a length word", none, 0, 3 },
        { "shorter than a header", none, 0, 15 },
        { "header block shorter than a header", 0, 11, kChunkSize },
        { "negative header length", 0, 0xFFFFFFFFu, kChunkSize },
        { "header length past the end", 0, 0x7FFFFFFFu, kChunkSize },
        { "no program block", none, 0, kRecordWord },
        { "negative program length", kRecordWord, 0x80000000u, kChunkSize },
        { "program length past the end", kRecordWord, 1000, kChunkSize },
        { "program block shorter than the record", kRecordWord, sizeof(SmallRecord) - 1, kChunkSize },
        { "program block cut off", none, 0, kRecordData + 30 },
        { "wrong magic", kHeaderData, 0x5A617272u, kChunkSize },
        { "id not accepted", kHeaderData + 4, MyEffect::SwapLongToBig(fourCharCode("Othr")), kChunkSize },
        { "version 101", kHeaderData + 8, MyEffect::SwapLongToBig(101), kChunkSize },
        { "version 0", kHeaderData + 8, 0, kChunkSize },
    };

    for (const auto& c : cases)
    {
        auto bytes = good;
        if (c.offset != none)
            putWord(bytes, c.offset, c.word);
        // an exact-size copy, so that a read past the end is a read outside the allocation
        std::vector<uint8_t> chunk(bytes.begin(), bytes.begin() + (std::ptrdiff_t) c.size);

        ParsedStateChunk parsed;
        const uint8_t sentinel = 0;
        // The sentinel values show that a refused parse writes nothing into the result.
        parsed.records = &sentinel;
        parsed.header.id = 1234;
        EXPECT_FALSE(parseStateChunk(chunk.data(), chunk.size(), { kTestId }, sizeof(SmallRecord), sizeof(MidiBinding), parsed))
            << c.what;
        EXPECT_EQ(parsed.records, &sentinel) << c.what;
        EXPECT_EQ(parsed.header.id, 1234u) << c.what;
    }

    ParsedStateChunk parsed;
    // A null buffer is refused even when its stated size is nonzero.
    EXPECT_FALSE(parseStateChunk(nullptr, 100, { kTestId }, sizeof(SmallRecord), sizeof(MidiBinding), parsed));
}

TEST(StateContainer, CursorStopsAtTheFirstRefusedBlock)
{
    // blocks of 2 and 0 bytes, then a length word claiming more than remains, then a good block
    std::vector<uint8_t> chunk = { 2, 0, 0, 0, 0xaa, 0xbb, 0, 0, 0, 0, 9, 0, 0, 0, 1, 2, 1, 0, 0, 0, 7 };
    myMemoryBlock reader;
    reader.setDataBlock(chunk.data(), (int64_t) chunk.size());

    const uint8_t* first = reader.getNextBlock();
    ASSERT_EQ(first, chunk.data() + 4);
    EXPECT_EQ(reader.getCurrentLength(), 2);
    // 21 bytes less the 4-byte length word and the 2 data bytes leave 15.
    EXPECT_EQ(reader.getRemaining(), (int64_t) chunk.size() - 6);

    EXPECT_EQ(reader.getNextBlock(), chunk.data() + 10);
    EXPECT_EQ(reader.getCurrentLength(), 0);

    // The third length word claims 9 bytes where only 7 remain, so the block is refused. The
    // reader then stays failed, with nothing remaining.
    EXPECT_EQ(reader.getNextBlock(), nullptr);
    EXPECT_TRUE(reader.hasFailed());
    EXPECT_EQ(reader.getNextBlock(), nullptr) << "a refused chunk stays refused";
    EXPECT_EQ(reader.getRemaining(), 0);

    reader.setDataBlock(chunk.data(), (int64_t) chunk.size());
    // The argument is the least length the block must have. A block of 2 bytes is too short for 3.
    EXPECT_EQ(reader.getNextBlock(3), nullptr) << "first block holds only 2 bytes";
}

TEST(StateContainer, WriterRefusesLengthsTheWordCannotHold)
{
    juce::MemoryBlock block;
    myMemoryBlock writer(block);
    const char data[3] = { 1, 2, 3 };
    // A negative length cannot be written as a length word, so nothing is appended.
    writer.appendBlock(data, -1);
    EXPECT_EQ(block.getSize(), 0u);
    writer.appendBlock(nullptr, 0);
    // An empty block still writes its zero length word.
    EXPECT_EQ(toBytes(block), (std::vector<uint8_t> { 0, 0, 0, 0 }));
    writer.appendBlock(data, 3);
    EXPECT_EQ(toBytes(block), (std::vector<uint8_t> { 0, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3 }));

    myMemoryBlock noTarget;
    // A default-built myMemoryBlock has no target, so appendBlock must simply return.
    noTarget.appendBlock(data, 3); // nothing to write into: nothing happens
}

//==================================================================================================
TEST(ByteOrder, WordAndFloatSwapsReverseTheFourBytes)
{
    EXPECT_EQ(MyEffect::SwapLongToBig(0x01020304u), 0x04030201u);
    EXPECT_EQ(MyEffect::SwapLongToHost(0x04030201u), 0x01020304u);

    const float big = MyEffect::SwapFloatToBig(1.0f); // 0x3F800000
    uint8_t bytes[4];
    std::memcpy(bytes, &big, 4);
    EXPECT_EQ(bytes[0], 0x3f);
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x00);
    EXPECT_EQ(MyEffect::SwapFloatToHost(big), 1.0f);

    // a signalling NaN pattern survives the in-place round trip bit for bit
    uint32_t words[2] = { 0x7F800001u, 0x0000807Fu };
    // SwapWords moves raw words without going through float values, so a NaN's payload bits
    // survive the round trip.
    MyEffect::SwapWords(words, 2);
    MyEffect::SwapWords(words, 2);
    EXPECT_EQ(words[0], 0x7F800001u);
    EXPECT_EQ(words[1], 0x0000807Fu);
}

TEST(ByteOrder, HeaderIsReversedOnlyWhenItsMagicIsNotInHostOrder)
{
    stateHeader host { kStateMagic, kTestId, 103 };
    auto h = host;
    // A header whose magic already equals kStateMagic is left alone.
    MyEffect::SwapHeaderToHost(&h);
    EXPECT_EQ(std::memcmp(&h, &host, sizeof(h)), 0);

    MyEffect::SwapHeaderToBig(&h);
    EXPECT_EQ(h.magic, 0x7172615Au);
    MyEffect::SwapHeaderToHost(&h);
    EXPECT_EQ(std::memcmp(&h, &host, sizeof(h)), 0);

    stateHeader garbage { 0x01020304u, 0x05060708u, 0x0000000Au };
    // Any other magic reverses all three words, even when the result is still not a known magic.
    MyEffect::SwapHeaderToHost(&garbage);
    EXPECT_EQ(garbage.magic, 0x04030201u);
    EXPECT_EQ(garbage.version, 0x0A000000u);
}

TEST(ByteOrder, SuperCellsAreReversedFromSeventeenUp)
{
    struct Case
    {
        const char* what;
        int32_t cells[8];
        bool reversed;
    };
    // From these cases, the eight cells are swapped together when a cell reads 17 or more. Zeros,
    // -1 for empty cells and values up to 16 leave them alone.
    const Case cases[] = {
        { "eight zeros", { 0, 0, 0, 0, 0, 0, 0, 0 }, false },
        { "default cells in host order", { 0, 1, 2, 3, 4, 5, 6, 7 }, false },
        { "highest preset 15", { 0, 15, 2, 3, 4, 5, 6, 7 }, false },
        { "16, just below the threshold", { 0, 16, 2, 3, 4, 5, 6, 7 }, false },
        { "17, the threshold", { 0, 17, 2, 3, 4, 5, 6, 7 }, true },
        { "big-endian 1", { 0, 0x01000000, 0, 0, 0, 0, 0, 0 }, true },
        { "empty cells in host order", { 0, -1, -1, -1, -1, -1, -1, 7 }, false },
        { "empty cells in big-endian order", { 0, -1, -1, -1, -1, -1, -1, 0x07000000 }, true },
    };
    for (const auto& c : cases)
    {
        int32_t cells[8];
        std::memcpy(cells, c.cells, sizeof(cells));
        MyEffect::SwapSuperConfigToHost(cells);
        for (int k = 0; k < 8; ++k)
        {
            const auto expected = c.reversed ? (int32_t) MyEffect::SwapLongToHost((uint32_t) c.cells[k]) : c.cells[k];
            EXPECT_EQ(cells[k], expected) << c.what << ", cell " << k;
        }
    }
}

TEST(ByteOrder, SyncTableIsReversedUnlessItsFirstCountReadsOneToNineteen)
{
    struct Case
    {
        int32_t firstCount;
        bool reversed;
    };
    // Only the first entry's count decides. When it reads 1..19, the table is kept. Otherwise,
    // every count and note of every entry is reversed, even a count of 0.
    const Case cases[] = { { 1, false }, { 19, false }, { 0, true }, { 20, true }, { -1, true }, { 0x01000000, true } };

    for (const auto& c : cases)
    {
        SyncControl table[3] {};
        table[0].able = true;
        table[0].unused[0] = 9;
        table[0].count = c.firstCount;
        table[0].note = 4;
        table[2].count = 0x02000000;
        table[2].note = 0x15000000;

        SyncControl original[3];
        std::memcpy(original, table, sizeof(table));
        MyEffect::SwapSyncControlToHost(table, 3);

        EXPECT_EQ(table[0].able, true) << c.firstCount;
        EXPECT_EQ(table[0].unused[0], 9) << "spare bytes are never reversed";
        if (c.reversed)
        {
            EXPECT_EQ((uint32_t) table[0].count, MyEffect::SwapLongToHost((uint32_t) c.firstCount)) << c.firstCount;
            EXPECT_EQ(table[0].note, 0x04000000);
            EXPECT_EQ(table[2].count, 2);
            EXPECT_EQ(table[2].note, 21);
        }
        else
        {
            EXPECT_EQ(std::memcmp(table, original, sizeof(table)), 0) << c.firstCount;
        }
    }

    SyncControl one[1] {};
    one[0].count = 0x01000000;
    MyEffect::SwapSyncControlToHost(one, 0);
    // With a count of 0, nothing is read or swapped.
    EXPECT_EQ(one[0].count, 0x01000000) << "an empty table is left alone";
}

TEST(ByteOrder, CompareValueIsAStrictTolerance)
{
    EXPECT_TRUE(MyEffect::compareValue(0.5f, 0.5f, 0.001f));
    EXPECT_TRUE(MyEffect::compareValue(0.5f, 0.5005f, 0.001f));
    // The comparison is strict: a difference of exactly the tolerance fails, and NaN never
    // matches.
    EXPECT_FALSE(MyEffect::compareValue(0.0f, 0.5f, 0.5f));
    EXPECT_FALSE(MyEffect::compareValue(0.5f, std::nanf(""), 1.0f));
}

//==================================================================================================
TEST(StateRepair, SyncRecordsAreBroughtIntoRange)
{
    struct Case
    {
        int32_t count, note;
        int32_t expectedCount, expectedNote;
    };
    // From these cases, counts 0..101 and notes 0..21 are kept. Counts outside that range become
    // 0, and notes outside it become 5. The return value reports whether anything changed.
    const Case cases[] = {
        { 1, 4, 1, 4 },       { 100, 0, 100, 0 },   { 0, 21, 0, 21 },         { 101, 0, 101, 0 },
        { 102, 0, 0, 0 },     { -1, 4, 0, 4 },      { 1, 22, 1, 5 },          { 1, -1, 1, 5 },
        { 0x01000000, 0x04000000, 0, 5 },
    };
    for (const auto& c : cases)
    {
        SyncControl s {};
        s.count = c.count;
        s.note = c.note;
        const bool changed = repairSyncControl(s);
        EXPECT_EQ(s.count, c.expectedCount) << c.count << "/" << c.note;
        EXPECT_EQ(s.note, c.expectedNote) << c.count << "/" << c.note;
        EXPECT_EQ(changed, c.count != c.expectedCount || c.note != c.expectedNote);
    }

    SyncControl flags {};
    std::memset(&flags, 7, 2); // flag bytes that are neither 0 nor 1
    flags.count = 1;
    // Flag bytes that are neither 0 nor 1, such as 7, become 1.
    EXPECT_TRUE(repairSyncControl(flags));
    unsigned char raw[2];
    std::memcpy(raw, &flags, 2);
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[1], 1);
}

TEST(StateRepair, SuperCellsOutsideTheirRangeBecomeWhatTheSelectorAllows)
{
    int32_t cells[8] = { 16, -2, 15, -1, 0x01000000, 3, 99, -7 };
    EXPECT_TRUE(repairSuperCells(cells));
    const int32_t expected[8] = { 0, -1, 15, -1, -1, 3, -1, 0 };
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(cells[k], expected[k]) << k;
    // After one repair, nothing is left to change, so the result is false.
    EXPECT_FALSE(repairSuperCells(cells));
}

TEST(StateRepair, NamesAndFloatsAreMadeSafe)
{
    char name[6] = { 'a', 'b', 'c', 'd', 'e', 'f' };
    // The last byte is overwritten with 0, so "abcdef" becomes "abcde".
    EXPECT_TRUE(repairName(name, sizeof(name)));
    EXPECT_STREQ(name, "abcde");
    EXPECT_FALSE(repairName(name, sizeof(name)));

    float values[5] = { 0.5f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::nanf(""), -0.25f };
    // Non-finite values take the fallback of 0.1. Finite values are kept, negative ones included.
    EXPECT_TRUE(repairFloats(values, 5, 0.1f));
    EXPECT_EQ(values[0], 0.5f);
    EXPECT_EQ(values[1], 0.1f);
    EXPECT_EQ(values[2], 0.1f);
    EXPECT_EQ(values[3], 0.1f);
    EXPECT_EQ(values[4], -0.25f);
    // This call uses the default fallback, and all values are already finite, so nothing changes.
    EXPECT_FALSE(repairFloats(values, 5));
}

//==================================================================================================
namespace
{
/** A preset file in a temporary folder, removed afterwards. */
struct PresetFile
{
    // The temporary file is removed when the test object goes away.
    juce::TemporaryFile temp { ".zarqpreset" };
    const juce::File& file() const { return temp.getFile(); }

    void write(const std::vector<uint8_t>& bytes) const
    {
        // Deleting first makes the new bytes replace any earlier contents.
        file().deleteFile();
        ASSERT_TRUE(file().replaceWithData(bytes.data(), bytes.size()));
    }
};

// The layout is the id word, then the size word, then the chunk. The words are appended exactly as
// given, so a caller can supply either byte order.
std::vector<uint8_t> presetFileBytes(uint32_t id, uint32_t size, const std::vector<uint8_t>& chunk)
{
    juce::MemoryBlock block;
    block.append(&id, 4);
    block.append(&size, 4);
    block.append(chunk.data(), chunk.size());
    return toBytes(block);
}

/** The test effect's current-program chunk: its eight values as raw floats. */
std::vector<uint8_t> chunkOf(zarqtest::TestEffect& effect)
{
    juce::MemoryBlock block;
    effect.getCurrentProgramStateInformation(block);
    return toBytes(block);
}
} // namespace

TEST(PresetFile, SavedFileHoldsIdSizeAndChunkAndLoadsBack)
{
    zarqtest::TestEffect effect;
    effect.setIndexedParameter(zarqtest::TestEffect::gain, 0.75f);
    const auto chunk = chunkOf(effect);

    PresetFile preset;
    preset.file().deleteFile();
    {
        juce::FileOutputStream out(preset.file());
        ASSERT_TRUE(out.openedOk());
        // Closing the stream at the end of this scope flushes the file before it is read back.
        effect.saveSelf(&out);
    }
    juce::MemoryBlock written;
    ASSERT_TRUE(preset.file().loadFileAsData(written));
    EXPECT_EQ(toBytes(written), presetFileBytes((uint32_t) effect.getProgramID(), (uint32_t) chunk.size(), chunk));

    effect.setIndexedParameter(zarqtest::TestEffect::gain, 0.1f);
    juce::FileInputStream in(preset.file());
    effect.loadSelf(&in);
    EXPECT_EQ(effect.getIndexedParameter(zarqtest::TestEffect::gain), 0.75f);
}

TEST(PresetFile, FileFromTheOtherByteOrderPassesExactlyTheStatedChunk)
{
    zarqtest::TestEffect source;
    source.setIndexedParameter(zarqtest::TestEffect::gain, 0.75f);
    auto chunk = chunkOf(source);
    const auto statedSize = (uint32_t) chunk.size();
    // bytes after the chunk: a size multiplied by 4 would pass them on and the chunk would be refused
    chunk.insert(chunk.end(), 100, 0xee);

    PresetFile preset;
    // Both words are written in the other byte order. The loader recognises this and reads exactly
    // the stated size, so the 100 trailing bytes never reach the chunk parser.
    preset.write(presetFileBytes(MyEffect::SwapLongToBig((uint32_t) source.getProgramID()),
                                 MyEffect::SwapLongToBig(statedSize), chunk));

    zarqtest::TestEffect effect;
    juce::FileInputStream in(preset.file());
    effect.loadSelf(&in);
    EXPECT_EQ(effect.getIndexedParameter(zarqtest::TestEffect::gain), 0.75f);
}

TEST(PresetFile, StatedSizeIsBoundedByWhatTheFileHolds)
{
    zarqtest::TestEffect source;
    source.setIndexedParameter(zarqtest::TestEffect::gain, 0.75f);
    const auto chunk = chunkOf(source);

    struct Case
    {
        const char* what;
        uint32_t size;
        bool loads;
    };
    // A stated size is limited to the bytes the file actually holds. A size that reads huge in
    // both byte orders, or a size of 0, is refused.
    const Case cases[] = {
        { "size larger than the file", 4096, true },          // only the bytes that are there
        { "size of 100 MiB", 104857600u, true },              // at the limit, still host order
        { "size reading huge in both orders", 0xFFFFFFF0u, false },
        { "size 0", 0, false },
    };
    for (const auto& c : cases)
    {
        PresetFile preset;
        preset.write(presetFileBytes((uint32_t) source.getProgramID(), c.size, chunk));
        zarqtest::TestEffect effect;
        juce::FileInputStream in(preset.file());
        effect.loadSelf(&in);
        EXPECT_EQ(effect.getIndexedParameter(zarqtest::TestEffect::gain) == 0.75f, c.loads) << c.what;
    }

    // Files that end before or exactly at the end of the two words carry no chunk, so the effect
    // keeps its gain.
    for (size_t length : { (size_t) 0, (size_t) 3, (size_t) 7, (size_t) 8 })
    {
        PresetFile preset;
        auto bytes = presetFileBytes((uint32_t) source.getProgramID(), (uint32_t) chunk.size(), chunk);
        bytes.resize(length);
        preset.write(bytes);
        zarqtest::TestEffect effect;
        const float before = effect.getIndexedParameter(zarqtest::TestEffect::gain);
        juce::FileInputStream in(preset.file());
        effect.loadSelf(&in);
        EXPECT_EQ(effect.getIndexedParameter(zarqtest::TestEffect::gain), before) << "file of " << length << " bytes";
    }

    zarqtest::TestEffect effect;
    // Null streams are ignored by both calls.
    effect.loadSelf(nullptr);
    effect.saveSelf(nullptr);
}
