// What the signal path writes to each output slot, where it places the voices, and that the same
// seed gives the same sound whatever the host's block lengths.

#include "StilmoRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace stilmoTest;

namespace
{
float right(int64_t i)
{
    return 0.3f * noise(i + 77);
}
} // namespace

TEST(StilmoOutput, NotHeldTheOutputIsTheInputFromTheFirstSample)
{
    struct Case
    {
        int inputs, outputs;
    };
    const Case cases[] = { { 1, 1 }, { 1, 2 }, { 2, 2 } };
    for (const auto& c : cases)
    {
        Rig rig(c.inputs, c.outputs);
        rig.run(5000, 256, noise, right);
        for (int s = 0; s < c.outputs; ++s)
            for (int64_t i = 0; i < 5000; ++i)
            {
                const float x = c.inputs == 2 && s == 1 ? right(i) : noise(i);
                ASSERT_NEAR(rig.out[s][(size_t) i], x, 1e-6f)
                    << c.inputs << " in, " << c.outputs << " out, slot " << s << ", sample " << i;
            }
    }
}

TEST(StilmoOutput, SurroundLayoutsWriteTheirRowsOfTheOutputTable)
{
    constexpr float sentinel = 99.0f;
    struct Case
    {
        int inputs, outputs;
        // What each slot holds after the mix settled, in units of the input: -1 not written.
        float expected[8];
    };
    const Case cases[] = {
        // A mono source's wet signal goes to the centre of five or six outputs.
        { 1, 5, { 0, 0, 1, 0, 0, -1, -1, -1 } },
        { 1, 6, { 0, 0, 1, 0, 0, -1, -1, 0 } },
        { 1, 4, { 1, 1, -1, 0, 0, -1, -1, -1 } },
        { 1, 8, { 1, 1, 0, 0, 0, 0, 0, 0 } },
        { 2, 6, { 1, 1, 0, 0, 0, -1, -1, 0 } },
    };
    for (const auto& c : cases)
    {
        Rig rig(c.inputs, 8);
        rig.outputs = c.outputs;
        std::vector<float> out[8];
        float* slots[8] = {};
        for (int s = 0; s < 8; ++s)
        {
            out[s].assign(64, sentinel);
            slots[s] = out[s].data();
        }
        std::vector<float> in(64, 0.5f);
        StilmoSignalPath::Block b;
        b.left = in.data();
        b.right = c.inputs == 2 ? in.data() : nullptr;
        b.slots = slots;
        b.numFrames = 64;
        b.outputs = c.outputs;
        for (int n = 0; n < 1000; ++n)
            rig.path->process(b, rig.controls);
        for (int s = 0; s < 8; ++s)
        {
            const float want = c.expected[s] < 0.0f ? sentinel : 0.5f * c.expected[s];
            EXPECT_NEAR(out[s].back(), want, 1e-5f) << c.inputs << " in, " << c.outputs << " out, slot " << s;
        }
    }
}

TEST(StilmoOutput, StereoSpreadsThePlacesAndZeroPutsEveryVoiceInTheMiddle)
{
    struct Case
    {
        int inputs;
        float stereo;
    };
    const Case cases[] = { { 1, 0.0f }, { 1, 1.0f }, { 2, 0.0f }, { 2, 1.0f } };
    for (const auto& c : cases)
    {
        Rig rig(c.inputs, 2);
        rig.controls.begin = 0.1f;
        rig.controls.end = 0.102f;
        rig.controls.loops = 1.0f;
        rig.controls.stereo = 0.3f;
        rig.recordThenHold(3000, noise);
        // A new Stereo value places every voice anew; restarts place them again the same way.
        rig.controls.stereo = c.stereo;
        rig.run(64, 64, noise);
        std::vector<float> afterEdit;
        for (int k = 0; k < 128; ++k)
            afterEdit.push_back(rig.path->voices().targetPlace(k, 0).gains[2]);
        rig.run(20000, 64, noise);

        float lowest = 1.0f, highest = 0.0f;
        int moved = 0;
        for (int k = 0; k < 128; ++k)
            for (int channel = 0; channel < c.inputs; ++channel)
            {
                const auto& g = rig.path->voices().targetPlace(k, channel).gains;
                // The two gains of a stereo place add up to 1, for a stereo input too.
                EXPECT_NEAR(g[0] + g[2], 1.0f, 1e-6f) << "voice " << k;
                lowest = std::min(lowest, g[2]);
                highest = std::max(highest, g[2]);
                moved += channel == 0 && g[2] != afterEdit[(size_t) k] ? 1 : 0;
            }
        if (c.stereo == 0.0f)
        {
            EXPECT_EQ(lowest, 0.5f);
            EXPECT_EQ(highest, 0.5f);
        }
        else
        {
            EXPECT_LT(lowest, 0.1f);
            EXPECT_GT(highest, 0.9f);
            // The loops are short: every voice has restarted at a new place since the edit.
            EXPECT_GT(moved, 120);
        }
    }
}

