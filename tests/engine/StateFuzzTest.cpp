// Seeded random mutations of state chunks and preset texts. The iteration counts are fixed, so a
// run takes the same bounded work every time; each mutated chunk is handed over in an allocation
// of exactly its size, so that a read past its end is a read outside the allocation (and is
// reported by the address-sanitizer build).

#include "MyEffect.h"
#include "PresetText.h"
#include "StateChunk.h"
#include "StateRepair.h"
#include "myMemoryBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Runs three seeded fuzz tests. In the first, bytes from goodChunk are mutated by Mutator, walked
// with myMemoryBlock and read by FuzzEffect: a refused chunk must leave the effect byte-identical,
// and the programs it holds after every iteration must pass expectRepaired. The second edits a
// formatted preset text one character at a time and checks that any text isValid accepts decodes
// to the twelve record bytes, and that every decode fits the length of the text after its second
// blank. The third feeds random words straight to the cell and sync repairs. Each generator is
// seeded from kFuzzSeed plus an offset, so a failure reproduces at the same iteration.
constexpr uint32_t kFuzzId = fourCharCode("ZFuz");
constexpr uint32_t kFuzzSeed = 0x5A617271;
constexpr int kChunkIterations = 20000;
constexpr int kTextIterations = 5000;

// One program record: width is the word recordToHost tests to decide whether the record is already
// in host order, and values, cells, sync and name are what the repair functions bound.
struct FuzzRecord
{
    int32_t width;
    float values[3];
    int32_t cells[8];
    SyncControl sync[3];
    char name[8];
};

struct FuzzBindings
{
    MidiBinding table[2];
};

FuzzRecord makeRecord()
{
    FuzzRecord r {};
    r.width = 0; // always swapped: exercises the content guesses of the cells and the sync table
    r.values[0] = 0.5f;
    r.values[1] = 0.25f;
    r.values[2] = 1.0f;
    const int32_t cells[8] = { 0, 1, -1, 3, 4, -1, 6, 7 };
    std::memcpy(r.cells, cells, sizeof(cells));
    for (auto& s : r.sync)
    {
        s.able = true;
        s.count = 1;
        s.note = 4;
    }
    // Four characters and the terminator fit the eight-byte name, so the baseline already has the
    // terminator expectRepaired looks for.
    std::strcpy(r.name, "Fuzz");
    return r;
}

// Puts a host record into the big-endian layout the chunk stores; name is bytes and is left
// untouched.
void recordToBig(FuzzRecord& r)
{
    MyEffect::SwapWords(&r.width, 1);
    MyEffect::SwapWords(r.values, 3);
    MyEffect::SwapSuperConfigToBig(r.cells);
    MyEffect::SwapSyncControlToBig(r.sync, 3);
}

// A width from 1 to 9999 is read as host order and the record is kept as it is; otherwise every
// numeric field is swapped. makeRecord's width of 0 reads as 0 in either byte order, so its
// records never pass the test and are always swapped.
void recordToHost(FuzzRecord& r)
{
    if (r.width >= 1 && r.width <= 9999)
        return;
    MyEffect::SwapWords(&r.width, 1);
    MyEffect::SwapWords(r.values, 3);
    MyEffect::SwapSuperConfigToHost(r.cells);
    MyEffect::SwapSyncControlToHost(r.sync, 3);
}

/** What an effect holds, and its reader written the way every effect reader is: parse, copy
    out, convert, repair, and only then replace what it holds. */
struct FuzzEffect
{
    FuzzRecord programs[2] { makeRecord(), makeRecord() };
    FuzzBindings bindings {};

    // Parses, then converts and repairs copies in loaded, and only then writes programs and
    // bindings, so a false return leaves the object byte-for-byte unchanged. The chunk test checks
    // this with memcmp. When the chunk has no bindings block, the bindings already held are kept.
    bool read(const void* data, size_t size)
    {
        ParsedStateChunk parsed;
        if (! parseStateChunk(data, size, { kFuzzId }, sizeof(programs), sizeof(bindings), parsed))
            return false;

        FuzzRecord loaded[2];
        // The repairs then run on this copy and never on the caller's buffer, which read takes as
        // const.
        std::memcpy(loaded, parsed.records, sizeof(loaded));
        for (auto& r : loaded)
        {
            recordToHost(r);
            repairFloats(r.values, 3);
            repairSuperCells(r.cells);
            repairSyncControls(r.sync, 3);
            repairName(r.name, sizeof(r.name));
        }
        std::memcpy(programs, loaded, sizeof(programs));
        if (parsed.bindings != nullptr)
            std::memcpy(&bindings, parsed.bindings, sizeof(bindings));
        return true;
    }
};

