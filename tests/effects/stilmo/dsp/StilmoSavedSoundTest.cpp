// The captured sound as a state carries it: what a writer reads, what a loader restores (at the
// sound's own length where a loader lets it bring one), and the sounds a loader must refuse whole
// (another length, a write index or position outside the capture, a sample that is not finite, a
// capture that cannot be had) without changing anything or hanging.

#include "StilmoRig.h"

#include "engine/ByteSwap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <vector>

using namespace stilmoTest;

namespace
{
// Infinity and NaN are the non-finite values the refusal cases write into samples and positions.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

/** A state as a writer saved it: per channel L big-endian floats, the write index, the positions. */
struct Saved
{
    // Whether the path reported itself held when saved; a sound saved while recording carries
    // false here.
    bool held = false;
    uint64_t writeIndex = 0;
    // Up to two channels of raw bytes, four per sample, in the byte order the constructor was
    // given; only the first numChannels are filled.
    std::vector<unsigned char> channels[2];
    // One slot per voice, 128 in all, filled by copyPositions; the tests read voices 0 to 127 from
    // it.
    std::vector<double> positions = std::vector<double>(128);
    int numChannels = 1;

    // Reads the state only through the path's saving accessors, so a test sees exactly what a
    // writer would; bigEndian picks the byte order copySamples writes, and the first test saves in
    // both.
    explicit Saved(const StilmoSignalPath& path, bool bigEndian = true)
    {
        held = path.isHeldForSaving();
        writeIndex = path.writeIndexForSaving();
        numChannels = path.numCaptureChannels();
        for (int c = 0; c < numChannels; ++c)
        {
            // Four bytes per sample: a capture of L frames gives each channel a 4L-byte buffer,
            // the size copySamples is trusted to fill.
            channels[c].resize((size_t) path.captureLength() * 4);
            path.copySamples(c, channels[c].data(), bigEndian);
        }
        path.copyPositions(positions.data());
    }

    // The view points into this object's buffers rather than holding its own, so the Saved must
    // outlive it, and setSample or a changed position is seen by a view made earlier; bigEndian
    // must match the order the Saved was made with.
    StilmoSavedSound view(bool bigEndian = true) const
    {
        StilmoSavedSound s;
        s.held = held;
        s.writeIndex = (int64_t) writeIndex;
        s.numChannels = numChannels;
        for (int c = 0; c < numChannels; ++c)
            s.channels[c] = channels[c].data();
        // Derived from channel 0's byte count, so 4L bytes give L samples; cases that need another
        // length change numSamples on the view afterward and leave the bytes alone.
        s.numSamples = (int64_t) channels[0].size() / 4;
        s.bigEndian = bigEndian;
        s.positions = positions.data();
        return s;
    }

    /** Sets sample i of channel c to v (big-endian). */
    void setSample(int c, int64_t i, float v)
    {
        // The float's bits are copied through memcpy, then byte-swapped and written over the four
        // bytes at offset 4i, so only that one sample changes.
        uint32_t w;
        std::memcpy(&w, &v, 4);
        w = swapBytes32(w);
        std::memcpy(channels[c].data() + 4 * i, &w, 4);
    }
};

/** A stereo rig holding 50000 frames of noise with 16 voices playing. */
void holdSomeSound(Rig& rig)
{
    // A narrow loop region near the end of the capture, some random duration and 16 voices give
    // the held state positions worth restoring.
    rig.controls.begin = 0.9f;
    rig.controls.end = 0.95f;
    rig.controls.randomDur = 0.2f;
    rig.controls.loops = loopsOf(16);
    // The right input is the left one negated, so a load that put one channel into both, or
    // swapped them, would show in the sample comparisons.
    rig.run(50000, 256, noise, [](int64_t i) { return -noise(i); });
    rig.controls.hold = true;
    // The extra 10000 frames after the switch let the path act on the hold before anything reads
    // the state.
    rig.run(10000, 256, noise);
}

/** What a refused load must leave as it was. */
struct Snapshot
{
    // Copies 2 × (L + 1) floats from the start of the capture's frame buffer, so any write into
    // the samples shows.
    std::vector<float> frames;
    uint64_t writeIndex;
    // The hold state, the heading-for-hold flag and the hold control are kept separately, because
    // a refused load must leave all three as they were.
    bool held, heading, switchOn;
    std::vector<double> positions;

