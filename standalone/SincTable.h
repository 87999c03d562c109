#pragma once

#include <cstddef>
#include <vector>

/** The windowed-sinc kernel of the sound-file resampler: `taps` + 1 zero crossings on each side,
    512 table entries between two crossings, a 4-term Blackman-Harris window. */
class SincTable
{
public:
    static constexpr int entriesPerCrossing = 512;

    /** Half length in zero crossings by the file's channel count (at least 2): fewer taps for
        more channels keep the cost per frame bounded; quality 0 halves them from 3 channels. */
    static int tapsFor(int numChannels, int quality);

    explicit SincTable(int taps);

    int getTaps() const noexcept { return taps; }
    int size() const noexcept { return (int) entries.size(); }
    int centre() const noexcept { return size() / 2; }
    float entry(int i) const noexcept { return entries[(std::size_t) i]; }

    /** Linear interpolation between the two entries around x; 0 outside the table. */
    float at(double x) const noexcept
    {
        if (x < 0.0 || x >= (double) (size() - 1))
            return 0.0f;
        const int i = (int) x;
        const float f = (float) (x - i);
        return entries[(std::size_t) i] + f * (entries[(std::size_t) i + 1] - entries[(std::size_t) i]);
    }

private:
    int taps;
    std::vector<float> entries;
};
