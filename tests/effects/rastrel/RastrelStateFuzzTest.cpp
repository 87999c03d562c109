// Seeded random mutations of Rastrel state chunks, fed to both readers: 10000 in all, 2000 through
// the processor and 8000 to the parse stage alone. The counts are fixed, so every run does the
// same bounded work. Each mutated chunk is handed over in an
// allocation of exactly its size, so that a read past its end leaves the allocation (and is
// reported by the address-sanitizer build).
//
// Whether a chunk must be accepted is asked of the parse stage on its own; the processor must then
// agree: a refused chunk changes nothing, an accepted one leaves only valid programs.

#include "RastrelStateTestSupport.h"

#include "RastrelRecords.h"

#include "engine/StateReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

using namespace zarqtest;

namespace
{
constexpr uint32_t kSeed = 0x5672656B;
constexpr int kProcessorIterations = 1000; // per reader
constexpr int kParseIterations = 4000;     // per reader, parse stage alone

class Mutator
{
public:
    explicit Mutator(uint32_t seed) : rng(seed) {}

    Bytes mutate(const Bytes& original)
    {
        Bytes c = original;
        switch (pick(6))
        {
            case 0: // a few bytes anywhere
                for (int k = 0, n = 1 + pick(8); k < n && ! c.empty(); ++k)
                    c[(size_t) pick((int) c.size())] ^= (uint8_t) (1 + pick(255));
                break;
            case 1: // the header and the length words around it
                if (c.size() > 24)
                    c[(size_t) pick(24)] ^= (uint8_t) (1 + pick(255));
                break;
            case 2: // cut short
                c.resize((size_t) pick((int) c.size() + 1));
                break;
            case 3: // extra bytes at the end
                for (int k = 0, n = 1 + pick(64); k < n; ++k)
                    c.push_back((uint8_t) pick(256));
                break;
            case 4: // a word set to a value that tends to matter
                if (c.size() >= 8)
                {
                    static const uint32_t words[] = { 0u,          1u,          12u,         22444u,      112220u,
                                                      1060u,       0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0x7FC00000u,
                                                      0x7F800000u, 0x3F800000u, 17u,         102u,        101u };
                    const size_t at = (size_t) pick((int) (c.size() / 4)) * 4;
                    const uint32_t w = words[pick((int) (sizeof(words) / sizeof(words[0])))];
                    putBigWord(c, at, w);
                }
                break;
            default: // the size of old records, with the chunk's own bytes
                c.resize(pick(2) == 0 ? 6452 : 32260, (uint8_t) pick(256));
                break;
        }
        return c;
    }

private:
    int pick(int n) { return n <= 0 ? 0 : (int) (rng() % (uint32_t) n); }
    std::mt19937 rng;
};

std::unique_ptr<TickedRastrel> makeSource()
{
    auto e = std::make_unique<TickedRastrel>();
    e->prepareToPlay(48000.0, 512);
    for (int n = 0; n < 5; ++n)
    {
        e->setCurrentProgram(n);
        e->changeProgramName(n, "Fuzz " + juce::String(n));
        e->setParameterNotifyingHost(RastrelParam::frequency1, 0.1f * (float) (n + 2));
        e->setParameterNotifyingHost(RastrelParam::agitation3Ampl, 0.5f);
        e->setSuperState(3, -1);
    }
    e->setCurrentProgram(1);
    e->editorWidth = 700;
    e->editorHeight = 500;
    return e;
}
} // namespace

TEST(RastrelStateFuzz, MutatedChunksAreEitherRefusedWithNothingChangedOrLeaveValidPrograms)
{
    auto source = makeSource();
    Mutator mutator(kSeed);
    int accepted = 0, refused = 0;
    for (bool whole : { false, true })
    {
        const auto original = chunkOf(*source, whole);
        auto target = std::make_unique<TickedRastrel>();
        target->prepareToPlay(48000.0, 512);
        for (int i = 0; i < kProcessorIterations; ++i)
        {
            const auto mutated = mutator.mutate(original);
            std::unique_ptr<uint8_t[]> exact(new uint8_t[std::max<size_t>(1, mutated.size())]);
            std::memcpy(exact.get(), mutated.data(), mutated.size());

            const auto before = chunkOf(*target, true);
            ParsedState parsed;
            const auto scope = whole ? StateScope::wholeState : StateScope::currentProgram;
            const auto* held = &target->getProgram(whole ? 0 : target->getCurrentProgram());
            const bool accept = parseState(*target->getStateFormat(), scope, exact.get(), (int) mutated.size(),
                                           rastrelInfo().code, held, 0, 0, parsed);
            if (whole)
                target->setStateInformation(exact.get(), (int) mutated.size());
            else
                target->setCurrentProgramStateInformation(exact.get(), (int) mutated.size());

            if (! accept)
            {
                ++refused;
                ASSERT_EQ(chunkOf(*target, true), before) << "iteration " << i << (whole ? " (whole)" : "");
                continue;
            }
            ++accepted;
            for (int n = 0; n < 5; ++n)
                ASSERT_TRUE(isRecordValid(*rastrelRecords().program, &target->getProgram(n))) << "iteration " << i;
            for (int p = 0; p < 53; ++p)
            {
                const float v = target->getIndexedParameter(p);
                ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << p << " iteration " << i;
            }
        }
    }
    RecordProperty("accepted", accepted);
    RecordProperty("refused", refused);
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST(RastrelStateFuzz, TheParseStageRefusesOrHandsBackValidRecordsOnly)
{
    auto source = makeSource();
    Mutator mutator(kSeed + 1);
    const RastrelProgram* held = &source->getProgram(0);
    for (bool whole : { false, true })
    {
        const auto original = chunkOf(*source, whole);
        const auto scope = whole ? StateScope::wholeState : StateScope::currentProgram;
        for (int i = 0; i < kParseIterations; ++i)
        {
            const auto mutated = mutator.mutate(original);
            std::unique_ptr<uint8_t[]> exact(new uint8_t[std::max<size_t>(1, mutated.size())]);
            std::memcpy(exact.get(), mutated.data(), mutated.size());
            ParsedState parsed;
            if (! parseState(*source->getStateFormat(), scope, exact.get(), (int) mutated.size(), rastrelInfo().code,
                             held, 0, 0, parsed))
                continue;
            ASSERT_EQ(parsed.count, whole ? 5 : 1);
            for (int n = 0; n < parsed.count; ++n)
                ASSERT_TRUE(isRecordValid(*rastrelRecords().program, parsed.record(n))) << "iteration " << i;
        }
    }
}