    explicit Snapshot(const Rig& rig)
        : frames(rig.path->captured().frames(), rig.path->captured().frames() + 2 * (rig.length() + 1)),
          writeIndex(rig.path->captured().writeIndex()),
          held(rig.path->hold().isHeld()),
          heading(rig.path->isHeadingForHold()),
          switchOn(rig.controls.hold.load())
    {
        // All 128 voice positions are kept, not only the 16 that play, since a load could write
        // every slot.
        for (int k = 0; k < 128; ++k)
            positions.push_back(rig.path->voices().position(k));
    }

    bool operator==(const Snapshot& o) const
    {
        return frames == o.frames && writeIndex == o.writeIndex && held == o.held && heading == o.heading
               && switchOn == o.switchOn && positions == o.positions;
    }
};
} // namespace

// Runs once per byte order; each run saves a held stereo sound, loads it into a second rig and
// checks samples, write index, hold state and every position.
TEST(StilmoSavedSound, AHeldSoundComesBackWithItsWriteIndexAndPositions)
{
    for (bool bigEndian : { true, false })
    {
        Rig saver(2, 2, 5);
        holdSomeSound(saver);
        const Saved saved(*saver.path, bigEndian);
        ASSERT_TRUE(saved.held);

        Rig loader(2, 2, 9);
        // The view is built with the same byte order the Saved was written in, so the loader
        // decodes the bytes it was given.
        EXPECT_EQ(loader.path->restore(saved.view(bigEndian), loader.controls), StilmoSoundCheck::accepted);

        const auto& a = saver.path->captured();
        const auto& b = loader.path->captured();
        for (int64_t i = 0; i < a.length(); ++i)
            for (int c = 0; c < 2; ++c)
                ASSERT_EQ(a.sample(c, i), b.sample(c, i)) << "channel " << c << " frame " << i;
        EXPECT_EQ(b.writeIndex(), a.writeIndex());
        EXPECT_TRUE(loader.path->hold().isHeld());
        // A loaded held sound is held at once, with no hold fade pending.
        EXPECT_FALSE(loader.path->hold().isFading());
        EXPECT_TRUE(loader.controls.hold.load());
        EXPECT_TRUE(loader.path->isHeadingForHold());
        for (int k = 0; k < 128; ++k)
            EXPECT_EQ(loader.path->voices().position(k), saved.positions[(size_t) k]) << "voice " << k;

        // What the loader now saves is what it loaded.
        const Saved again(*loader.path, bigEndian);
        // Saving again must give the same bytes in the same order, so a load then save round trip
        // leaves the state unchanged.
        EXPECT_EQ(again.channels[0], saved.channels[0]);
        EXPECT_EQ(again.channels[1], saved.channels[1]);
        EXPECT_EQ(again.writeIndex, saved.writeIndex);
    }
}

TEST(StilmoSavedSound, AFreshInstanceResumesTheVoicesWhereTheStateLeftThem)
{
    Rig saver(2, 2, 5);
    holdSomeSound(saver);
    const Saved saved(*saver.path);

    // Loaded before the host ever processed a block: the first block starts the voices.
    Rig loader(2, 2, 9);
    // The loader runs the same 16 voices as the saver, so the voices whose positions are checked
    // are the ones that play.
    loader.controls.loops = saver.controls.loops.load();
    ASSERT_EQ(loader.path->restore(saved.view(), loader.controls), StilmoSoundCheck::accepted);
    // One block of one frame: each voice should move by exactly its speed from the restored
    // position, e.g. a saved 1000.0 with speed 1.0 reads 1001.0.
    loader.run(1, 1, noise);
    const auto& v = loader.path->voices();
    ASSERT_EQ(v.loopCount(), 16);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(v.position(k), saved.positions[(size_t) k] + v.speed(k), 1e-6) << "voice " << k;
}

