// Seeded random mutations of Vantrel state chunks fed to both readers, a fixed amount of work per
// run. Each chunk is handed over in an allocation of exactly its size, so that a read past its end
// leaves the allocation (reported by the address-sanitizer build). Whatever a reader does with a
// chunk, every program the processor holds afterwards is one the record layout accepts, and the
// state it then writes loads back unchanged.

#include "VantrelTestSupport.h"

#include "VantrelRecords.h"

#include "../ChunkBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using zarqtest::TestedVantrel;

using zarqtest::Bytes;
using zarqtest::chunkOf;

namespace
{
constexpr uint32_t kSeed = 0x56616E74;
constexpr int kIterations = 1000; // per reader

Bytes mutated(const Bytes& source, std::mt19937& random)
{
    Bytes b = source;
    switch (random() % 5)
    {
        case 0: // a few bytes anywhere
            for (int k = 0, n = 1 + (int) (random() % 8); k < n; ++k)
                b[random() % b.size()] = (uint8_t) random();
            break;
        case 1: // a cut
            b.resize(random() % b.size());
            break;
        case 2: // bytes in the header and length words
            for (int k = 0; k < 3; ++k)
                b[random() % std::min<size_t>(24, b.size())] = (uint8_t) random();
            break;
        case 3: // a float of the first record made NaN, huge or negative
        {
            const size_t at = 20 + 4 * (random() % 60);
            const uint8_t patterns[][4] = { { 0x7F, 0xC0, 0, 0 }, { 0x7F, 0x7F, 0xFF, 0xFF }, { 0xBF, 0x80, 0, 0 } };
            std::memcpy(&b[at], patterns[random() % 3], 4);
            break;
        }
        default: // the old record's size, of whatever bytes
            b.resize(random() % 2 == 0 ? 5840 : 29200);
            break;
    }
    return b;
}
} // namespace

TEST(VantrelStateFuzz, MutatedChunksNeverLeaveAProgramTheLayoutRefuses)
{
    TestedVantrel source;
    source.setParameterNotifyingHost(VantrelParam::xPos, 0.2f);
    source.setParameterNotifyingHost(VantrelParam::circleAmplitude, 0.6f);
    source.changeProgramName(2, "Fuzz");
    std::mt19937 random(kSeed);

    for (bool whole : { false, true })
    {
        const Bytes original = chunkOf(source, whole);
        TestedVantrel v;
        for (int k = 0; k < kIterations; ++k)
        {
            const Bytes m = mutated(original, random);
            auto exact = std::make_unique<uint8_t[]>(std::max<size_t>(1, m.size()));
            std::memcpy(exact.get(), m.data(), m.size());
            if (whole)
                v.setStateInformation(exact.get(), (int) m.size());
            else
                v.setCurrentProgramStateInformation(exact.get(), (int) m.size());
            v.compareStateInformation(exact.get(), (int) m.size());

            for (int n = 0; n < Vantrel::kNumPrograms; ++n)
                ASSERT_TRUE(isRecordValid(*vantrelRecords().program, &v.getProgram(n))) << "iteration " << k;
        }
        // What it holds now is a state it reads back as it is.
        const Bytes held = chunkOf(v, true);
        TestedVantrel again;
        again.setStateInformation(held.data(), (int) held.size());
        EXPECT_EQ(chunkOf(again, true), held);
    }
}
