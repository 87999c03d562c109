/*
 * Tests SharedRandom: the same seed repeats a sequence, values stay in [0, 1), and threads drawing
 * from one generator each take distinct places of that sequence. It also checks that
 * GetAmplSurround takes one draw per place, and that TestEffect keeps a signal-path generator
 * apart from the agitation's.
 */
#include "MyRandom.h"
#include "SurroundGains.h"
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using zarqtest::TestEffect;

namespace
{
std::vector<float> draws(SharedRandom& r, int n)
{
    std::vector<float> v((size_t) n);
    for (auto& x : v)
        x = r.next();
    return v;
}
} // namespace

TEST(SharedRandom, ASeedGivesTheSameSequenceAgainAndReseedingStartsItOver)
{
    SharedRandom a(42), b(42), c(43);
    const auto first = draws(a, 1000);
    // The same seed gives the same 1000 draws, and a neighbouring seed gives a different run.
    EXPECT_EQ(draws(b, 1000), first);
    EXPECT_NE(draws(c, 1000), first);
    for (const float x : first)
        ASSERT_TRUE(x >= 0.0f && x < 1.0f) << x;

    a.setSeed(42);
    EXPECT_EQ(draws(a, 1000), first);
}

TEST(SharedRandom, TwoThreadsDrawingAtOnceShareOneSequenceWithoutLosingOrRepeatingADraw)
{
    constexpr int perThread = 20000;
    SharedRandom reference(7);
    auto expected = draws(reference, 2 * perThread);

    SharedRandom shared(7);
    std::vector<float> a, b;
    std::thread ta([&] { a = draws(shared, perThread); });
    std::thread tb([&] { b = draws(shared, perThread); });
    ta.join();
    tb.join();

    // Each draw takes its own place of the sequence: together the threads drew it exactly once.
    a.insert(a.end(), b.begin(), b.end());
    // The interleaving between the threads is not fixed, so both sides are sorted. Equal sorted
    // lists mean no draw was lost or repeated.
    std::sort(a.begin(), a.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(a, expected);
}

TEST(SharedRandom, PlacesDrawnFromASeededGeneratorRepeatAndStayWithinTheWidth)
{
    constexpr float width = 0.6f;
    SharedRandom a(5), b(5), positions(5);
    for (int i = 0; i < 200; ++i)
    {
        AmplSurround first, second;
        GetAmplSurround(width, 2, &first, a);
        GetAmplSurround(width, 2, &second, b);
        EXPECT_EQ(first.gains[2], second.gains[2]);
        // One draw r per place: position width (1 - 2r), gain 2 = (position + 1) / 2.
        const float p = width * (1.0f - 2.0f * positions.next());
        EXPECT_FLOAT_EQ(first.gains[2], (p + 1.0f) / 2.0f);
    }
}

TEST(SharedRandom, EachEffectHasItsOwnSignalPathGeneratorThatTestsCanSeed)
{
    TestEffect one, two;
    // Seeded from the clock and the instance: two instances draw apart.
    EXPECT_NE(draws(one.getAudioRandom(), 8), draws(two.getAudioRandom(), 8));

    one.setAudioRandomSeed(99);
    two.setAudioRandomSeed(99);
    EXPECT_EQ(draws(one.getAudioRandom(), 64), draws(two.getAudioRandom(), 64));
    // The agitation's generator is another one.
    SharedRandom reference(99);
    one.setAudioRandomSeed(99);
    // Drawing from the agitation generator does not advance the signal-path generator, so after
    // reseeding, the signal-path draws still match a fresh generator seeded with 99.
    one.getRandom().next();
    EXPECT_EQ(draws(one.getAudioRandom(), 8), draws(reference, 8));
}
