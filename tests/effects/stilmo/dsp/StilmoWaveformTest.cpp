// The waveform picture: 1024 peaks of L / 1024 recorded samples, oldest first, fed only while
// recording, and rebuilt from a loaded sound without any audio.

#include "StilmoRig.h"

#include "engine/ByteSwap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace stilmoTest;

namespace
{
std::vector<float> picture(const Rig& rig)
{
    // Filled with -1 first, so a point that read() did not write would show.
    std::vector<float> points(StilmoWaveform::numPoints, -1.0f);
    rig.path->waveform().read(points.data());
    return points;
}

float square(int64_t i)
{
    // A full-scale square that switches sign every 37 samples, so every point's peak is 1.
    return (i / 37) % 2 == 0 ? 1.0f : -1.0f;
}
} // namespace

TEST(StilmoWaveform, StartsAs1024ZeroPeaks)
{
    Rig rig(1, 2);
    EXPECT_EQ(picture(rig), std::vector<float>(1024, 0.0f));
    EXPECT_EQ(rig.path->waveform().samplesPerPoint(), rig.length() / 1024);
}

TEST(StilmoWaveform, AFullScaleSquareOverTheWholeCaptureShowsFullScaleEverywhere)
{
    for (int inputs : { 1, 2 })
    {
        Rig rig(inputs, 2);
        rig.run(rig.length(), 4096, square);
        EXPECT_EQ(picture(rig), std::vector<float>(1024, 1.0f)) << inputs << " inputs";
    }
}

TEST(StilmoWaveform, PointsRunOldestFirstAndStandStillWhileHeldOrFading)
{
    Rig rig(1, 2);
    const int64_t L = rig.length();
    // Half the capture at 0.25, then half at 0.75.
    rig.run(L, 4096, [L](int64_t i) { return i < L / 2 ? 0.25f : -0.75f; });
    auto points = picture(rig);
    EXPECT_EQ(points[0], 0.25f);
    EXPECT_EQ(points[511], 0.25f);
    EXPECT_EQ(points[512], 0.75f);
    EXPECT_EQ(points[1023], 0.75f);

    // The hold fade and the held time record nothing into the picture.
    rig.controls.hold = true;
    rig.run(20000, 512, [](int64_t) { return 1.0f; });
    EXPECT_EQ(picture(rig), points);
}

TEST(StilmoWaveform, ALoadedSoundIsDrawnWithoutAnyAudio)
{
    Rig rig(1, 2);
    const int64_t L = rig.length();
    // B samples per point; the sample at distance p from write index w is stored at (w + p) % L,
    // so point j covers distances jB to jB + B - 1.
    const int64_t B = L / 1024;
    const int64_t w = 12345;
    // Point j (position j B onward from the write index) peaks at (j + 1) / 1024.
    std::vector<unsigned char> bytes((size_t) L * 4);
    for (int64_t p = 0; p < L; ++p)
    {
        const int64_t j = p / B;
        // Only the sample at offset 7 within each point reaches (j + 1) / 1024; the rest are half
        // that, and odd samples are negated to show magnitudes are taken.
        float v = (p % B == 7 ? 1.0f : 0.5f) * (float) (j + 1) / 1024.0f;
        if (p % 2 == 1)
            v = -v;
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        bits = swapBytes32(bits);
        std::memcpy(bytes.data() + 4 * ((w + p) % L), &bits, 4);
    }
    StilmoSavedSound sound;
    sound.held = true;
    sound.writeIndex = w;
    sound.channels[0] = bytes.data();
    sound.numChannels = 1;
    sound.numSamples = L;
    ASSERT_EQ(rig.path->restore(sound, rig.controls), StilmoSoundCheck::accepted);

    const auto points = picture(rig);
    for (int j = 0; j < 1024; ++j)
        ASSERT_EQ(points[(size_t) j], (float) (j + 1) / 1024.0f) << "point " << j;
}

TEST(StilmoWaveform, ANewCaptureLengthKeepsThePictureUntilNewSamplesReplaceIt)
{
    Rig rig(1, 2);
    rig.run(rig.length(), 4096, square);
    // At 96 kHz the capture doubles and so does samplesPerPoint, while the old picture stays.
    rig.path->prepare(96000.0);
    EXPECT_EQ(picture(rig), std::vector<float>(1024, 1.0f));
    EXPECT_EQ(rig.path->waveform().samplesPerPoint(), 2 * StilmoCapture::standardBase / 1024);

    // Ten points' worth of silence enter at the newest end, so points 1014 to 1023 drop to 0 and
    // 1013 keeps the old 1.
    rig.run(10 * rig.path->waveform().samplesPerPoint(), 1024, [](int64_t) { return 0.0f; });
    const auto points = picture(rig);
    EXPECT_EQ(points[1013], 1.0f);
    EXPECT_EQ(points[1014], 0.0f);
    EXPECT_EQ(points[1023], 0.0f);
}
