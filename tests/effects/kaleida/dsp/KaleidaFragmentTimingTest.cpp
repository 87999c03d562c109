#include "KaleidaRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kaleidatest;

namespace
{
/** Values of the fragment duration law for whole ms (D(x) = 1 - a + a e^(5x), a = 20.1618...):
    x = ln((ms - 1 + a) / a) / 5. */
constexpr float ms100 = 0.35534f;
constexpr float ms1 = 0.0f;
constexpr float ms20 = 0.13278f;

} // namespace

TEST(KaleidaFragmentTiming, SamplesPerFragmentStartIntervalAndFadeFollowFragmentEnvelopeAndRate)
{
    // Expected from the law: 100 ms is 4410 samples at 44.1 kHz; starts come every
    // (1 - Envelope / 2) of a fragment; a fade lasts 0.4 x Envelope of it, at least one sample.
    struct Case
    {
        double rate;
        float fragment, envelope;
        double samples, interval, fade;
    };
    const Case cases[] = {
        { 44100.0, ms100, 0.5f, 4410.0, 3307.5, 882.0 }, // the defaults
        { 44100.0, ms100, 0.0f, 4410.0, 4410.0, 1.0 },   // switch without a fade, once per fragment
        { 44100.0, ms100, 1.0f, 4410.0, 2205.0, 1764.0 }, // every half fragment, fades of 0.4
        { 48000.0, ms100, 0.5f, 4800.0, 3600.0, 960.0 },  // the same ms at 48 kHz
        { 96000.0, ms20, 1.0f, 1920.0, 960.0, 768.0 },
        { 192000.0, ms1, 1.0f, 192.0, 96.0, 76.8 },
        { 8000.0, ms100, 0.5f, 4410.0, 3307.5, 882.0 }, // low rates convert at 44.1 kHz
    };
    for (const Case& c : cases)
    {
        Rig rig;
        rig.path.setFragment(c.fragment);
        rig.path.setEnvelope(c.envelope);
        // Values set before the rate is known are converted again at the instance's rate.
        rig.path.prepare(c.rate, 1, 2);
        const KaleidaFragmentSettings& s = rig.path.settings();
        EXPECT_NEAR((double) s.samplesPerFragment, c.samples, 1.0) << c.rate << " " << c.envelope;
        EXPECT_NEAR((double) s.startInterval, c.interval, 1.0) << c.rate << " " << c.envelope;
        EXPECT_NEAR(1.0 / s.fadeStep, c.fade, 0.5) << c.rate << " " << c.envelope;
    }
}

TEST(KaleidaFragmentTiming, FragmentsStartAtTheIntervalAndTheEndingOneFadesOutMeanwhile)
{
    Rig rig;
    rig.path.setFragment(ms20);
    rig.path.setEnvelope(1.0f);
    rig.path.prepare(48000.0, 1, 2);
    rig.path.resetVoices();
    const auto& s = rig.path.settings();

    const auto starts = startsOver(rig, 20 * (int) s.startInterval);
    std::vector<int> pair1;
    for (const Start& st : starts)
        if (st.voice < 2)
            pair1.push_back(st.frame);
    ASSERT_GE(pair1.size(), 15u);
    for (size_t i = 1; i < pair1.size(); ++i)
        EXPECT_EQ(pair1[i] - pair1[i - 1], s.startInterval) << "start " << i;

    // Right after a start both voices of the pair sound; the ending one is gone one fade later.
    Rig again;
    again.path.setFragment(ms20);
    again.path.setEnvelope(1.0f);
    again.path.prepare(48000.0, 1, 2);
    again.path.resetVoices();
    int bothSounding = 0;
    again.step(pair1[3] + 1, [](int) {});
    again.step(2 * (int) s.startInterval, [&](int) {
        bothSounding += again.path.voice(KaleidaSignalPath::voiceA).active
                        && again.path.voice(KaleidaSignalPath::voiceB).active;
    });
    // Two hand-overs, each a fade of 768 samples.
    EXPECT_NEAR(bothSounding, 2.0 / s.fadeStep, 3.0);
}

TEST(KaleidaFragmentTiming, MinimumDistanceKeepsAFasterFragmentBehindTheWriteHead)
{
    // m = min(2, fastest ratio + Random Pitch); the distance is (m - 1) x the fragment, 1 sample
    // for m <= 1, below the ring. Ratios 2^(2x - 1): x 0.75 -> sqrt 2, x 0.25 -> 1/sqrt 2.
    struct Case
    {
        float initial, final, random, fragment;
        double fractionOfFragment; // expected distance / samples per fragment; < 0: 1 sample
    };
    const Case cases[] = {
        { 0.5f, 0.5f, 0.0f, ms100, -1.0 },  // ratio 1
        { 1.0f, 1.0f, 1.0f, ms100, 1.0 },   // ratio 2 and random 1: one fragment
        { 1.0f, 1.0f, 0.0f, ms100, 1.0 },
        { 0.5f, 1.0f, 0.0f, ms100, 1.0 },   // a glide up to 2 counts its end
        { 0.75f, 0.5f, 0.0f, ms100, std::sqrt(2.0) - 1.0 },
        { 0.5f, 0.5f, 0.2f, ms100, 0.2 },
        { 0.25f, 0.25f, 0.1f, ms100, -1.0 }, // 0.807: slower than real time
        { 0.75f, 0.75f, 1.0f, ms100, 1.0 },  // capped at m = 2
    };
    for (const Case& c : cases)
    {
        Rig rig;
        rig.path.prepare(44100.0, 1, 2);
        rig.path.setFragment(c.fragment);
        rig.path.setInitialPitch(c.initial);
        rig.path.setFinalPitch(c.final);
        rig.path.setRandomPitch(c.random);
        const auto& s = rig.path.settings();
        const double expected = c.fractionOfFragment < 0.0 ? 1.0 : c.fractionOfFragment * (double) s.samplesPerFragment;
        EXPECT_NEAR(s.minimumDistance, expected, 1.0) << c.initial << " " << c.final << " " << c.random;
    }

    // The longest fragment at ratio 2 would need more than the whole ring.
    Rig rig;
    rig.path.prepare(44100.0, 1, 2);
    rig.path.setFragment(1.0f);
    rig.path.setInitialPitch(1.0f);
    EXPECT_EQ(rig.path.settings().minimumDistance, 131071.0f);
}

TEST(KaleidaFragmentTiming, PauseHoldsTheCountdownsAndReleasingItResumesWhereTheyStopped)
{
    Rig rig;
    rig.path.setFragment(ms20);
    rig.path.prepare(44100.0, 1, 2);
    rig.path.resetVoices();
    const int interval = (int) rig.path.settings().startInterval;
    rig.step(interval + interval / 3, [](int) {});

    int64_t held[4];
    for (int v = 0; v < 4; ++v)
        held[v] = rig.path.voice(v).countdown;
    const double positionBefore = rig.path.voice(KaleidaSignalPath::voiceB).position;

    rig.path.setPause(1.0f);
    EXPECT_TRUE(startsOver(rig, 5 * interval).empty());
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(rig.path.voice(v).countdown, held[v]) << "voice " << v;
    // The sounding fragment reads on meanwhile.
    EXPECT_NE(rig.path.voice(KaleidaSignalPath::voiceB).position, positionBefore);

    rig.path.setPause(0.0f);
    const int remaining = (int) rig.path.voice(KaleidaSignalPath::voiceB).countdown;
    const auto starts = startsOver(rig, interval);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front().frame + 1, remaining);
}
