#pragma once

#include <cmath>

/** Replaces every non-finite sample of `samples` by 0: a NaN or an infinity entering a delay line
    or a loop would be heard (or circulate) long after it arrived. Audio thread. */
inline void silenceNonFinite(float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite(samples[i]))
            samples[i] = 0.0f;
}