// Two records that differ in values[0] and in the first sync entry, swapped to big-endian, plus
// one binding so the chunk carries a bindings block. The bytes are copied out of the MemoryBlock
// so each iteration can mutate its own copy.
std::vector<uint8_t> goodChunk()
{
    FuzzRecord records[2] { makeRecord(), makeRecord() };
    records[1].values[0] = 0.75f;
    records[1].sync[0].note = 0;
    records[1].sync[0].count = 4;
    for (auto& r : records)
        recordToBig(r);
    FuzzBindings b {};
    b.table[0] = MidiBinding { 1, 1, 7, 60, 0 };
    juce::MemoryBlock chunk;
    writeStateChunk(chunk, kFuzzId, records, sizeof(records), &b, sizeof(b));
    auto* p = static_cast<const uint8_t*>(chunk.getData());
    return std::vector<uint8_t>(p, p + chunk.getSize());
}

class Mutator
{
public:
    explicit Mutator(uint32_t seed) : rng(seed) {}

    // Uniform in 0..n-1; n must be at least 1, and every caller checks its size first or passes
    // size plus one.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void mutate(std::vector<uint8_t>& b)
    {
        // Whole words written over any four bytes. One time in three a value near the chunk size
        // is used instead, so length fields can be made to just fit or just overrun.
        static const uint32_t interesting[] = { 0u,          1u,          3u,          4u,          11u,
                                                12u,         0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFF4u,
                                                0x0C000000u, 0x01000000u, 0x11u,       0x10u,       0x16u };
        switch (below(8))
        {
            case 0: // flip a bit
                if (! b.empty())
                    b[(size_t) below((int) b.size())] ^= (uint8_t) (1u << below(8));
                break;
            case 1: // random byte
                if (! b.empty())
                    b[(size_t) below((int) b.size())] = (uint8_t) below(256);
                break;
            case 2: // interesting word anywhere, length words included
            case 3:
                if (b.size() >= 4)
                {
                    uint32_t w = interesting[below((int) (sizeof(interesting) / sizeof(interesting[0])))];
                    if (below(3) == 0)
                        w = (uint32_t) b.size() + (uint32_t) below(9) - 4u; // near the chunk size
                    // The start is 0..size-4, so the four bytes written in host order stay inside
                    // the vector.
                    std::memcpy(b.data() + below((int) b.size() - 3), &w, 4);
                }
                break;
            case 4: // truncate
                // Keeps 0..size bytes, so the chunk can become empty, which is why the test
                // allocates at least one byte.
                b.resize((size_t) below((int) b.size() + 1));
                break;
            case 5: // append garbage
                for (int i = below(16); i > 0; --i)
                    b.push_back((uint8_t) below(256));
                break;
            case 6: // remove a slice
                if (! b.empty())
                {
                    const int at = below((int) b.size());
                    // n runs from 1 to min(16, size-at), so the slice never passes the end: for
                    // size 10 and at 7, n is 1..3.
                    const int n = 1 + below(std::min(16, (int) b.size() - at));
                    b.erase(b.begin() + at, b.begin() + at + n);
                }
                break;
            default: // duplicate a slice
                if (! b.empty())
                {
                    const int at = below((int) b.size());
                    const int n = 1 + below(std::min(16, (int) b.size() - at));
                    std::vector<uint8_t> slice(b.begin() + at, b.begin() + at + n);
                    // The slice is copied before insert because insert may reallocate b; the
                    // insertion point runs over 0..size, the end included.
                    b.insert(b.begin() + below((int) b.size() + 1), slice.begin(), slice.end());
                }
                break;
        }
    }

private:
    std::mt19937 rng;
};

void expectRepaired(const FuzzRecord& r)
{
    for (float v : r.values)
        EXPECT_TRUE(std::isfinite(v));
    for (int32_t c : r.cells)
        EXPECT_TRUE(c >= -1 && c <= 15) << c;
    for (const auto& s : r.sync)
    {
        EXPECT_TRUE(s.note >= 0 && s.note <= 21) << s.note;
        EXPECT_TRUE(s.count >= 0 && s.count <= 101) << s.count;
        unsigned char flags[2];
        // The first two bytes are read as unsigned char, so a stored value other than 0 or 1 is
        // seen as it is.
        std::memcpy(flags, &s, 2);
        EXPECT_LE(flags[0], 1);
        EXPECT_LE(flags[1], 1);
    }
    EXPECT_NE(std::memchr(r.name, 0, sizeof(r.name)), nullptr);
}
} // namespace

