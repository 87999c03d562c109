/*
 * Drives the Kaleida signal path through the test rig with noise and sines and checks what it
 * plays back: the default pass-through delay, where fragments start, pitch ratios and glides,
 * random pitch, density, stereo width, feedback under the limiter, and restored distances. Each
 * test sets parameters on `rig.path`, prepares it, then either renders whole signals into the
 * rig's output slots or collects `Start` records with `startsOver`. Settings are read back through
 * `settings()` after the setters they depend on. Output is compared only from `settle` on, once
 * mix and gain have ramped in.
 */
#include "KaleidaRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kaleidatest;

namespace
{
// The rate for every `prepare`, for the generated sines and for the frequency measurements.
constexpr double rate = 44100.0;
/** Long enough for mix and gain (0.0005 per sample, from 0) to arrive within 1e-12. */
constexpr int settle = 60000;
/** About 390 ms and 1 ms. */
constexpr float longFragment = 0.6f;
// At 44.1 kHz this fragment is about 44 samples; at the default envelope of 0.5 starts come about
// every 33 samples, so 40000 frames give over a thousand starts for the statistics below.
constexpr float shortestFragment = 0.0f;

} // namespace

// At the defaults the pitch ratio is 1 and random pitch is 0, so the minimum distance is one
// sample and each output frame should equal the previous input frame.
TEST(KaleidaReplay, DefaultsReturnTheInputDelayedByTheMinimumDistanceAtUnityLevel)
{
    Rig rig;
    rig.path.prepare(rate, 1, 2);
    ASSERT_EQ(rig.path.settings().minimumDistance, 1.0f);
    const auto in = noise(settle + 20000, 0.5f);
    rig.render(in);

    // Cross-fading voices add up to 1; a voice that reaches the top overshoots it by less than
    // one fade step (1/882) for one sample.
    const float tolerance = 0.5f * rig.path.settings().fadeStep + 1e-5f;
    for (int slot : { 0, 1 })
        for (int i = settle; i < (int) in.size(); ++i)
            ASSERT_NEAR(rig.slots[(size_t) slot][(size_t) i], in[(size_t) i - 1], tolerance)
                << "slot " << slot << " frame " << i;
}

// A distance is drawn from the minimum distance up to `131072 x Delay - 1` samples beyond it, and
// the draws must cover that range.
TEST(KaleidaReplay, DelayStartsFragmentsBetweenTheMinimumDistanceAndTheDelayRangeBeyondIt)
{
    struct Case
    {
        float delay;
        float pitch; // Initial = Final
    };
    // Ratio 2 (pitch 1) puts the minimum distance at one fragment.
    const Case cases[] = { { 0.0f, 0.5f }, { 0.25f, 0.5f }, { 0.125f, 1.0f }, { 0.5f, 0.5f } };
    for (const Case& c : cases)
    {
        Rig rig(3);
        rig.path.prepare(rate, 1, 2);
        rig.path.setFragment(shortestFragment);
        rig.path.setDelay(c.delay);
        rig.path.setInitialPitch(c.pitch);
        rig.path.setFinalPitch(c.pitch);
        const double lowest = rig.path.settings().minimumDistance;
        // For example Delay 0.25 allows up to 32767 samples beyond the minimum; Delay 0 gives
        // `max(0, -1) = 0`, so every start sits at the minimum.
        const double highest = lowest + std::max(0.0, 131072.0 * c.delay - 1.0);

        const auto starts = startsOver(rig, 40000);
        ASSERT_GT(starts.size(), 500u);
        std::vector<double> distances;
        for (const Start& s : starts)
            distances.push_back((double) s.distance);
        expectWithinAndSpread(distances, lowest, highest, 0.0, 0.02, "delay " + std::to_string(c.delay));
    }
}

