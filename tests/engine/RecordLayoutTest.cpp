/*
 * Exercises a table-driven description of a fixed-size record. A RecordLayout lists typed fields
 * by byte offset, and free functions walk that list to swap byte order, validate, clamp, repair,
 * compare and zero a record. Outer packs one field of every kind, including a nested Inner layout,
 * into 100 bytes. makeOuter fills it with in-range values, so each test starts from an accepted
 * record and changes one thing. When reading, the byte order is decided by a mark word: the layout
 * names the width field with the range 1..99, and a record whose mark already reads inside that
 * range is left as it is.
 */
#include "ByteSwap.h"
#include "RecordLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace
{
/** A record with one field of every kind, a nested record among them. */
struct Inner
{
    int32_t state;
    float value;
};

struct Outer
{
    int32_t hostState;
    float values[2];
    int32_t width; ///< the host-order mark: 1..99 as stored means host order
    uint8_t flag;
    uint8_t spare[3];
    int32_t cells[8];
    SyncControl sync[2];
    Inner inner[2];
    char name[8];
};
// The layout's field list must cover every byte exactly once, so compiler padding would leave
// bytes that no field names and tilesRecord would fail.
static_assert(sizeof(Outer) == 100, "no padding expected");

// The static local is built once and returned by reference on every call, so outerLayout's
// records() field and the copies in the tests all start from the same table. state is a word
// limited to 0..3, and value is a float kept in 0..1.
const RecordLayout& innerLayout()
{
    static const RecordLayout layout { "Inner", sizeof(Inner),
                                       { RecordField::word(offsetof(Inner, state), 0, 3),
                                         RecordField::normalised(offsetof(Inner, value)) } };
    return layout;
}

const RecordLayout& outerLayout()
{
    // Only values is marked comparedField, so recordValuesEqual looks at nothing else. The three
    // trailing arguments name the width word as the byte-order mark with its host-order range of
    // 1..99. That differs from the field's own valid range of 0..99: a width of 0 is valid but is
    // not taken as host order.
    static const RecordLayout layout {
        "Outer",
        sizeof(Outer),
        {
            RecordField::hostWord(offsetof(Outer, hostState)),
            RecordField::normalised(offsetof(Outer, values), 2).comparedField(),
            RecordField::word(offsetof(Outer, width), 0, 99),
            RecordField::flagByte(offsetof(Outer, flag)),
            RecordField::reserved(offsetof(Outer, spare), 3),
            RecordField::superCells(offsetof(Outer, cells)),
            RecordField::syncTable(offsetof(Outer, sync), 2),
            RecordField::records(offsetof(Outer, inner), 2, innerLayout()),
            RecordField::name(offsetof(Outer, name), 8),
        },
        offsetof(Outer, width),
        1,
        99,
    };
    return layout;
}

Outer makeOuter()
{
    Outer r;
    // Zeroing first gives the spare bytes, the sync spare bytes and the tail of name fixed values,
    // so the whole-record memcmp checks in the tests compare only meaningful differences.
    std::memset(&r, 0, sizeof(r));
    r.hostState = 7;
    r.values[0] = 0.25f;
    r.values[1] = 0.75f;
    r.width = 40;
    r.flag = 1;
    r.spare[0] = 0xAB;
    // -1 marks an empty cell, and 15 is the highest cell value that sanitiseRecord accepts (16 is
    // refused in the case list below).
    const int32_t cells[8] = { 0, 1, -1, 3, 4, 5, -1, 15 };
    std::memcpy(r.cells, cells, sizeof(cells));
    r.sync[0] = { true, true, { 0, 0 }, 2, 0 };
    r.sync[1] = { true, false, { 0, 0 }, 1, 4 };
    r.inner[0] = { 2, 0.5f };
    r.inner[1] = { 3, 0.125f };
    std::strcpy(r.name, "seven");
    return r;
}

// The word is copied out as raw bytes, so a swapped float or int can be compared without reading
// it as a number and without any alignment requirement.
uint32_t wordAt(const Outer& r, size_t offset)
{
    uint32_t w;
    std::memcpy(&w, reinterpret_cast<const uint8_t*>(&r) + offset, 4);
    return w;
}
} // namespace

