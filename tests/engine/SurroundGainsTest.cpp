/*
 * Tests the surround panner, which writes per-speaker gains into an AmplSurround record for
 * layouts from 1 up to 16 outputs. GetAmplSurroundAt places a source at a position p in -1..1.
 * GetAmplSurround takes a width, which at 0 puts the source at the centre. GetAmplSSurround draws
 * random positions for two records. Layouts of 2, 4, 5 and 8 speakers form a ring. The tests check
 * each speaker's own position, linear cross-fades between at most two neighbours that sum to one,
 * the wrap from the last speaker to the first, and the clamping of out-of-range or NaN input.
 * Records are pre-filled with a marker, so any slot the panner never writes shows up.
 */
#include "SurroundGains.h"

#include "MyRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// 7 lies outside 0..1, so no written gain can be mistaken for an untouched slot.
constexpr float untouched = 7.0f;

AmplSurround filledRecord()
{
    AmplSurround a;
    std::fill(std::begin(a.gains), std::end(a.gains), untouched);
    return a;
}

std::vector<float> asVector(const AmplSurround& a)
{
    return { std::begin(a.gains), std::end(a.gains) };
}

// Pre-fills the record so that slots outside the layout keep the marker after the call.
AmplSurround gainsAt(float p, int n)
{
    AmplSurround a = filledRecord();
    GetAmplSurroundAt(p, n, &a);
    return a;
}

struct Layout
{
    int n;
    float steepest;             // largest gain change per unit of p: scale / narrowest segment width
    std::vector<int> speakers;  // gain indices of the layout
    std::vector<int> untouched; // gain indices never written
};

// steepest is 1 divided by the narrowest gap between neighbouring speakers. Two speakers sit at p
// = ±1, a gap of 2, giving 0.5. Four speakers sit at ±0.25 and ±0.75, a gap of 0.5, giving 2. For
// five speakers, the centre at 0 and its neighbours at ±0.25 give 4. For eight speakers, a spacing
// of 0.25 gives 4.
const Layout layouts[] = {
    { 2, 0.5f, { 0, 2 }, { 1, 3, 4, 5, 6, 7 } },
    { 4, 2.0f, { 0, 2, 3, 4 }, { 1, 5, 6, 7 } },
    { 5, 4.0f, { 0, 1, 2, 3, 4 }, { 5, 6, 7 } }, // the centre speaker's segments are one unit wide
    { 8, 4.0f, { 0, 1, 2, 3, 4, 5, 6, 7 }, {} },
};
} // namespace

TEST(SurroundGains, ASourceAtTheCentreWithNoWidth)
{
    for (const int n : { 2, 4, 5, 8 })
    {
        AmplSurround a = filledRecord();
        // The first argument here is a width, and at width 0 the source sits at the centre.
        GetAmplSurround(0.0f, n, &a);
        const auto& g = a.gains;
        switch (n)
        {
        case 2:
            EXPECT_EQ(g[0], 0.5f);
            EXPECT_EQ(g[2], 0.5f);
            break;
        case 4:
            EXPECT_EQ(g[0], 0.5f);
            EXPECT_EQ(g[2], 0.5f);
            EXPECT_EQ(g[3], kSurroundFloor);
            EXPECT_EQ(g[4], kSurroundFloor);
            break;
        case 5: // the centre speaker takes it all
            EXPECT_EQ(g[1], 1.0f);
            EXPECT_EQ(g[2], 0.0f);
            for (const int i : { 0, 3, 4 })
                EXPECT_EQ(g[i], kSurroundFloor) << i;
            break;
        default:
            EXPECT_EQ(g[0], 0.5f);
            EXPECT_EQ(g[2], 0.5f);
            for (const int i : { 1, 3, 4, 5, 6, 7 })
                EXPECT_EQ(g[i], kSurroundFloor) << i;
        }
    }
}