TEST(StateFuzz, MutatedChunksNeverLeaveTheChunkAndLeaveRepairedOrUntouchedState)
{
    const auto good = goodChunk();
    Mutator mutator(kFuzzSeed);
    FuzzEffect effect;
    int accepted = 0;

    for (int i = 0; i < kChunkIterations; ++i)
    {
        // Each iteration starts again from the good chunk with one to four mutations, so faults do
        // not pile up; the effect's state, by contrast, carries over.
        auto bytes = good;
        for (int m = 1 + mutator.below(4); m > 0; --m)
            mutator.mutate(bytes);

        const size_t size = bytes.size();
        // One byte is allocated for an empty chunk so the pointer is still a valid allocation.
        std::unique_ptr<uint8_t[]> chunk(new uint8_t[size > 0 ? size : 1]);
        if (size > 0)
            std::memcpy(chunk.get(), bytes.data(), size);

        // every block the cursor hands out lies inside the chunk
        myMemoryBlock reader;
        reader.setDataBlock(chunk.get(), (int64_t) size);
        // getNextBlock returns null when no block is left; each block, from its start to its start
        // plus its length, must lie in the allocation.
        while (const uint8_t* block = reader.getNextBlock())
        {
            ASSERT_GE(block, chunk.get());
            ASSERT_LE(block + reader.getCurrentLength(), chunk.get() + size);
        }

        // An earlier accepted chunk is the state a later refused one must leave untouched.
        const auto before = effect;
        if (effect.read(chunk.get(), size))
            ++accepted;
        else
            ASSERT_EQ(std::memcmp(&before, &effect, sizeof(effect)), 0) << "iteration " << i;

        for (const auto& r : effect.programs)
            expectRepaired(r);
        // The EXPECTs in expectRepaired do not stop the loop, so the first failing iteration is
        // made fatal here and named.
        if (::testing::Test::HasFailure())
            FAIL() << "iteration " << i;
    }

    // the mutations must leave both outcomes common, or the run tests little
    EXPECT_GT(accepted, kChunkIterations / 20);
    // With 20000 iterations the margin is 1000, so acceptances must lie between 1001 and 18999.
    EXPECT_LT(accepted, kChunkIterations - kChunkIterations / 20);
}

TEST(StateFuzz, MutatedPresetTextsAreAcceptedOnlyWhenTheyDecodeToAWholeRecord)
{
    const uint8_t record[12] = { 0, 1, 2, 3, 0x7f, 0x80, 0xfe, 0xff, 0x10, 0x20, 0x30, 0x40 };
    const auto reference = PresetText::format("Fuzz", 4, record, (int) sizeof(record));
    // Hex digits mixed with other letters, blanks, dots and a newline, so an edit can keep, break
    // or shift the hex pairs and the blanks between fields.
    const juce::String alphabet = "0123456789abcdefABCDEFgxz Fuz-.\n";
    Mutator mutator(kFuzzSeed + 1);
    int valid = 0;

    for (int i = 0; i < kTextIterations; ++i)
    {
        auto text = reference;
        for (int m = 1 + mutator.below(3); m > 0; --m)
        {
            // at can equal the length: a replacement there appends, and a deletion leaves the text
            // as it was.
            const int at = mutator.below(text.length() + 1);
            const auto c = juce::String::charToString(alphabet[mutator.below(alphabet.length())]);
            switch (mutator.below(3))
            {
                case 0: text = text.substring(0, at) + c + text.substring(at + 1); break;
                case 1: text = text.substring(0, at) + c + text.substring(at); break;
                default: text = text.substring(0, at) + text.substring(at + 1); break;
            }
        }

        juce::MemoryBlock bytes;
        // Any text isValid accepts against the name and the reference must also decode to exactly
        // the twelve record bytes.
        const bool isValid = PresetText::isValid(text, "Fuzz", reference);
        const bool decoded = PresetText::decodeBytes(text, bytes);
        if (isValid)
        {
            ++valid;
            ASSERT_TRUE(decoded) << text;
            ASSERT_EQ(bytes.getSize(), sizeof(record)) << text;
        }
        if (decoded)
        {
            // The search for the second blank starts one past the first. The assertion requires n
            // bytes to take 3n-1 characters after it (two digits each, one separator between), so
            // 12 bytes make 35.
            const int secondBlank = text.indexOfChar(text.indexOfChar(' ') + 1, ' ');
            ASSERT_EQ(3 * (int) bytes.getSize() - 1, text.length() - secondBlank - 1) << text;
        }
    }
    EXPECT_GT(valid, 0);
}

TEST(StateFuzz, RandomCellsAndSyncWordsAlwaysRepairIntoRange)
{
    std::mt19937 rng(kFuzzSeed + 2);
    std::uniform_int_distribution<uint32_t> word;
    for (int i = 0; i < kTextIterations; ++i)
    {
        int32_t cells[8];
        for (auto& c : cells)
            c = (int32_t) (rng() % 4 == 0 ? word(rng) % 20 - 2 : word(rng));
        // Swapped to host first, as read does, so the repair sees the words as it would after a
        // load.
        MyEffect::SwapSuperConfigToHost(cells);
        repairSuperCells(cells);
        for (int32_t c : cells)
            ASSERT_TRUE(c >= -1 && c <= 15);

        SyncControl table[4];
        for (auto& s : table)
        {
            uint32_t raw[3] = { word(rng), word(rng), word(rng) };
            // sizeof(SyncControl) bytes are copied from the random words, so every byte, the flags
            // included, can hold any pattern.
            std::memcpy(&s, raw, sizeof(s));
        }
        MyEffect::SwapSyncControlToHost(table, 4);
        repairSyncControls(table, 4);
        for (const auto& s : table)
        {
            ASSERT_TRUE(s.note >= 0 && s.note <= 21);
            ASSERT_TRUE(s.count >= 0 && s.count <= 101);
        }
    }
}