TEST(RecordLayout, TheTestRecordsLayoutTilesItAndAGapOrAnOverlapIsSeen)
{
    EXPECT_TRUE(outerLayout().tilesRecord());

    // Each variant breaks the tiling in one way: a 4-byte gap at the end, two fields claiming the
    // same bytes, or bytes that no field claims.
    RecordLayout gap = innerLayout();
    gap.size += 4;
    EXPECT_FALSE(gap.tilesRecord());

    RecordLayout overlap = innerLayout();
    // state covers bytes 0..3. Moving value to offset 2 makes it cover bytes 2..5, so bytes 2..3
    // are claimed twice and bytes 6..7 by nothing.
    overlap.fields[1].offset = 2;
    EXPECT_FALSE(overlap.tilesRecord());

    RecordLayout missing = innerLayout();
    missing.fields.pop_back();
    EXPECT_FALSE(missing.tilesRecord());
}

TEST(RecordLayout, ToBigSwapsEveryWordAndFloatButLeavesHostWordsBytesAndNames)
{
    const Outer original = makeOuter();
    Outer r = original;
    // Every word, float, super cell, sync count and note, and every word inside a nested record is
    // reversed. Host words, flag bytes, reserved bytes and the name stay as they are.
    swapRecordToBig(outerLayout(), &r);

    EXPECT_EQ(r.hostState, 7);
    EXPECT_EQ(wordAt(r, offsetof(Outer, values)), swapBytes32(wordAt(original, offsetof(Outer, values))));
    EXPECT_EQ(wordAt(r, offsetof(Outer, width)), swapBytes32(40u));
    EXPECT_EQ(r.flag, 1);
    EXPECT_EQ(r.spare[0], 0xAB);
    EXPECT_EQ(wordAt(r, offsetof(Outer, cells) + 4), swapBytes32(1u));
    // A SyncControl starts with its flag bytes and spare bytes, so its count word sits 4 bytes in.
    EXPECT_EQ(wordAt(r, offsetof(Outer, sync) + 4), swapBytes32(2u)); // count of record 0
    EXPECT_TRUE(r.sync[0].able && r.sync[0].mode);                    // flag bytes as they were
    // Inner is 8 bytes, so inner[1] begins 8 bytes into the array, and its state is the first word
    // there.
    EXPECT_EQ(wordAt(r, offsetof(Outer, inner) + 8), swapBytes32(3u)); // state of inner record 1
    EXPECT_STREQ(r.name, "seven");

    // Width 40 swapped reads far outside 1..99: the record goes back to host order.
    swapRecordToHost(outerLayout(), &r);
    // A byte-for-byte comparison shows that the round trip restores every field exactly, floats
    // included.
    EXPECT_EQ(std::memcmp(&r, &original, sizeof(r)), 0);
}

TEST(RecordLayout, ARecordWhoseMarkReadsInRangeIsTakenForHostOrder)
{
    const Outer original = makeOuter();
    Outer r = original;
    // makeOuter's width of 40 already reads inside 1..99, so the record is taken as host order and
    // no byte moves.
    swapRecordToHost(outerLayout(), &r);
    EXPECT_EQ(std::memcmp(&r, &original, sizeof(r)), 0);
}