TEST(StilmoOutput, WhatIsHeardFollowsTheNewPlacesOnceTheirGlideIsOver)
{
    // Every voice in the middle sounds alike on both outputs; spread voices do not. The first
    // block snaps the places; the new ones are only reached through the glide.
    struct Case
    {
        int inputs;
        float stereoBefore;
        float stereoAfter;
    };
    const Case cases[] = { { 1, 1.0f, 0.0f }, { 2, 1.0f, 0.0f }, { 1, 0.0f, 1.0f }, { 2, 0.0f, 1.0f } };
    for (const auto& c : cases)
    {
        const auto label = std::to_string(c.inputs) + " input(s), Stereo " + std::to_string(c.stereoBefore) + " to "
                           + std::to_string(c.stereoAfter);
        Rig rig(c.inputs, 2);
        // Loops of 2600 frames, 13000 to 16000 frames back: within what was recorded.
        rig.controls.begin = 0.97f;
        rig.controls.end = 0.975f;
        rig.controls.loops = 1.0f;
        rig.controls.stereo = c.stereoBefore;
        rig.recordThenHold(20000, noise);
        rig.controls.stereo = c.stereoAfter;
        // 300 glide steps: the places are where they go, to float precision.
        rig.run(20000, 64, noise);

        // The side (left minus right) against the middle (left plus right), over the last 4096
        // frames. The voices play one loop in step, so spread places leave a small side (their
        // mean place); in the middle there is none.
        double side = 0.0, middle = 0.0;
        for (size_t i = rig.out[0].size() - 4096; i < rig.out[0].size(); ++i)
        {
            const double l = rig.out[0][i], r = rig.out[1][i];
            side += (l - r) * (l - r);
            middle += (l + r) * (l + r);
        }
        ASSERT_GT(middle, 4096 * 0.01) << label;
        if (c.stereoAfter == 0.0f)
            EXPECT_LT(std::sqrt(side / middle), 1e-5) << label << ": every voice in the middle";
        else
            EXPECT_GT(std::sqrt(side / middle), 0.01) << label << ": the voices spread";
    }
}

TEST(StilmoOutput, TheSameSeedSoundsTheSameWhateverTheHostBlocks)
{
    const auto render = [](const std::function<int()>& blocks) {
        Rig rig(2, 2, 42);
        // Places 15000 to 36000 frames back: within what the first 40000 frames recorded.
        rig.controls.begin = 0.93f;
        rig.controls.end = 0.97f;
        rig.controls.randomDur = 0.4f;
        rig.controls.randomPitch = 0.3f;
        rig.controls.pitchOffset = 0.2f;
        rig.controls.loops = 1.0f;
        rig.run(40000, 0, noise, right, blocks);
        rig.controls.hold = true;
        rig.run(40000, 0, noise, right, blocks);
        return std::vector<std::vector<float>> { rig.out[0], rig.out[1] };
    };

    const auto steady = render([] { return 64; });
    int next = 0;
    const int lengths[] = { 1, 700, 3, 64, 4096, 17, 128, 511, 2, 1024, 63, 65 };
    const auto uneven = render([&] { return lengths[next++ % 12]; });
    ASSERT_EQ(steady[0].size(), uneven[0].size());
    for (int s = 0; s < 2; ++s)
        for (size_t i = 0; i < steady[(size_t) s].size(); ++i)
            ASSERT_EQ(steady[(size_t) s][i], uneven[(size_t) s][i]) << "slot " << s << " sample " << i;

    // And the held part is really the voices: it is not silent and differs from the input.
    double level = 0.0, difference = 0.0;
    for (size_t i = 60000; i < 80000; ++i)
    {
        level += std::fabs(steady[0][i]);
        difference += std::fabs(steady[0][i] - noise((int64_t) i));
    }
    EXPECT_GT(level, 20000 * 0.05);
    EXPECT_GT(difference, 20000 * 0.1);
}

TEST(StilmoOutput, InstancesKeepTheirOwnLoopCountAndCaptureLength)
{
    Rig a(1, 2), b(1, 2);
    a.path->prepare(96000.0);
    a.controls.loops = 1.0f;
    b.controls.loops = loopsOf(6);
    a.run(64, 64, noise);
    b.run(64, 64, noise);
    // Edits in both after each set its own count and length.
    a.controls.begin = 0.25f;
    b.controls.begin = 0.5f;
    a.run(64, 64, noise);
    b.run(64, 64, noise);

    EXPECT_EQ(a.path->loopCount(), 128);
    EXPECT_EQ(b.path->loopCount(), 6);
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(a.path->voices().begin(k), 0.25 * 2 * StilmoCapture::standardBase) << "voice " << k;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(b.path->voices().begin(k), 0.5 * StilmoCapture::standardBase) << "voice " << k;
}
