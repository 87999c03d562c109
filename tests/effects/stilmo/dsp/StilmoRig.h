#pragma once

// A Stilmo signal path with its controls and output slots, run in blocks of a chosen length.

#include "StilmoValues.h"
#include "dsp/StilmoSignalPath.h"

#include "engine/MyNumeric.h"
#include "engine/MyRandom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace stilmoTest
{
/** Pitch value of `semitones`. */
inline float pitchOf(double semitones)
{
    return (float) ((semitones + 48.00000001) / 72.00000001);
}

/** Loop-count value of an even count n. */
inline float loopsOf(int n)
{
    return (float) (n - 2) / 126.0f;
}

struct Rig
{
    std::unique_ptr<SharedRandom> random;
    std::unique_ptr<StilmoSignalPath> path;
    StilmoControls controls;
    int outputs;
    bool stereoInput;
    /** Every output sample of every slot so far. */
    std::vector<float> out[StilmoSignalPath::numSlots];

    explicit Rig(int inputs = 1, int numOutputs = 2, uint64_t seed = 1, bool large = false,
                 StilmoCapture::SampleAllocator allocator = nullptr)
        : random(std::make_unique<SharedRandom>(seed)),
          path(std::make_unique<StilmoSignalPath>(*random, inputs, large, allocator)),
          outputs(numOutputs),
          stereoInput(inputs == 2)
    {
        // A plain loop setting: no random lengths, all voices at speed 1.
        controls.randomDur = 0.0f;
        controls.pitch = pitchOf(0.0);
        controls.loops = 0.0f;
    }

    int64_t length() const { return path->captureLength(); }

    /**
        Runs `n` frames in blocks of `block` frames (or of the lengths `blocks` returns in turn);
        input frame i (counted from the rig's start) is input(i) on the left and right(i) on the
        right. Slots a layout does not have stay null.
    */
    void run(int64_t n, int block, const std::function<float(int64_t)>& left,
             const std::function<float(int64_t)>& right = nullptr, const std::function<int()>& blocks = nullptr,
             float mix = 1.0f)
    {
        std::vector<float> inL, inR;
        for (int64_t done = 0; done < n;)
        {
            const int frames = (int) std::min<int64_t>(n - done, blocks ? blocks() : block);
            inL.resize((size_t) frames);
            inR.resize((size_t) frames);
            for (int i = 0; i < frames; ++i)
            {
                const int64_t at = processed + i;
                inL[(size_t) i] = left(at);
                inR[(size_t) i] = right ? right(at) : left(at);
            }
            float* slots[StilmoSignalPath::numSlots] = {};
            for (int s = 0; s < StilmoSignalPath::numSlots; ++s)
                if (hasSlot(s))
                {
                    out[s].resize((size_t) (processed + frames));
                    slots[s] = out[s].data() + processed;
                }
            StilmoSignalPath::Block b;
            b.left = inL.data();
            b.right = stereoInput ? inR.data() : nullptr;
            b.slots = slots;
            b.numFrames = frames;
            b.outputs = outputs;
            b.mixTarget = mix;
            path->process(b, controls);
            processed += frames;
            done += frames;
        }
    }

    /** The slots a layout of `outputs` channels has. */
    bool hasSlot(int s) const { return s < outputs; }

    /** Records `n` frames of `left` with the hold off, then holds and lets both fades end. */
    void recordThenHold(int64_t n, const std::function<float(int64_t)>& left, int block = 64)
    {
        run(n, block, left);
        controls.hold = true;
        run(2048, block, left);
    }

    int64_t processed = 0;
};

/** A deterministic noise in -0.5..0.5 (a hash of the frame number). */
inline float noise(int64_t i)
{
    uint64_t x = (uint64_t) i * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return (float) (x >> 40) / 16777216.0f - 0.5f;
}
} // namespace stilmoTest