TEST(RecordLayout, SanitiseClampsValuesAndRefusesWhatNoWriterProduces)
{
    struct Case
    {
        const char* what;
        std::function<void(Outer&)> change;
        bool accepted;
    };
    // NaN and infinity, words outside their range, flag bytes other than 0 or 1, super cell 16,
    // sync note 22 and a name with no terminating zero cannot be clamped, so they are refused.
    // Normalised floats outside 0..1 are clamped and accepted. Host words and reserved bytes are
    // not checked at all.
    const Case cases[] = {
        { "unchanged", [](Outer&) {}, true },
        { "value above 1", [](Outer& r) { r.values[1] = 1.5f; }, true },
        { "value below 0 in a nested record", [](Outer& r) { r.inner[1].value = -0.5f; }, true },
        { "NaN", [](Outer& r) { r.values[0] = std::numeric_limits<float>::quiet_NaN(); }, false },
        { "infinity in a nested record", [](Outer& r) { r.inner[0].value = INFINITY; }, false },
        { "word above its range", [](Outer& r) { r.width = 100; }, false },
        { "nested word below its range", [](Outer& r) { r.inner[1].state = -1; }, false },
        { "flag byte 2", [](Outer& r) { r.flag = 2; }, false },
        { "super cell 16", [](Outer& r) { r.cells[3] = 16; }, false },
        { "sync note 22", [](Outer& r) { r.sync[1].note = 22; }, false },
        { "name without its zero", [](Outer& r) { std::memset(r.name, 'x', sizeof(r.name)); }, false },
        { "host word anything", [](Outer& r) { r.hostState = -12345; }, true },
        { "reserved anything", [](Outer& r) { r.spare[2] = 0xFF; }, true },
    };
    for (const auto& c : cases)
    {
        Outer r = makeOuter();
        c.change(r);
        EXPECT_EQ(sanitiseRecord(outerLayout(), &r), c.accepted) << c.what;
        if (c.accepted)
        {
            // On acceptance, the clamping has already happened: 1.5 has become 1.0, and the nested
            // -0.5 has become 0.
            EXPECT_TRUE(r.values[0] >= 0.0f && r.values[1] <= 1.0f) << c.what;
            EXPECT_TRUE(r.inner[1].value >= 0.0f) << c.what;
        }
    }

    Outer clamped = makeOuter();
    clamped.values[1] = 1.5f;
    // isRecordValid refuses anything sanitiseRecord would have to change, even a value it would
    // clamp. After clamping, the same record passes.
    EXPECT_FALSE(isRecordValid(outerLayout(), &clamped)) << "valid means accepted unchanged";
    EXPECT_TRUE(sanitiseRecord(outerLayout(), &clamped));
    EXPECT_EQ(clamped.values[1], 1.0f);
    EXPECT_TRUE(isRecordValid(outerLayout(), &clamped));
}

TEST(RecordLayout, ValuesAreComparedOnlyInTheComparedFields)
{
    const Outer a = makeOuter();
    Outer b = a;
    b.inner[0].value = 0.9f;
    std::strcpy(b.name, "other");
    // inner's value and the name are outside the compared fields, so changing them leaves the
    // records equal. Only values counts.
    EXPECT_TRUE(recordValuesEqual(outerLayout(), &a, &b));
    b.values[1] = 0.5f;
    EXPECT_FALSE(recordValuesEqual(outerLayout(), &a, &b));

    Outer cleared = a;
    // zeroRecord clears every byte, host words and reserved bytes included, which the comparison
    // with a value-initialised Outer shows.
    zeroRecord(outerLayout(), &cleared);
    const Outer zero {};
    EXPECT_EQ(std::memcmp(&cleared, &zero, sizeof(zero)), 0);
}

TEST(RecordLayout, RepairMakesAnEditedRecordUsableInsteadOfRefusingIt)
{
    Outer r = makeOuter();
    r.values[0] = std::numeric_limits<float>::quiet_NaN();
    r.values[1] = 7.0f;
    r.width = 500;
    r.flag = 9;
    r.cells[0] = 99;
    r.sync[1].note = 99;
    r.inner[1].state = 42;
    r.inner[0].value = -INFINITY;
    std::memset(r.name, 'x', sizeof(r.name));
    r.spare[1] = 0x77;

    // Where sanitiseRecord refuses, repairRecord substitutes a value. NaN and -infinity become 0,
    // 7.0 is clamped to 1, width 500 and inner state 42 fall to the bottom of their ranges, flag 9
    // becomes 1, cell 99 becomes 0, sync note 99 becomes 5, and the name gets a zero in its last
    // byte.
    repairRecord(outerLayout(), &r);
    EXPECT_EQ(r.values[0], 0.0f);
    EXPECT_EQ(r.values[1], 1.0f);
    EXPECT_EQ(r.width, 0) << "a word without a fallback of its own takes the bottom of its range";
    EXPECT_EQ(r.flag, 1);
    EXPECT_EQ(r.cells[0], 0);
    EXPECT_EQ(r.sync[1].note, 5);
    EXPECT_EQ(r.inner[1].state, 0);
    EXPECT_EQ(r.inner[0].value, 0.0f);
    EXPECT_EQ(r.name[7], 0);
    EXPECT_EQ(r.spare[1], 0x77) << "reserved bytes are carried";
    EXPECT_TRUE(sanitiseRecord(outerLayout(), &r));
}