TEST(SurroundGains, EachSpeakerTakesTheWholeSourceAtItsOwnPlace)
{
    struct Case
    {
        int n;
        float y;
        int speaker;
    };
    // Each speaker's place is y / scale. For eight outputs the ring runs through indices 3, 1, 6,
    // 0, 2, 7, 5, 4 from p = -7/8 to 7/8. The five-speaker centre (index 1) sits at 0.
    const Case cases[] = {
        { 4, -3, 3 }, { 4, -1, 0 }, { 4, 1, 2 }, { 4, 3, 4 },
        { 5, -3, 3 }, { 5, -1, 0 }, { 5, 0, 1 }, { 5, 1, 2 }, { 5, 3, 4 },
        { 8, -7, 3 }, { 8, -5, 1 }, { 8, -3, 6 }, { 8, -1, 0 }, { 8, 1, 2 }, { 8, 3, 7 }, { 8, 5, 5 }, { 8, 7, 4 },
        { 2, -1, 0 }, { 2, 1, 2 },
    };
    for (const auto& c : cases)
    {
        // Matches the scale the case table was written with: 8 for the octo ring, 4 for four or
        // five speakers, 1 for stereo.
        const float scale = c.n >= 8 ? 8.0f : (c.n >= 4 ? 4.0f : 1.0f);
        const AmplSurround a = gainsAt(c.y / scale, c.n);
        for (const auto& layout : layouts)
            if (layout.n == c.n)
                for (const int i : layout.speakers)
                {
                    // At its own place a speaker must take the full gain, and every other speaker
                    // of the layout stays at or below kSurroundFloor.
                    if (i == c.speaker)
                        EXPECT_FLOAT_EQ(a.gains[i], 1.0f) << "n " << c.n << " y " << c.y;
                    else
                        EXPECT_LE(a.gains[i], kSurroundFloor) << "n " << c.n << " y " << c.y << " gain " << i;
                }
    }
}

TEST(SurroundGains, TheRingClosesBetweenTheLastAndTheFirstSpeaker)
{
    for (const int n : { 4, 5, 8 })
    {
        // p = 1 and p = -1 are the same point on the ring. For four speakers, 1 lies halfway
        // between speaker 4 at 0.75 and speaker 3 at -0.75 wrapped to 1.25, hence 0.5 each.
        const AmplSurround right = gainsAt(1.0f, n);
        EXPECT_EQ(asVector(gainsAt(-1.0f, n)), asVector(right)) << "n " << n;
        EXPECT_EQ(right.gains[3], 0.5f) << n;
        EXPECT_EQ(right.gains[4], 0.5f) << n;
    }
    // 0.125 is speaker 2's own place on the octo ring, so its neighbour 7 gets nothing.
    const AmplSurround octo = gainsAt(0.125f, 8);
    EXPECT_EQ(octo.gains[2], 1.0f);
    EXPECT_EQ(octo.gains[7], 0.0f);
}

TEST(SurroundGains, AcrossTheWholeRingTwoNeighboursCrossFadeWithoutJumps)
{
    constexpr int steps = 4096;
    // 4096 steps of 2/4096 cover -1..1 with both ends included.
    constexpr float dp = 2.0f / steps;

    for (const auto& layout : layouts)
    {
        // Starting from the p = -1 record makes the first comparison a zero jump.
        AmplSurround previous = gainsAt(-1.0f, layout.n);
        for (int k = 0; k <= steps; ++k)
        {
            const float p = -1.0f + static_cast<float>(k) * dp;
            const AmplSurround a = gainsAt(p, layout.n);

            float sum = 0.0f;
            int reached = 0;
            for (const int i : layout.speakers)
            {
                ASSERT_GE(a.gains[i], 0.0f) << "n " << layout.n << " p " << p;
                ASSERT_LE(a.gains[i], 1.0f) << "n " << layout.n << " p " << p;
                sum += a.gains[i];
                reached += a.gains[i] > kSurroundFloor ? 1 : 0;
                // Linear cross-fade: no gain moves faster than the steepest segment allows.
                ASSERT_LE(std::abs(a.gains[i] - previous.gains[i]), layout.steepest * dp + 1e-5f)
                    << "jump at n " << layout.n << " p " << p << " gain " << i;
            }
            // The gains of the layout must add up to one at every position.
            ASSERT_NEAR(sum, 1.0f, 1e-6f) << "n " << layout.n << " p " << p;
            // Only the two neighbours around p may rise above the floor.
            ASSERT_LE(reached, 2) << "n " << layout.n << " p " << p;
            // Slots outside the layout must still hold the marker after every call.
            for (const int i : layout.untouched)
                ASSERT_EQ(a.gains[i], untouched) << "n " << layout.n << " gain " << i;
            previous = a;
        }
    }
}