TEST(StilmoSavedSound, ASoundSavedWhileRecordingLeavesTheEffectRecordingFromIndexZero)
{
    Rig saver(1, 2);
    // The saver never turns on hold, so its state is one saved while recording.
    saver.run(3000, 100, noise);
    const Saved saved(*saver.path);
    EXPECT_FALSE(saved.held);

    Rig loader(1, 2);
    // The loader holds first, so the test shows a recording state undoing a hold rather than
    // finding none.
    holdSomeSound(loader);
    // The loader's own L samples before the load; the check after the restore shows they are left
    // in place.
    const std::vector<float> before(loader.path->captured().frames(),
                                    loader.path->captured().frames() + loader.length());
    EXPECT_EQ(loader.path->restore(saved.view(), loader.controls), StilmoSoundCheck::accepted);
    EXPECT_FALSE(loader.path->hold().isHeld());
    EXPECT_FALSE(loader.path->hold().isFading());
    EXPECT_FALSE(loader.controls.hold.load());
    EXPECT_EQ(loader.path->captured().writeIndex(), 0u);
    // The samples of a sound saved while recording are not taken.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), loader.path->captured().frames()));

    // Ten frames after the load give write index 10, so recording resumes from index 0.
    loader.run(10, 10, noise);
    EXPECT_EQ(loader.path->captured().writeIndex(), 10u);
}

TEST(StilmoSavedSound, OneSavedChannelFillsBothChannelsOfAStereoCapture)
{
    // A one-input saver fills only channel 0 of its Saved, so numChannels is 1 in the view.
    Rig saver(1, 2);
    holdSomeSound(saver);
    const Saved saved(*saver.path);

    Rig loader(2, 2);
    // Both loader channels must equal the saver's only channel, sample by sample over the whole
    // capture.
    ASSERT_EQ(loader.path->restore(saved.view(), loader.controls), StilmoSoundCheck::accepted);
    for (int64_t i = 0; i < loader.length(); ++i)
    {
        ASSERT_EQ(loader.path->captured().sample(0, i), saver.path->captured().sample(0, i)) << i;
        ASSERT_EQ(loader.path->captured().sample(1, i), saver.path->captured().sample(0, i)) << i;
    }

    // And the other way round: a mono capture takes the first of two channels.
    Rig stereo(2, 2);
    holdSomeSound(stereo);
    const Saved two(*stereo.path);
    Rig mono(1, 2);
    // The mono loader keeps channel 0 of the stereo sound and ignores channel 1.
    ASSERT_EQ(mono.path->restore(two.view(), mono.controls), StilmoSoundCheck::accepted);
    for (int64_t i = 0; i < mono.length(); ++i)
        ASSERT_EQ(mono.path->captured().sample(0, i), stereo.path->captured().sample(0, i)) << i;
}