// A 441 Hz sine has 100 samples per period at 44.1 kHz; the output's zero-crossing frequency is
// measured over two seconds after settling.
TEST(KaleidaReplay, PitchTransposesASineByTheRatio)
{
    struct Case
    {
        float pitch; // Initial = Final
        double factor;
    };
    // 2^(2x - 1): +12 semitones doubles, -12 halves.
    const Case cases[] = { { 0.5f, 1.0f }, { 1.0f, 2.0f }, { 0.0f, 0.5f }, { 0.75f, std::sqrt(2.0) } };
    constexpr double hz = 441.0;
    for (const Case& c : cases)
    {
        Rig rig;
        rig.path.prepare(rate, 1, 2);
        rig.path.setFragment(longFragment);
        // A small envelope keeps most of each long fragment outside a cross-fade, so one voice
        // dominates the measurement.
        rig.path.setEnvelope(0.1f);
        rig.path.setInitialPitch(c.pitch);
        rig.path.setFinalPitch(c.pitch);
        const auto in = sine(settle + 2 * 44100, hz, rate);
        rig.render(in);
        const double measured = crossingFrequency(rig.slots[0], settle, (int) in.size(), rate);
        EXPECT_NEAR(measured / hz, c.factor, 0.02 * c.factor) << "pitch " << c.pitch;
    }
}

TEST(KaleidaReplay, AGlideSweepsEachFragmentFromTheInitialToTheFinalRatio)
{
    Rig rig;
    rig.path.prepare(rate, 1, 2);
    rig.path.setFragment(longFragment);
    // Pitch 0.5 is ratio 1 and pitch 1 is ratio 2.
    rig.path.setEnvelope(0.0f); // one fragment at a time, switched without a fade
    rig.path.setInitialPitch(0.5f);
    rig.path.setFinalPitch(1.0f);
    const int n = (int) rig.path.settings().samplesPerFragment;
    // The glide reaches the final ratio after one fragment.
    EXPECT_NEAR(rig.path.settings().glideStep * (float) n, 1.0f, 1e-4f);

    // 40 samples per period at 44.1 kHz.
    constexpr double hz = 1102.5;
    const auto in = sine(settle + 3 * n, hz, rate);
    std::vector<int> startFrames;
    int64_t before = rig.path.voice(KaleidaSignalPath::voiceA).countdown;
    int64_t beforeB = rig.path.voice(KaleidaSignalPath::voiceB).countdown;
    // A start resets a countdown upward, so a countdown larger than on the previous frame marks a
    // start on the frame before `next`.
    rig.render(in, nullptr, 1, [&](int next) {
        const int64_t a = rig.path.voice(KaleidaSignalPath::voiceA).countdown;
        const int64_t b = rig.path.voice(KaleidaSignalPath::voiceB).countdown;
        if (a > before || b > beforeB)
            startFrames.push_back(next - 1);
        before = a;
        beforeB = b;
    });
    // Takes the first start after settling whose whole fragment fits inside the rendered signal.
    int from = -1;
    for (int f : startFrames)
        if (f >= settle && f + n < (int) in.size())
        {
            from = f;
            break;
        }
    ASSERT_GE(from, 0);
    const int tenth = n / 10;
    // If the ratio rises steadily from 1 to 2 across the fragment, it averages about 1.05 over the
    // first tenth (1 to 1.1) and about 1.95 over the last tenth (1.9 to 2).
    const double early = crossingFrequency(rig.slots[0], from + 1, from + tenth, rate) / hz;
    const double late = crossingFrequency(rig.slots[0], from + n - tenth, from + n - 1, rate) / hz;
    EXPECT_NEAR(early, 1.05, 0.05);
    EXPECT_NEAR(late, 1.95, 0.05);
}

TEST(KaleidaReplay, RandomPitchScalesEachStartWithinItsBoundsAndTheRatioRange)
{
    struct Case
    {
        float pitch, random;
        double low, high;
    };
    // Pitch 0.6 gives ratio `2^(2 x 0.6 - 1) = 2^0.2`.
    const double r0 = std::pow(2.0, 0.2); // pitch 0.6
    // A factor within 1 - random / 2 .. 1 + random, then limited to 0.5..2.
    const Case cases[] = {
        { 0.5f, 0.4f, 0.8, 1.4 },
        { 0.6f, 0.4f, 0.8 * r0, 1.4 * r0 },
        { 0.5f, 1.0f, 0.5, 2.0 },
        { 0.8f, 1.0f, 0.5 * std::pow(2.0, 0.6), 2.0 },
    };
    for (const Case& c : cases)
    {
        Rig rig(11);
        rig.path.prepare(rate, 1, 2);
        rig.path.setFragment(shortestFragment);
        rig.path.setInitialPitch(c.pitch);
        rig.path.setFinalPitch(c.pitch);
        rig.path.setRandomPitch(c.random);
        const auto starts = startsOver(rig, 40000);
        ASSERT_GT(starts.size(), 500u);
        std::vector<double> ratios;
        for (const Start& s : starts)
            ratios.push_back(s.ratio);
        expectWithinAndSpread(ratios, c.low, c.high, 1e-5, 0.03,
                              "pitch " + std::to_string(c.pitch) + ", random " + std::to_string(c.random));
    }
}

