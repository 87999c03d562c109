// Seeded random mutations of Tolvane state chunks, fed to both readers. The iteration counts are
// fixed, so every run does the same bounded work. Each mutated chunk is handed over in an
// allocation of exactly its size, so that a read past its end leaves the allocation (and is
// reported by the address-sanitizer build).
//
// Whether a chunk must be accepted is asked of the parse stage on its own; the processor must then
// agree: a refused chunk changes nothing, an accepted one leaves only valid programs, and the
// current program is what plays.

#include "TickedTolvane.h"

#include "TolvaneStateParser.h"

#include "engine/ByteSwap.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using zarqtest::TickedTolvane;
using zarqtest::TolvaneStateParser;

using zarqtest::Bytes;
using zarqtest::chunkOf;

namespace
{
constexpr uint32_t kSeed = 0x546F6C76;
constexpr int kProcessorIterations = 1500; // per reader
constexpr int kParseIterations = 6000;     // per reader, parse stage alone
constexpr int kPrograms = TolvaneStateParser::numPrograms;

/** A source with varied content: a few values moved, names, slots, bindings, an editor size. */
std::unique_ptr<TickedTolvane> makeSource()
{
    auto source = std::make_unique<TickedTolvane>();
    for (int n = 0; n < kPrograms; ++n)
    {
        source->setCurrentProgram(n);
        source->changeProgramName(n, "Fuzz " + juce::String(n));
        source->setParameterNotifyingHost(TolvaneParam::transpose1, 0.1f * (float) (n + 2));
        source->setParameterNotifyingHost(TolvaneParam::feedback, 0.3f);
        source->setParameterNotifyingHost(TolvaneParam::agitation3Ampl, 0.5f);
        source->setSuperState(3, -1);
    }
    source->setCurrentProgram(1);
    auto* b = source->getMidiBinding(7);
    b->type = MidiBinding::typeNote;
    b->channel = 4;
    b->note = 36;
    source->editorWidth = 700;
    source->editorHeight = 500;
    return source;
}

/** Five old records in their stored, big-endian form: a few valid values, the rest zero. */
Bytes oldRecords(int count)
{
    Bytes out;
    for (int n = 0; n < count; ++n)
    {
        TolvaneOldProgram old;
        std::memset(&old, 0, sizeof(old));
        for (int i = 0; i < TolvaneOldProgram::numParameters; ++i)
            old.parameters[i] = 0.5f;
        old.interSpeed = 0.25f;
        swapWordsInPlace(old.parameters, TolvaneOldProgram::numParameters);
        swapWordsInPlace(&old.interSpeed, 1);
        const auto* p = reinterpret_cast<const uint8_t*>(&old);
        out.insert(out.end(), p, p + sizeof(old));
    }
    return out;
}

class Mutator
{
public:
    explicit Mutator(uint32_t seed) : rng(seed) {}

    Bytes mutate(const Bytes& original)
    {
        Bytes c = original;
        switch (pick(7))
        {
            case 0: // a few bytes anywhere
                for (int k = 0, n = 1 + pick(8); k < n && ! c.empty(); ++k)
                    c[(size_t) pick((int) c.size())] ^= (uint8_t) (1 + pick(255));
                break;
            case 1: // a byte of the header or the length words around it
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
            case 4: // a word of the records set to a value that tends to matter
                if (c.size() >= 8)
                {
                    static const uint32_t words[] = { 0u,          1u,          12u,         21288u,     106440u,
                                                      1020u,       0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0x7FC00000u,
                                                      0x7F800000u, 0x3F800000u, 0x10000000u, 17u,        0x00010000u };
                    const size_t at = (size_t) pick((int) (c.size() / 4)) * 4;
                    const uint32_t w = words[pick((int) (sizeof(words) / sizeof(words[0])))];
                    std::memcpy(&c[at], &w, 4);
                }
                break;
            case 5: // one of the block length words
            {
                const size_t lengthWords[] = { 0, 16, c.size() > 30000 ? 20 + 5 * 21288u : 20 + 21288u };
                const size_t at = lengthWords[pick(3)];
                if (at + 4 <= c.size())
                {
                    const uint32_t w = (uint32_t) rng();
                    std::memcpy(&c[at], &w, 4);
                }
                break;
            }
            default: // a field of a preset or of the program turned to the other byte order
                if (c.size() >= 24)
                {
                    const size_t at = 20 + (size_t) pick((int) ((c.size() - 24) / 4)) * 4;
                    uint32_t w;
                    std::memcpy(&w, &c[at], 4);
                    w = swapBytes32(w);
                    std::memcpy(&c[at], &w, 4);
                }
                break;
        }
        return c;
    }

    int pick(int n) { return n <= 1 ? 0 : (int) (rng() % (uint32_t) n); }

private:
    std::mt19937 rng;
};

bool sameRecord(const TolvaneProgram& a, const TolvaneProgram& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

/** Runs one mutated chunk through the processor and checks the outcome against the parse stage. */
void feed(TickedTolvane& effect, const Bytes& chunk, bool wholeState, int iteration, int& accepted)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[chunk.empty() ? 1 : chunk.size()]);
    if (! chunk.empty())
        std::memcpy(exact.get(), chunk.data(), chunk.size());
    const int size = (int) chunk.size();

