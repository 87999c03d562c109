// The hold machine through the signal path: which state each switch sequence reaches sample by
// sample, the 1000-sample cross-fades of the recorded input, and that the latest switch value
// wins (a fade turns back from its level).

#include "StilmoRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace stilmoTest;

namespace
{
struct Flip
{
    // Applied before sample `at` is processed, so that sample already sees it.
    int64_t at; // the switch takes this value before sample `at`
    bool on;
};

struct State
{
    // The expected fields are checked once this many samples of the case have been processed.
    int64_t after; // samples processed
    bool held, holdRequested, releaseRequested;
    float level;
};

struct Case
{
    const char* what;
    std::vector<Flip> flips;
    std::vector<State> expected;
};

// A constant input makes each recorded wet sample exactly input times the hold level.
constexpr float input = 0.5f;

/** Lets a mono rig's mix settle to wet while it records a whole capture of noise (so the voices
    are heard while held). */
void settle(Rig& rig)
{
    // A short span keeps the voices' loops well inside the capture.
    rig.controls.begin = 0.2f;
    rig.controls.end = 0.4f;
    rig.run(rig.length(), 1024, noise);
}
} // namespace

TEST(StilmoHold, SwitchSequencesReachTheirStatesAfterThousandSampleFades)
{
    // Each fade moves the level by 0.001 per sample. In "hold", the level falls from 0.999 after
    // sample 1 to 0 at 1000, where the capture is held. It then rises back to 1 at 2000. In the
    // second case the switch turns off at 300 (level 0.7), and the level climbs from there to
    // reach 1 at 600 rather than restarting the fade.
    const Case cases[] = {
        { "hold", { { 0, true } }, { { 1, false, true, false, 0.999f }, { 999, false, true, false, 0.001f },
                                       { 1000, true, true, false, 0.0f }, { 1999, true, true, false, 0.999f },
                                       { 2000, true, false, false, 1.0f }, { 5000, true, false, false, 1.0f } } },
        { "off 300 samples into the hold fade returns to recording",
          { { 0, true }, { 300, false } },
          { { 300, false, true, false, 0.7f }, { 301, false, false, true, 0.701f }, { 600, false, false, false, 1.0f },
            { 3000, false, false, false, 1.0f } } },
        { "release", { { 0, true }, { 3000, false } },
          { { 3001, true, false, true, 0.999f }, { 4000, false, false, true, 0.0f }, { 4999, false, false, true, 0.999f },
            { 5000, false, false, false, 1.0f } } },
        { "on during the release holds again", { { 0, true }, { 3000, false }, { 3400, true } },
          { { 3400, true, false, true, 0.6f }, { 3401, true, true, false, 0.601f }, { 3800, true, false, false, 1.0f },
            { 7000, true, false, false, 1.0f } } },
        { "on during the recording fade-in holds again", { { 0, true }, { 3000, false }, { 4200, true } },
          { { 4200, false, false, true, 0.2f }, { 4201, false, true, false, 0.199f }, { 4400, true, true, false, 0.0f },
            { 5400, true, false, false, 1.0f } } },
        { "off during the voices' fade-in releases from there", { { 0, true }, { 1500, false } },
          { { 1500, true, true, false, 0.5f }, { 1501, true, false, true, 0.499f }, { 2000, false, false, true, 0.0f },
            { 3000, false, false, false, 1.0f } } },
        { "the same value again changes nothing", { { 0, true }, { 500, true }, { 2500, false }, { 2700, false } },
          { { 999, false, true, false, 0.001f }, { 2000, true, false, false, 1.0f }, { 3500, false, false, true, 0.0f },
            { 4500, false, false, false, 1.0f } } },
    };

    for (const auto& c : cases)
    {
        // A fresh rig per case, so no case inherits another's hold state.
        Rig rig(1, 2);
        settle(rig);
        // Marks where the case starts, after settling, to check the sample count at the end.
        const int64_t start = rig.processed;
        size_t nextFlip = 0;
        size_t nextState = 0;
        const int64_t end = c.expected.back().after;
        for (int64_t n = 0; n < end; ++n)
        {
            // Several flips may share one sample; all are applied, and the last one written wins.
            while (nextFlip < c.flips.size() && c.flips[nextFlip].at == n)
                rig.controls.hold = c.flips[nextFlip++].on;

            // The hold state and level are read before the sample because the sample is produced
            // at that level.
            const auto& h = rig.path->hold();
            const bool recording = ! h.isHeld();
            const float level = h.level();
            // One-sample blocks let each state be checked sample by sample.
            rig.run(1, 1, [](int64_t) { return input; });

            // While recording, the wet signal is the input at the level the sample was taken at.
            if (recording)
            {
                ASSERT_NEAR(rig.out[0].back(), input * level, 1e-6f) << c.what << " sample " << n;
            }

            // States are due after n + 1 samples, which is the moment sample n has just been
            // processed.
            while (nextState < c.expected.size() && c.expected[nextState].after == n + 1)
            {
                const auto& e = c.expected[nextState++];
                EXPECT_EQ(h.isHeld(), e.held) << c.what << " after " << e.after;
                EXPECT_EQ(h.isHoldRequested(), e.holdRequested) << c.what << " after " << e.after;
                EXPECT_EQ(h.isReleaseRequested(), e.releaseRequested) << c.what << " after " << e.after;
                EXPECT_NEAR(h.level(), e.level, 1e-6f) << c.what << " after " << e.after;
            }
        }
        EXPECT_EQ(rig.processed - start, end);
    }
}

TEST(StilmoHold, HeldCaptureStandsStillAndTheWriteIndexResumesAfterTheRelease)
{
    Rig rig(1, 2);
    settle(rig);
    rig.controls.hold = true;
    // Lets the 1000-sample hold fade finish so the capture is held.
    rig.run(1000, 100, noise);
    const auto w = rig.path->captured().writeIndex();
    const std::vector<float> before(rig.path->captured().frames(), rig.path->captured().frames() + rig.length());

    rig.run(20000, 100, noise);
    // While held, neither the write index nor any captured frame changes.
    EXPECT_EQ(rig.path->captured().writeIndex(), w);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), rig.path->captured().frames()));

    rig.controls.hold = false;
    rig.run(2000, 100, noise);
    // After release, 1000 samples fade the voices out and the next 1000 record again, so the index
    // moves 1000 frames, wrapped by the mask.
    EXPECT_EQ(rig.path->captured().writeIndex(), (w + 1000) & rig.path->captured().mask());
}

TEST(StilmoHold, AWriterKeepingTheCaptureHeldStopsTheReleaseAtSilence)
{
    Rig rig(1, 2);
    settle(rig);
    rig.controls.hold = true;
    rig.run(3000, 100, noise);
    EXPECT_GT(std::fabs(rig.out[0].back()), 0.0f);
    rig.controls.keepCaptureHeld = true;
    rig.controls.hold = false;
    // The release fades to silence but stops there while the writer keeps the capture held.
    rig.run(3000, 100, noise);
    EXPECT_TRUE(rig.path->hold().isHeld());
    EXPECT_EQ(rig.path->hold().level(), 0.0f);
    EXPECT_FALSE(rig.path->isHeldForSaving());
    EXPECT_NEAR(rig.out[0].back(), 0.0f, 1e-9f);

    rig.controls.keepCaptureHeld = false;
    // Once that flag clears, a single sample finishes the release.
    rig.run(1, 1, noise);
    EXPECT_FALSE(rig.path->hold().isHeld());
}