// With density 0 no fragment reads the main histories, and nothing else feeds the output, so it
// stays silent after settling.
TEST(KaleidaReplay, DensityZeroSilencesEveryNewFragmentWithoutASecondSource)
{
    Rig rig;
    rig.path.prepare(rate, 2, 2);
    rig.path.setFragment(shortestFragment);
    rig.path.setDensity(0.0f);
    const auto left = noise(settle + 20000, 0.5f, 1);
    const auto right = noise(settle + 20000, 0.5f, 2);
    rig.render(left, &right);
    for (int slot : { 0, 1 })
        EXPECT_LT(peak(rig.slots[(size_t) slot], settle, (int) left.size()), 1e-6f) << "slot " << slot;

    const auto starts = startsOver(rig, 2000);
    ASSERT_FALSE(starts.empty());
    for (const Start& s : starts)
        EXPECT_FALSE(s.mainSource);

    // Between the two, a share of the fragments reads the main histories.
    Rig half(4);
    half.path.prepare(rate, 1, 2);
    half.path.setFragment(shortestFragment);
    half.path.setDensity(0.3f);
    int heard = 0;
    const auto some = startsOver(half, 40000);
    for (const Start& s : some)
        heard += s.mainSource;
    EXPECT_NEAR((double) heard / (double) some.size(), 0.3, 0.05);
}

// Each input count is rendered once without feedback and once with full feedback; the runs are
// kept in `outputs` indexed by whether feedback is on.
TEST(KaleidaReplay, StereoZeroGivesBothOutputsTheSameSignalAndFeedbackNoEffect)
{
    const auto left = noise(settle + 20000, 0.5f, 1);
    const auto right = noise(settle + 20000, 0.5f, 2);
    for (const int inputs : { 1, 2 })
    {
        std::vector<float> outputs[2];
        for (const float feedback : { 0.0f, 1.0f })
        {
            Rig rig(9);
            rig.path.prepare(rate, inputs, 2);
            rig.path.setFragment(0.2f);
            rig.path.setRandomPitch(0.5f);
            rig.path.setStereo(0.0f);
            rig.path.setFeedback(feedback);
            rig.render(left, inputs == 2 ? &right : nullptr);
            // Two inputs keep their own dry signals: compare once the mix is fully wet.
            for (int i = settle; i < (int) left.size(); ++i)
                ASSERT_NEAR(rig.slots[0][(size_t) i], rig.slots[1][(size_t) i], inputs == 1 ? 0.0f : 1e-9f)
                    << inputs << " inputs, feedback " << feedback << ", frame " << i;
            outputs[feedback > 0.0f] = rig.slots[0];
        }
        // The two sides cancel in the feedback source.
        EXPECT_EQ(outputs[0], outputs[1]) << inputs << " inputs";
    }
}

TEST(KaleidaReplay, FullFeedbackOnALoudInputStaysBoundedWithTheLimiterGainWithinZeroAndOne)
{
    // Two outputs leave slots 2 to 4 unwritten, and five outputs use all of them.
    for (const int outputs : { 2, 5 })
    {
        Rig rig(21);
        rig.path.prepare(rate, 2, outputs);
        rig.path.setFragment(0.2f);
        rig.path.setRandomPitch(1.0f);
        rig.path.setFeedback(1.0f);
        const auto left = noise(10 * 44100, 1.0f, 1);
        const auto right = noise(10 * 44100, 1.0f, 2);
        float lowestGain = 1.0f;
        bool gainInRange = true;
        rig.render(left, &right, 64, [&](int) {
            const float g = rig.path.limiterGain();
            gainInRange = gainInRange && g >= 0.0f && g <= 1.0f;
            lowestGain = std::min(lowestGain, g);
        });
        EXPECT_TRUE(gainInRange) << outputs << " outputs";
        EXPECT_LT(lowestGain, 0.9f) << "the limiter takes hold, " << outputs << " outputs";
        for (int slot = 0; slot < 5; ++slot)
        {
            const auto& out = rig.slots[(size_t) slot];
            // Slots the path never wrote still hold the `untouched` marker and are skipped.
            if (out[0] == untouched)
                continue;
            for (float y : out)
                ASSERT_TRUE(std::isfinite(y) && std::fabs(y) < 8.0f) << outputs << " outputs, slot " << slot << ": " << y;
        }
    }
}

