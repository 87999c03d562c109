#pragma once

#include "KaleidaHistories.h"

#include "engine/SurroundGains.h"

#include <algorithm>
#include <cstdint>

/**
    One fragment voice. Two of them make a pair that takes turns: when a voice's countdown runs
    out it starts its partner (KaleidaHandover) and fades out while the partner fades in.

    Position and ratio are doubles: a float position near the end of the ring keeps 1/128 of a
    sample, which would bend the read speed of a transposed fragment audibly and swallow the glide
    of a long one.
*/
struct KaleidaVoice
{
    static constexpr double lowestRatio = 0.5;
    static constexpr double highestRatio = 2.0;

    bool active = false;
    /** Reads the main histories; false: the second source's (silent without a second input). */
    bool mainSource = true;
    /** Samples until this voice starts its partner; negative once it has handed over. */
    int64_t countdown = 0;
    /** Envelope increment per sample: + the fade step fading in, - once fading out. */
    float step = 0.0f;
    float envelope = 0.0f;
    /** Read speed, kept within 0.5..2 on every sample. */
    double ratio = 1.0;
    float ratioStep = 0.0f;
    /** Read index into the history, 0 <= position < ring length. */
    double position = 0.0;
    /** Samples behind the write head where the fragment started, 0 .. ring length - 1. */
    int64_t distance = 0;
    /** Gains over the outputs of the first input channel, then of the second (three outputs and more). */
    AmplSurround gains;
    AmplSurround gains2;

    /** This sample's envelope step: a fade-out that reaches 0 ends the voice; a voice at or above
        1 stays at exactly 1 (one sample may overshoot 1 by less than a step first). */
    void advanceEnvelope() noexcept
    {
        if (envelope < 1.0f)
        {
            envelope += step;
            if (envelope <= 0.0f)
            {
                active = false;
                envelope = 0.0f;
            }
        }
        else
            envelope = 1.0f;
    }

    /** The history at the position, interpolated linearly. */
    float read(const float* history) const noexcept
    {
        const auto whole = (int64_t) position;
        const float fraction = (float) (position - (double) whole);
        const float a = history[whole & KaleidaHistories::mask];
        const float b = history[(whole + 1) & KaleidaHistories::mask];
        return a + (b - a) * fraction;
    }

    /** Moves on by the gliding ratio, wrapping at the ring's end. */
    void advancePosition() noexcept
    {
        ratio = std::clamp(ratio + (double) ratioStep, lowestRatio, highestRatio);
        position += ratio;
        if (position >= (double) KaleidaHistories::length)
            position -= (double) KaleidaHistories::length;
    }
};
