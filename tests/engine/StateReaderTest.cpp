// The engine's read flow over a small effect format: old generation by size, named upgrade steps,
// validation, and the block naming the current program.

#include "ByteSwap.h"
#include "StateChunk.h"
#include "StateReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
// Builds a small StateFormat with three Program records, eight binding bytes, one named upgrade
// step and an older one-float record generation, then writes chunks with writeState and reads them
// back with parseState. The tests check a whole-state round trip and its current program, which
// stored versions the upgrade step runs on, conversion of old chunks known by their size, which
// codes each scope accepts, and that a refused chunk leaves the ParsedState as it was. setVersion
// and the offsets in the last test depend on the byte layout writeState produces.
constexpr uint32_t kCode = fourCharCode("ZRdr");
constexpr uint32_t kOtherBuild = fourCharCode("ZRd2");
constexpr int kPrograms = 3;

struct Program
{
    float value;
    int32_t width;
    int32_t upgraded; ///< set by the upgrade step
};

struct OldProgram
{
    float value;
};

const RecordLayout& programLayout()
{
    static const RecordLayout layout { "Program",
                                       sizeof(Program),
                                       { RecordField::normalised(offsetof(Program, value)).comparedField(),
                                         RecordField::word(offsetof(Program, width), 0, 99),
                                         RecordField::word(offsetof(Program, upgraded), 0, 1) },
                                       offsetof(Program, width),
                                       1,
                                       99 };
    return layout;
}

const RecordLayout& oldLayout()
{
    static const RecordLayout layout { "OldProgram", sizeof(OldProgram),
                                       { RecordField::normalised(offsetof(OldProgram, value)) } };
    return layout;
}

void upgrade(void* p) noexcept
{
    static_cast<Program*>(p)->upgraded = 1;
}

// The last argument is unused. The old-generation test passes 30 and 20 and expects width 30, so
// the first of them reaches width here.
void convert(void* p, const void* old, int32_t width, int32_t)
{
    auto* program = static_cast<Program*>(p);
    program->value = static_cast<const OldProgram*>(old)->value;
    program->width = width;
}

const StateFormat& format()
{
    static const StateFormat f = [] {
        StateFormat s;
        s.program = &programLayout();
        s.numPrograms = kPrograms;
        s.bindingBytes = 8;
        s.currentProgramCodes = { kCode, kOtherBuild };
        // Named for version 102 only: the version test reads 101 as refused, and 103 and 104 as
        // accepted without the step.
        s.upgrades = { { "102 to 103", 102, &upgrade } };
        s.oldGeneration = { &oldLayout(), &convert };
        return s;
    }();
    return f;
}

using Bytes = std::vector<uint8_t>;

// Bindings are always bytes 1 to 8; a current value of -1 is passed when only one program is
// written.
Bytes written(const std::vector<Program>& programs, StateScope scope, int current, uint32_t code = kCode)
{
    juce::MemoryBlock block;
    const uint8_t bindings[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    writeState(format(), scope, block, code, programs.data(), (int) programs.size(), bindings, current);
    const auto* p = static_cast<const uint8_t*>(block.getData());
    return Bytes(p, p + block.getSize());
}

void setVersion(Bytes& chunk, uint32_t version)
{
    const uint32_t big = swapBytes32(version);
    // Replaces the big-endian word twelve bytes into the chunk, which the version test's outcomes
    // show is the stored version.
    std::memcpy(&chunk[4 + 8], &big, 4);
}

Program programAt(const ParsedState& parsed, int n)
{
    Program p;
    std::memcpy(&p, parsed.record(n), sizeof(p));
    return p;
}

// What the effect holds while reading; parseState receives it, and the old-generation conversion
// writes over its values.
const std::vector<Program> kHeld = { { 0.1f, 0, 0 }, { 0.2f, 0, 0 }, { 0.3f, 0, 0 } };
} // namespace

TEST(StateReader, AWholeStateRoundTripsAndNamesItsCurrentProgram)
{
    const std::vector<Program> saved = { { 0.5f, 0, 0 }, { 0.6f, 40, 1 }, { 0.7f, 0, 0 } };
    const auto chunk = written(saved, StateScope::wholeState, 2);

    ParsedState parsed;
    ASSERT_TRUE(parseState(format(), StateScope::wholeState, chunk.data(), (int) chunk.size(), kCode, kHeld.data(), 0,
                           0, parsed));
    EXPECT_EQ(parsed.currentProgram, 2);
    ASSERT_NE(parsed.bindings, nullptr);
    // The last of the eight binding bytes, written as 8.
    EXPECT_EQ(parsed.bindings[7], 8);
    for (int n = 0; n < kPrograms; ++n)
        EXPECT_EQ(std::memcmp(parsed.record(n), &saved[(size_t) n], sizeof(Program)), 0) << n;
}