TEST(KaleidaReplay, RestoredDistancesRestartBothPairsAtOnceAndTheViewShowsThem)
{
    // Sentinels in the expected columns: `none` means the pair keeps its countdowns, and `random`
    // means the pair restarts at a drawn distance.
    constexpr int64_t none = -1, random = -2;
    struct Case
    {
        int64_t first, second;
        int64_t expectFirst, expectSecond; // none: not restarted
    };
    // A negative first distance leaves both pairs alone even when the second is given. A negative
    // second distance restarts the second pair at a drawn distance. 1 << 20 is limited to 131071,
    // and 0 stays 0.
    const Case cases[] = {
        { 1000, 2000, 1000, 2000 },
        { 500, -1, 500, random },
        { -1, 700, none, none },
        { 1 << 20, 0, 131071, 0 },
    };
    for (const Case& c : cases)
    {
        Rig rig(2);
        rig.path.prepare(rate, 1, 2);
        rig.path.setFragment(0.5f);
        rig.path.setDelay(0.1f);
        rig.render(noise(5000, 0.5f));
        KaleidaVoice before[4];
        for (int v = 0; v < 4; ++v)
            before[v] = rig.path.voice(v);
        rig.path.restartPairs(c.first, c.second);

        const int64_t expected[2] = { c.expectFirst, c.expectSecond };
        for (int pair = 0; pair < 2; ++pair)
        {
            const KaleidaVoice& a = rig.path.voice(2 * pair);
            const KaleidaVoice& b = rig.path.voice(2 * pair + 1);
            if (expected[pair] == none)
            {
                EXPECT_EQ(a.countdown, before[2 * pair].countdown) << "pair " << pair;
                EXPECT_EQ(b.countdown, before[2 * pair + 1].countdown) << "pair " << pair;
                continue;
            }
            // The started voice holds a whole countdown; its partner fades out and counts no more.
            const KaleidaVoice& started = a.countdown > b.countdown ? a : b;
            const KaleidaVoice& ending = a.countdown > b.countdown ? b : a;
            EXPECT_EQ(started.countdown, rig.path.settings().startInterval) << "pair " << pair;
            EXPECT_LT(ending.step, 0.0f) << "pair " << pair;
            EXPECT_LE(ending.countdown, 0) << "pair " << pair;
            EXPECT_EQ(rig.path.storedDistance(pair), started.distance) << "pair " << pair;
            // A drawn distance fades in from 0, while a given distance starts at full level.
            if (expected[pair] == random)
                EXPECT_EQ(started.envelope, 0.0f) << "fades in, pair " << pair;
            else
            {
                EXPECT_EQ(started.distance, expected[pair]) << "pair " << pair;
                EXPECT_EQ(started.envelope, 1.0f) << "no fade-in, pair " << pair;
            }
        }
    }

    // The view: start = distance / (131072 (Fragment + 1)), end = start + Fragment / 2.
    Rig rig;
    rig.path.prepare(rate, 1, 2);
    rig.path.setFragment(0.5f);
    rig.path.setEnvelope(0.3f);
    rig.path.restartPairs(13107, 65536);
    const KaleidaPhase p = rig.path.phase(0);
    // With Fragment 0.5 the divisor is `131072 x 1.5 = 196608`, so 13107 gives a start of about
    // 0.0667, and the end is 0.25 later.
    EXPECT_NEAR(p.start, 13107.0f / (131072.0f * 1.5f), 1e-6f);
    EXPECT_NEAR(p.end, p.start + 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(p.envelope, 0.3f);
    EXPECT_TRUE(p.mainSource);
    EXPECT_NEAR(rig.path.phase(1).start, 65536.0f / (131072.0f * 1.5f), 1e-6f);
}
