#pragma once

#include "DeliverableInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>

/** Host blocks reach an effect in slices of at most this many frames. */
constexpr int kMaxSliceFrames = 1024;

/** How one host block is handed to the effect. */
enum class SliceMode
{
    sliced,      ///< setBlockSize(host length), then slices of at most kMaxSliceFrames
    wholeBlock   ///< one call with the whole block and no setBlockSize
};

/** A VST deliverable slices every block, bypassed or not; an Audio Unit deliverable hands a
    bypassed block whole to processBlockBypassed. */
inline SliceMode sliceModeFor(DeliverableInfo::Format format, bool bypassed) noexcept
{
    return (bypassed && format == DeliverableInfo::Format::audioUnit) ? SliceMode::wholeBlock : SliceMode::sliced;
}

/** Calls `processSlice(offset, length)` for consecutive slices covering `numFrames`; always at
    least once, so a 0-frame block gives one 0-frame call. */
template <typename Callback>
void forEachSlice(int numFrames, Callback&& processSlice)
{
    int offset = 0;
    int remaining = std::max(0, numFrames);
    do
    {
        const int length = std::min(remaining, kMaxSliceFrames);
        processSlice(offset, length);
        offset += length;
        remaining -= length;
    } while (remaining > 0);
}

/** The tail a wrapper can report without overflowing its sample count: JUCE's VST3 adapter
    converts seconds to a 32-bit sample count, so longer tails are reported as the longest one
    it can carry. */
inline double tailSecondsForWrapper(double tailSeconds, double sampleRate, bool convertsToInt32Samples) noexcept
{
    if (! convertsToInt32Samples || sampleRate <= 0.0 || ! std::isfinite(tailSeconds))
        return tailSeconds;
    const double longest = std::floor((double) (INT_MAX - 1) / sampleRate);
    return std::min(tailSeconds, longest);
}