TEST(StilmoSavedSound, HostileSoundsAreRefusedWholeAndChangeNothing)
{
    Rig saver(2, 2, 3);
    holdSomeSound(saver);
    // Every case is built relative to L, so the values sit just inside or just outside the
    // capture's own limits.
    const int64_t L = saver.length();

    struct Case
    {
        const char* what;
        // Each spoil takes the Saved, to change bytes or positions the view points at, and the
        // view, to change its own fields; L lets a case land exactly on an edge.
        void (*spoil)(Saved&, StilmoSavedSound&, int64_t L);
        StilmoSoundCheck expected;
    };
    // Write index L and positions L + 1 and -L - 1 are the first values past the accepted ranges
    // of 0..L-1 and -L..L; the last case shows positions are checked even for a sound that is not
    // held.
    const Case cases[] = {
        { "write index -1", [](Saved&, StilmoSavedSound& s, int64_t) { s.writeIndex = -1; },
          StilmoSoundCheck::writeIndexOutside },
        { "write index L", [](Saved&, StilmoSavedSound& s, int64_t L) { s.writeIndex = L; },
          StilmoSoundCheck::writeIndexOutside },
        { "huge write index", [](Saved&, StilmoSavedSound& s, int64_t) { s.writeIndex = INT64_MAX; },
          StilmoSoundCheck::writeIndexOutside },
        { "a sound one sample short", [](Saved&, StilmoSavedSound& s, int64_t L) { s.numSamples = L - 1; },
          StilmoSoundCheck::wrongLength },
        { "a sound of another rate", [](Saved&, StilmoSavedSound& s, int64_t L) { s.numSamples = 2 * L; },
          StilmoSoundCheck::wrongLength },
        { "no channel", [](Saved&, StilmoSavedSound& s, int64_t) { s.numChannels = 0; },
          StilmoSoundCheck::missingChannel },
        { "NaN sample", [](Saved& d, StilmoSavedSound&, int64_t) { d.setSample(0, 5, (float) notANumber); },
          StilmoSoundCheck::nonFiniteSample },
        { "infinite last sample", [](Saved& d, StilmoSavedSound&, int64_t L) { d.setSample(0, L - 1, (float) inf); },
          StilmoSoundCheck::nonFiniteSample },
        { "-inf on the right", [](Saved& d, StilmoSavedSound&, int64_t) { d.setSample(1, 1000, (float) -inf); },
          StilmoSoundCheck::nonFiniteSample },
        { "infinite position", [](Saved& d, StilmoSavedSound&, int64_t) { d.positions[3] = inf; },
          StilmoSoundCheck::positionOutside },
        { "NaN position", [](Saved& d, StilmoSavedSound&, int64_t) { d.positions[127] = notANumber; },
          StilmoSoundCheck::positionOutside },
        { "huge position", [](Saved& d, StilmoSavedSound&, int64_t) { d.positions[0] = 1e300; },
          StilmoSoundCheck::positionOutside },
        { "position past L", [](Saved& d, StilmoSavedSound&, int64_t L) { d.positions[9] = (double) L + 1.0; },
          StilmoSoundCheck::positionOutside },
        { "position below -L", [](Saved& d, StilmoSavedSound&, int64_t L) { d.positions[9] = -(double) L - 1.0; },
          StilmoSoundCheck::positionOutside },
        { "NaN position while recording",
          [](Saved& d, StilmoSavedSound& s, int64_t) {
              s.held = false;
              d.positions[0] = notANumber;
          },
          StilmoSoundCheck::positionOutside },
    };

    for (const auto& c : cases)
    {
        // A fresh Saved for each case, so one case's spoiled bytes or positions cannot reach the
        // next.
        Saved saved(*saver.path);
        StilmoSavedSound view = saved.view();
        // The spoil runs after the view is made; this works only because the view points into
        // saved's buffers.
        c.spoil(saved, view, L);

        Rig loader(2, 2, 4);
        // The loader holds a sound of its own, so a partial load would change something visible.
        holdSomeSound(loader);
        const Snapshot before(loader);
        EXPECT_EQ(loader.path->check(view), c.expected) << c.what;
        // check and restore must give the same verdict for each case, and the restore must not
        // apply any part of a refused sound.
        EXPECT_EQ(loader.path->restore(view, loader.controls), c.expected) << c.what;
        EXPECT_TRUE(Snapshot(loader) == before) << c.what;
    }
}

TEST(StilmoSavedSound, PositionsAtTheEdgesOfTheCapturePlayOn)
{
    Rig saver(1, 2);
    holdSomeSound(saver);
    Saved saved(*saver.path);
    const double L = (double) saver.length();
    // The extremes of the accepted range and points just inside them; with k % 5, voices 0 to 4
    // get one edge each, in this order.
    const double edges[] = { -L, L, -0.5, -L + 0.25, L - 0.25 };
    for (int k = 0; k < 128; ++k)
        saved.positions[(size_t) k] = edges[k % 5];

    Rig loader(1, 2);
    ASSERT_EQ(loader.path->restore(saved.view(), loader.controls), StilmoSoundCheck::accepted);
    // The same places within the capture: a position L away reads the same frame.
    for (int k = 0; k < 5; ++k)
    {
        const double p = loader.path->voices().position(k);
        EXPECT_GE(p, 0.0) << edges[k];
        EXPECT_LT(p, L) << edges[k];
        // The loaded position must lie in [0, L) and differ from the saved one by a whole number
        // of captures: -0.5 becomes L - 0.5, so p - edge is L and fmod gives 0; L and -L both
        // become 0.
        EXPECT_EQ(std::fmod(p - edges[k], L), 0.0) << edges[k];
    }
    // Playing 20000 frames from these edges must give only finite output.
    loader.run(20000, 512, noise);
    for (float x : loader.out[0])
        ASSERT_TRUE(std::isfinite(x));
    double positions[128];
    // After playing, every voice position, not only the first five, must still lie in [0, L).
    loader.path->copyPositions(positions);
    for (int k = 0; k < 128; ++k)
    {
        EXPECT_GE(positions[k], 0.0) << "voice " << k;
        EXPECT_LT(positions[k], L) << "voice " << k;
    }
}