    std::unique_ptr<TolvaneProgram[]> before(new TolvaneProgram[kPrograms]);
    for (int n = 0; n < kPrograms; ++n)
        before[(size_t) n] = effect.getProgram(n);
    std::vector<float> valuesBefore;
    for (int i = 0; i < TolvaneParam::count; ++i)
        valuesBefore.push_back(effect.getIndexedParameter(i));
    std::vector<MidiBinding> bindingsBefore(effect.getMidiBinding(0), effect.getMidiBinding(0) + TolvaneParam::count);

    TolvaneStateParser::Parsed parsed;
    const bool accept =
        wholeState
            ? TolvaneStateParser::parseWholeState(exact.get(), size, fourCharCode("ZTos"), before.get(), nullptr, parsed)
            : TolvaneStateParser::parseCurrentProgram(exact.get(), size, before[(size_t) effect.getCurrentProgram()],
                                                      nullptr, parsed);
    if (wholeState)
        effect.setStateInformation(exact.get(), size);
    else
        effect.setCurrentProgramStateInformation(exact.get(), size);

    const int current = effect.getCurrentProgram();
    if (! accept)
    {
        for (int n = 0; n < kPrograms; ++n)
            ASSERT_TRUE(sameRecord(before[(size_t) n], effect.getProgram(n)))
                << "iteration " << iteration << ": a refused chunk changed program " << n;
        for (int i = 0; i < TolvaneParam::count; ++i)
            ASSERT_EQ(valuesBefore[(size_t) i], effect.getIndexedParameter(i))
                << "iteration " << iteration << ": a refused chunk changed parameter " << i;
        const size_t bindingBytes = bindingsBefore.size() * sizeof(MidiBinding);
        ASSERT_EQ(std::memcmp(bindingsBefore.data(), effect.getMidiBinding(0), bindingBytes), 0)
            << "iteration " << iteration << ": a refused chunk changed the bindings";
        return;
    }

    ++accepted;
    for (int n = 0; n < kPrograms; ++n)
    {
        ASSERT_TRUE(TolvaneStateParser::isValid(effect.getProgram(n)))
            << "iteration " << iteration << ", program " << n;
        // Only the current program is applied; every other one holds exactly what was parsed.
        if (n != current)
        {
            const auto& expected = wholeState ? parsed.programs[(size_t) n] : before[(size_t) n];
            ASSERT_TRUE(sameRecord(expected, effect.getProgram(n))) << "iteration " << iteration << ", program " << n;
        }
    }
    const auto& playing = effect.getProgram(current);
    for (int i = TolvaneParam::transpose1; i <= TolvaneParam::pitchDetector; ++i)
        ASSERT_EQ(effect.getIndexedParameter(i), playing.parameters[i - TolvaneParam::transpose1])
            << "iteration " << iteration << ": parameter " << i << " does not play the restored program";
    ASSERT_EQ(effect.editorWidth, playing.editorWidth) << "iteration " << iteration;
}
} // namespace

TEST(TolvaneStateFuzz, MutatedChunksAreEitherRefusedWhollyOrLeaveValidProgramsThatPlay)
{
    auto source = makeSource();
    const Bytes bases[2][2] = {
        { chunkOf(*source, false), oldRecords(1) },
        { chunkOf(*source, true), oldRecords(kPrograms) },
    };

    Mutator mutator(kSeed);
    for (bool wholeState : { false, true })
    {
        TickedTolvane effect;
        effect.setCurrentProgram(1);
        int accepted = 0;
        for (int i = 0; i < kProcessorIterations; ++i)
        {
            const Bytes& base = bases[wholeState ? 1 : 0][mutator.pick(5) == 0 ? 1 : 0];
            feed(effect, mutator.mutate(base), wholeState, i, accepted);
            if (HasFatalFailure())
                return;
        }
        // The run must exercise both outcomes to prove anything.
        EXPECT_GT(accepted, kProcessorIterations / 20) << (wholeState ? "whole" : "current");
        EXPECT_LT(accepted, kProcessorIterations) << (wholeState ? "whole" : "current");
    }
}

TEST(TolvaneStateFuzz, TheParseStageNeverAcceptsARecordItWouldHaveToRepair)
{
    auto source = makeSource();
    const Bytes current = chunkOf(*source, false);
    const Bytes whole = chunkOf(*source, true);
    std::unique_ptr<TolvaneProgram[]> held(new TolvaneProgram[kPrograms]);

    Mutator mutator(kSeed + 1);
    for (int i = 0; i < kParseIterations; ++i)
    {
        const bool wholeState = (i & 1) != 0;
        const Bytes c = mutator.mutate(wholeState ? whole : current);
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.empty() ? 1 : c.size()]);
        if (! c.empty())
            std::memcpy(exact.get(), c.data(), c.size());

        TolvaneStateParser::Parsed parsed;
        const int size = (int) c.size();
        const bool accept =
            wholeState
                ? TolvaneStateParser::parseWholeState(exact.get(), size, fourCharCode("ZTos"), held.get(), nullptr, parsed)
                : TolvaneStateParser::parseCurrentProgram(exact.get(), size, held[0], nullptr, parsed);
        if (! accept)
            continue;
        ASSERT_EQ(parsed.programs.size(), wholeState ? (size_t) kPrograms : 1u) << "iteration " << i;
        for (const auto& program : parsed.programs)
            ASSERT_TRUE(TolvaneStateParser::isValid(program)) << "iteration " << i;
        if (parsed.bindings != nullptr)
        {
            // The binding table lies wholly inside the chunk.
            ASSERT_GE(parsed.bindings, exact.get()) << "iteration " << i;
            ASSERT_LE(parsed.bindings + TolvaneStateParser::bindingBytes, exact.get() + c.size()) << "iteration " << i;
        }
    }
}
