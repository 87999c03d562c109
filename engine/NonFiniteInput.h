#pragma once

#include <cmath>

/** A non-finite input sample would circulate in a feedback loop (and its DC tracking) for good:
    it enters as silence. Audio thread; in place, no allocation. */
inline void silenceNonFiniteSamples(float* const* channels, int numChannels, int numFrames) noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        float* samples = channels[c];
        for (int i = 0; i < numFrames; ++i)
            if (! std::isfinite(samples[i]))
                samples[i] = 0.0f;
    }
}