namespace
{
/** A stereo rig at 96 kHz (twice the standard length) holding some sound. */
void holdSomeSoundAt96k(Rig& rig)
{
    // At 96 kHz the capture doubles, so the held sound is 2 × standardBase frames long.
    ASSERT_TRUE(rig.path->prepare(96000.0));
    ASSERT_EQ(rig.length(), 2 * StilmoCapture::standardBase);
    holdSomeSound(rig);
}

/** Refuses anything larger than the standard capture at 44.1 kHz in stereo. */
float* standardLengthOnly(std::size_t count)
{
    // The limit is two channels of standardBase + 1 floats, the stereo size at the standard
    // length; a larger request returns nullptr, and smaller ones come from nothrow new,
    // zero-filled by the trailing ().
    if (count > (std::size_t) (2 * (StilmoCapture::standardBase + 1)))
        return nullptr;
    return new (std::nothrow) float[count]();
}
} // namespace

TEST(StilmoSavedSound, WhereAnyRatesLengthMayComeAHeldSoundBringsItsOwnLength)
{
    Rig saver(2, 2, 5);
    holdSomeSoundAt96k(saver);
    const Saved saved(*saver.path);

    // Loaded into a capture still at its first length: only the sound's own length is refused.
    Rig strict(2, 2, 9);
    // Without anyRate a sound longer than the loader's capture is refused as wrongLength, and the
    // capture keeps its standard length.
    EXPECT_EQ(strict.path->restore(saved.view(), strict.controls), StilmoSoundCheck::wrongLength);
    EXPECT_EQ(strict.length(), StilmoCapture::standardBase);

    Rig loader(2, 2, 9);
    // With anyRate the capture takes the sound's 2 × standardBase length and its samples, write
    // index and positions.
    ASSERT_EQ(loader.path->restore(saved.view(), loader.controls, StilmoSignalPath::SavedLength::anyRate),
              StilmoSoundCheck::accepted);
    ASSERT_EQ(loader.length(), saver.length());
    for (int64_t i = 0; i < loader.length(); ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ(loader.path->captured().sample(c, i), saver.path->captured().sample(c, i)) << c << " " << i;
    EXPECT_TRUE(loader.path->hold().isHeld());
    EXPECT_EQ(loader.path->captured().writeIndex(), saver.path->captured().writeIndex());
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(loader.path->voices().position(k), saved.positions[(size_t) k]) << "voice " << k;

    // A rate of that length keeps it; the picture is the sound's.
    EXPECT_TRUE(loader.path->keepsCaptureAt(96000.0));
    // 88.2 kHz as well as 96 kHz keeps the loaded length; 44.1 kHz does not.
    EXPECT_TRUE(loader.path->keepsCaptureAt(88200.0));
    EXPECT_FALSE(loader.path->keepsCaptureAt(44100.0));
    // After preparing at 88.2 kHz the saved bytes are unchanged, so that prepare left the loaded
    // capture in place.
    ASSERT_TRUE(loader.path->prepare(88200.0));
    const Saved again(*loader.path);
    EXPECT_EQ(again.channels[0], saved.channels[0]);
    EXPECT_EQ(again.channels[1], saved.channels[1]);
    float a[StilmoWaveform::numPoints], b[StilmoWaveform::numPoints];
    StilmoWaveform rebuilt;
    rebuilt.setInputLength(saver.length());
    // A picture rebuilt from the saver's capture at the saver's length must match the loader's
    // point for point.
    rebuilt.rebuild(saver.path->captured());
    rebuilt.read(a);
    loader.path->waveform().read(b);
    EXPECT_EQ(std::vector<float>(a, a + StilmoWaveform::numPoints),
              std::vector<float>(b, b + StilmoWaveform::numPoints));

    // The voices resume where the state left them, on the sound's length.
    loader.controls.loops = saver.controls.loops.load();
    // As in the fresh-instance test, each voice moves by its speed from the saved position, now on
    // the longer capture.
    loader.run(1, 1, noise);
    const auto& v = loader.path->voices();
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(v.position(k), saved.positions[(size_t) k] + v.speed(k), 1e-6) << "voice " << k;
}

TEST(StilmoSavedSound, ASoundOfALengthNoRateGivesOrThatCannotBeAllocatedChangesNothing)
{
    Rig saver(2, 2, 5);
    holdSomeSoundAt96k(saver);
    // The loader's length; the saved sound from the 96 kHz saver is twice this.
    const int64_t L = StilmoCapture::standardBase;

    struct Case
    {
        const char* what;
        void (*spoil)(Saved&, StilmoSavedSound&);
        StilmoCapture::SampleAllocator allocator;
        StilmoSoundCheck expected;
    };
    // The view starts at 2L samples: /4 gives L/2, /2 × 3 gives 3L, and -1 is no length at all;
    // the NaN at 2L - 3 lies past the loader's own L. The last case leaves the sound valid, but
    // the allocator cannot give 2L frames.
    const Case cases[] = {
        { "one sample short", [](Saved&, StilmoSavedSound& s) { s.numSamples -= 1; }, nullptr,
          StilmoSoundCheck::wrongLength },
        { "half a capture", [](Saved&, StilmoSavedSound& s) { s.numSamples /= 4; }, nullptr,
          StilmoSoundCheck::wrongLength },
        { "three captures", [](Saved&, StilmoSavedSound& s) { s.numSamples = s.numSamples / 2 * 3; }, nullptr,
          StilmoSoundCheck::wrongLength },
        { "no whole number of samples", [](Saved&, StilmoSavedSound& s) { s.numSamples = -1; }, nullptr,
          StilmoSoundCheck::wrongLength },
        { "write index past its own length",
          [](Saved&, StilmoSavedSound& s) { s.writeIndex = s.numSamples; }, nullptr,
          StilmoSoundCheck::writeIndexOutside },
        { "position past its own length",
          [](Saved& d, StilmoSavedSound& s) { d.positions[4] = (double) s.numSamples + 1.0; }, nullptr,
          StilmoSoundCheck::positionOutside },
        { "NaN in its second half",
          [](Saved& d, StilmoSavedSound& s) { d.setSample(1, s.numSamples - 3, (float) notANumber); }, nullptr,
          StilmoSoundCheck::nonFiniteSample },
        { "memory for the standard length only", [](Saved&, StilmoSavedSound&) {}, standardLengthOnly,
          StilmoSoundCheck::noMemory },
    };
    for (const auto& c : cases)
    {
        Saved saved(*saver.path);
        StilmoSavedSound view = saved.view();
        c.spoil(saved, view);

        // The fifth argument is the capture's sample allocator; nullptr leaves the rig without one
        // of its own, and only the last case passes standardLengthOnly.
        Rig loader(2, 2, 4, false, c.allocator);
        holdSomeSound(loader);
        ASSERT_EQ(loader.length(), L) << c.what;
        const Snapshot before(loader);
        EXPECT_EQ(loader.path->restore(view, loader.controls, StilmoSignalPath::SavedLength::anyRate), c.expected)
            << c.what;
        // A refused load must leave the capture at L, not at the length the sound asked for.
        EXPECT_EQ(loader.length(), L) << c.what;
        EXPECT_TRUE(Snapshot(loader) == before) << c.what;
    }
}
