/*
 * Picks the kernel's half length from the channel count and quality, then fills one windowed-sinc
 * table sampled 512 times per zero crossing and centred on its middle entry.
 */
#include "SincTable.h"

#include <cmath>

int SincTable::tapsFor(int numChannels, int quality)
{
    int taps = numChannels <= 8 ? 127 : numChannels <= 16 ? 63 : numChannels <= 32 ? 31 : 15;
    // Quality 0 from 3 channels halves the taps: 63 becomes (63 + 1) / 2 - 1 = 31, and 15 becomes
    // 7.
    if (quality == 0 && numChannels >= 3)
        taps = (taps + 1) / 2 - 1;
    return taps;
}

// There are (taps + 1) * 2 * 512 entries, so 127 taps give 128 * 1024 = 131072 entries.
SincTable::SincTable(int t) : taps(t), entries((size_t) (t + 1) * 2 * entriesPerCrossing)
{
    // Single precision throughout, as the table has always been computed.
    const float pi = 3.1415927f;
    const int half = size() / 2;
    for (int i = 0; i < size(); ++i)
    {
        // At the centre sin(a)/a would be 0/0, so its limit, 1, is stored instead.
        if (i == half)
        {
            entries[(size_t) i] = 1.0f;
            continue;
        }
        const float x = (float) (i - half);
        const float window = 0.35875f + 0.48829f * std::cos(pi * x / (float) half)
                             + 0.14128f * std::cos(2.0f * pi * x / (float) half)
                             + 0.01168f * std::cos(3.0f * pi * x / (float) half);
        const float a = (float) (taps + 1) * pi * x / (float) half;
        entries[(size_t) i] = std::sin(a) / a * window;
    }
}
