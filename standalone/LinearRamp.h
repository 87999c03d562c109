#pragma once

/** Multiplies n frames of each non-null channel by k / n (rising) or 1 - k / n (falling). */
inline void applyRamp(float* const* channels, int numChannels, int n, bool rising) noexcept
{
    if (n <= 0)
        return;
    const float step = 1.0f / (float) n;
    for (int c = 0; c < numChannels; ++c)
        if (channels[c] != nullptr)
            for (int k = 0; k < n; ++k)
                channels[c][k] *= rising ? (float) k * step : 1.0f - (float) k * step;
}
