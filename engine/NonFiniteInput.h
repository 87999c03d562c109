#pragma once

#include <cmath>

/** Replaces every non-finite sample of `samples` by 0: a NaN or an infinity entering a delay line
    or a feedback loop (and its DC tracking) would be heard, or circulate, long after it arrived.
    Audio thread; in place, no allocation. */
inline void silenceNonFinite(float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite(samples[i]))
            samples[i] = 0.0f;
}

inline void silenceNonFiniteSamples(float* const* channels, int numChannels, int numFrames) noexcept
{
    for (int c = 0; c < numChannels; ++c)
        silenceNonFinite(channels[c], numFrames);
}