TEST(SurroundGains, LayoutsOfSixAndSevenOutputsUseTheFiveSpeakerRingAndEightOrMoreTheOcto)
{
    for (const float p : { -0.9f, -0.3f, 0.1f, 0.6f })
    {
        // Six and seven outputs must give exactly the five-speaker record, and sixteen the
        // eight-speaker one.
        const AmplSurround five = gainsAt(p, 5);
        for (const int n : { 6, 7 })
            EXPECT_EQ(asVector(gainsAt(p, n)), asVector(five)) << n;

        const AmplSurround eight = gainsAt(p, 8);
        EXPECT_EQ(asVector(gainsAt(p, 16)), asVector(eight));

        AmplSurround octo;
        auto& g = octo.gains;
        // GetAmplOcto, which takes eight separate gain pointers, must agree with the record form.
        GetAmplOcto(p, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7]);
        EXPECT_EQ(asVector(octo), asVector(eight));

        const AmplSurround mono = gainsAt(p, 1);
        // Only gain 0 is compared for a single output, against the stereo record.
        EXPECT_EQ(mono.gains[0], gainsAt(p, 2).gains[0]);
    }
}

TEST(SurroundGains, RandomPositionsStayWithinTheWidthAndSpreadOverIt)
{
    // A fixed seed makes the random draws the same on every run.
    SetRandSeed(99);
    constexpr float width = 0.5f;
    float lowest = 1.0f, highest = 0.0f;
    bool channelsDiffer = false;
    for (int i = 0; i < 2000; ++i)
    {
        AmplSurround first = filledRecord(), second = filledRecord();
        GetAmplSSurround(width, 2, &first, &second);
        for (const AmplSurround* a : { &first, &second })
        {
            // Stereo: gain 2 = (p + 1) / 2 with |p| <= width.
            ASSERT_GE(a->gains[2], (1.0f - width) / 2.0f - 1e-6f);
            ASSERT_LE(a->gains[2], (1.0f + width) / 2.0f + 1e-6f);
            lowest = std::min(lowest, a->gains[2]);
            highest = std::max(highest, a->gains[2]);
        }
        channelsDiffer = channelsDiffer || first.gains[2] != second.gains[2];
    }
    // Over 2000 draws the extremes must come close to both bounds, showing that positions spread
    // over the whole width.
    EXPECT_LT(lowest, 0.26f);
    EXPECT_GT(highest, 0.74f);
    EXPECT_TRUE(channelsDiffer) << "each source channel draws its own position";
}

TEST(SurroundGains, WidthsAndPositionsFromOutsideTheRangeAreLimited)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    AmplSurround a = filledRecord();
    // A NaN width on stereo gives the centre split of 0.5 and 0.5.
    GetAmplSurround(nan, 2, &a);
    EXPECT_EQ(a.gains[0], 0.5f);
    EXPECT_EQ(a.gains[2], 0.5f);

    for (const int n : { 2, 4, 5, 8 })
    {
        for (int i = 0; i < 200; ++i)
        {
            a = filledRecord();
            // Each call draws a position, so a width of 5 is tried 200 times. Every written gain
            // must still lie in 0..1.
            GetAmplSurround(5.0f, n, &a);
            for (const float g : a.gains)
                ASSERT_TRUE(g == untouched || (g >= 0.0f && g <= 1.0f)) << "n " << n << " gain " << g;
        }
        // In GetAmplSurroundAt a position above 1 clamps to 1, and a NaN position behaves as -1.
        EXPECT_EQ(asVector(gainsAt(1.7f, n)), asVector(gainsAt(1.0f, n))) << "n " << n;
        EXPECT_EQ(asVector(gainsAt(nan, n)), asVector(gainsAt(-1.0f, n))) << "n " << n;
    }
}

TEST(SurroundGains, CorrectionLowersBothRecordsByTheSameFactor)
{
    AmplSurround first, second;
    GetAmplSurround(0.0f, 2, &first);
    GetAmplSurround(0.0f, 8, &second);
    // Both records are expected to fall by the same factor 1.414, so 0.5 becomes about 0.354 in
    // either record.
    CorrectAmplSurround(&first, &second);
    EXPECT_FLOAT_EQ(first.gains[0], 0.5f / 1.414f);
    EXPECT_FLOAT_EQ(first.gains[2], 0.5f / 1.414f);
    EXPECT_EQ(first.gains[1], 0.0f);
    EXPECT_FLOAT_EQ(second.gains[0], 0.5f / 1.414f);
    EXPECT_FLOAT_EQ(second.gains[5], kSurroundFloor / 1.414f);
}
