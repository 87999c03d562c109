// The signal path while other threads write its controls and read what it publishes, as the
// processor's setters, its agitator and the panel will (run it in the ThreadSanitizer tree).

#include "StilmoRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace stilmoTest;

TEST(StilmoConcurrency, SettersAndThePanelRunBesideTheAudioThread)
{
    // Stereo input, two outputs and seed 11. A loops value of 1.0 asks for all 128 voices (loopsOf
    // maps 0..1 onto 2..128), so every voice is exercised.
    Rig rig(2, 2, 11);
    rig.controls.loops = 1.0f;
    std::atomic<bool> done { false };
    std::atomic<int> badReadings { 0 };

    std::thread setter([&] {
        // Writes every control until the audio thread finishes. noise gives -0.5..0.5, so u lies
        // in 0..1; begin stays below 0.5 and end at or above 0.5, so the span never inverts.
        for (int n = 0; ! done.load(); ++n)
        {
            const float u = noise(n) + 0.5f;
            rig.controls.begin = 0.5f * u;
            rig.controls.end = 0.5f + 0.5f * u;
            rig.controls.randomDur = u;
            rig.controls.pitch = u;
            rig.controls.pitchOffset = 1.0f - u;
            rig.controls.randomPitch = u;
            rig.controls.loops = u;
            rig.controls.stereo = u;
            rig.controls.gain = u;
            // Hold is on for 4 of every 7 writes. Resets come every 11th write and random phases
            // every 13th, so the hold machine and both phase requests keep changing under the
            // audio thread.
            rig.controls.hold = n % 7 < 4;
            rig.controls.resetPhases = n % 11 == 0;
            rig.controls.randomPhases = n % 13 == 0;
        }
    });
    std::thread panel([&] {
        float points[StilmoWaveform::numPoints];
        float phases[128];
        double positions[128];
        while (! done.load())
        {
            rig.path->waveform().read(points);
            rig.path->readPhases(phases);
            rig.path->copyPositions(positions);
            // The negated test also counts NaN readings as bad, which a plain out-of-range test
            // would miss.
            for (int k = 0; k < 128; ++k)
                if (! (phases[k] >= 0.0f && phases[k] <= 1.0f))
                    ++badReadings;
            for (float p : points)
                if (! (p >= 0.0f && p <= 1.0f))
                    ++badReadings;
            const int loops = rig.path->loopCount();
            // A torn or half-updated count would show up as odd or outside 0..128.
            if (loops < 0 || loops > 128 || loops % 2 != 0)
                ++badReadings;
            (void) rig.path->isHeadingForHold();
        }
    });

    // Runs on this thread while the other two spin. done is set only afterwards, and both joins
    // come before badReadings or out are read.
    rig.run(400000, 256, noise, [](int64_t i) { return noise(i + 3); });
    done = true;
    setter.join();
    panel.join();

    EXPECT_EQ(badReadings.load(), 0);
    for (int s = 0; s < 2; ++s)
        for (float x : rig.out[s])
            ASSERT_TRUE(std::isfinite(x));
}