TEST(StateReader, UpgradeStepsRunOnlyOnTheVersionsTheyNameAndLaterVersionsReadAsTheCurrentOne)
{
    // 101 is below the version the step names and is refused; 102 runs the step and sets upgraded;
    // 103 and 104 are read as the current version without it.
    const struct
    {
        uint32_t version;
        bool accepted;
        int32_t upgraded;
    } cases[] = { { 101, false, 0 }, { 102, true, 1 }, { 103, true, 0 }, { 104, true, 0 } };

    for (const auto& c : cases)
    {
        auto chunk = written({ { 0.5f, 0, 0 } }, StateScope::currentProgram, -1);
        setVersion(chunk, c.version);
        ParsedState parsed;
        ASSERT_EQ(parseState(format(), StateScope::currentProgram, chunk.data(), (int) chunk.size(), kCode,
                             kHeld.data(), 0, 0, parsed),
                  c.accepted)
            << c.version;
        if (c.accepted)
        {
            EXPECT_EQ(programAt(parsed, 0).upgraded, c.upgraded) << c.version;
        }
    }
}

TEST(StateReader, RecordsOfThePreviousGenerationAreKnownBySizeAndConvertedOverWhatIsHeld)
{
    // Three bare big-endian floats, 12 bytes and no header, which parseState can recognise only by
    // their size: 0.25, 0.5 and 0.75.
    Bytes chunk(kPrograms * sizeof(OldProgram));
    for (int n = 0; n < kPrograms; ++n)
    {
        const float value = 0.25f * (float) (n + 1);
        uint32_t w;
        std::memcpy(&w, &value, 4);
        w = swapBytes32(w); // the previous generation wrote big-endian
        std::memcpy(&chunk[(size_t) n * 4], &w, 4);
    }

    ParsedState parsed;
    ASSERT_TRUE(parseState(format(), StateScope::wholeState, chunk.data(), (int) chunk.size(), kCode, kHeld.data(), 30,
                           20, parsed));
    // An old chunk carries no bindings and no current program.
    EXPECT_EQ(parsed.bindings, nullptr);
    EXPECT_EQ(parsed.currentProgram, -1);
    for (int n = 0; n < kPrograms; ++n)
    {
        EXPECT_EQ(programAt(parsed, n).value, 0.25f * (float) (n + 1)) << n;
        EXPECT_EQ(programAt(parsed, n).width, 30) << "the open editor's size";
    }
}

TEST(StateReader, CodesAreTakenByScope)
{
    // Written under the other build's code, so the two scopes disagree on it.
    const auto otherBuild = written(kHeld, StateScope::wholeState, 0, kOtherBuild);
    ParsedState parsed;
    EXPECT_FALSE(parseState(format(), StateScope::wholeState, otherBuild.data(), (int) otherBuild.size(), kCode,
                            kHeld.data(), 0, 0, parsed))
        << "a whole state only under the build's own code";
    EXPECT_TRUE(parseState(format(), StateScope::currentProgram, otherBuild.data(), (int) otherBuild.size(), kCode,
                           kHeld.data(), 0, 0, parsed))
        << "a program of any build";
}

TEST(StateReader, ARefusedChunkLeavesWhatWasParsedBefore)
{
    const auto good = written(kHeld, StateScope::wholeState, 1);
    ParsedState parsed;
    ASSERT_TRUE(parseState(format(), StateScope::wholeState, good.data(), (int) good.size(), kCode, kHeld.data(), 0, 0,
                           parsed));

    struct Fault
    {
        const char* what;
        size_t at;
        uint32_t bigEndianWord;
    };
    // firstRecord is byte 20. programBlock skips the three 12-byte records and 12 more bytes (20 +
    // 36 + 12 = 68), and the current program word sits 8 bytes past it, at 76.
    const size_t firstRecord = 4 + 12 + 4;
    const size_t programBlock = firstRecord + kPrograms * sizeof(Program) + 4 + 8;
    // Each fault writes one word the validation must refuse: a value that is not finite, a width
    // of 100 against its limit of 99, and current program 3 when only 0..2 exist.
    const Fault faults[] = {
        { "a value that is not finite", firstRecord, 0x7FC00000u },
        { "a word out of range", firstRecord + 4, 100u },
        { "a current program that does not exist", programBlock + 4 + 4, 3u },
    };
    for (const auto& f : faults)
    {
        auto chunk = good;
        const uint32_t w = swapBytes32(f.bigEndianWord);
        std::memcpy(&chunk[f.at], &w, 4);
        // out starts as a copy of the good parse, so the checks show that a refusal keeps its
        // records and its current program of 1.
        ParsedState out = parsed;
        EXPECT_FALSE(parseState(format(), StateScope::wholeState, chunk.data(), (int) chunk.size(), kCode,
                                kHeld.data(), 0, 0, out))
            << f.what;
        EXPECT_EQ(out.records, parsed.records) << f.what;
        EXPECT_EQ(out.currentProgram, 1) << f.what;
    }
}
