/*
 * Runs five feedback combs that share one write index over per-comb, per-channel delay lines whose
 * power-of-two length is chosen from the sample rate. prepare reallocates only on a rate change
 * and always clears the audio state; the setters only store targets and factors, which process
 * then follows frame by frame. process picks a one- or two-channel instance of processFrames. That
 * instance glides the mix and the delays, runs every comb, crossfades dry and wet in place and
 * keeps the block's wet peak.
 */
#include "CombBank.h"

#include <algorithm>
#include <cmath>

namespace
{
// Same as lineLengthForRate gives up to 48 kHz.
constexpr int64_t constructionLineLength = 32768;

/** The smoothing step, in double, stored as float. */
inline float glideToward(float value, float target, double share) noexcept
{
    return (float) ((double) value + ((double) target - (double) value) * share);
}
} // namespace

// Powers of two, so mask = length - 1 wraps indices with a single AND.
int64_t CombBank::lineLengthForRate(double sampleRate) noexcept
{
    if (sampleRate <= 48000.0)
        return 32768;
    if (sampleRate <= 96000.0)
        return 65536;
    return 131072;
}

CombBank::CombBank()
{
    lineLength = constructionLineLength;
    mask = lineLength - 1;
    allocateLines();
}

void CombBank::allocateLines()
{
    for (auto& line : lines)
        line.assign((size_t) lineLength, 0.0f);
}

void CombBank::prepare(double sampleRate)
{
    // rate starts at 0, so the first prepare always reallocates.
    if (sampleRate != rate)
    {
        rate = sampleRate;
        lineLength = lineLengthForRate(sampleRate);
        mask = lineLength - 1;
        allocateLines();
        for (int k = 0; k < numCombs; ++k)
        {
            delayTarget[k] = 0.0f;
            smoothedDelay[k] = 0.0f;
        }
        writeIndex = 0;
    }
    for (auto& line : lines)
        std::fill(line.begin(), line.end(), 0.0f);
    clearLoops();
}

void CombBank::clearLoops() noexcept
{
    for (int k = 0; k < numCombs; ++k)
        for (int c = 0; c < maxChannels; ++c)
        {
            lowPassState[k][c] = 0.0f;
            dcTracker[k][c] = 0.0f;
        }
}

void CombBank::setDelayTarget(int k, float samples) noexcept
{
    const auto longest = (float) lineLength;
    // NaN is caught first, since clamp would pass it through; the +infinity from a zero master
    // frequency clamps to the line length.
    delayTarget[k] = std::isnan(samples) ? longest : std::clamp(samples, 1.0f, longest);
}

void CombBank::process(float* const* channels, int numChannels, int numFrames, bool bypassed) noexcept
{
    if (channels == nullptr || numFrames <= 0 || numChannels < 1)
        return;
    const float mixTarget = bypassed ? 0.0f : mixValue;
    // The previous peak carries on, so peaks accumulate over blocks until takePeak resets it to
    // -1, which any absolute value exceeds.
    const float before = peak.load(std::memory_order_relaxed);
    const float after = numChannels >= 2 ? processFrames<2>(channels, numFrames, mixTarget, before)
                                         : processFrames<1>(channels, numFrames, mixTarget, before);
    // A reader that took the peak meanwhile gets the rest with the next block.
    peak.store(after, std::memory_order_relaxed);
}

template <int NumChannels>
float CombBank::processFrames(float* const* channels, int numFrames, float mixTarget, float peakSoFar) noexcept
{
    float* line[numCombs][NumChannels];
    for (int k = 0; k < numCombs; ++k)
        for (int c = 0; c < NumChannels; ++c)
            line[k][c] = lines[k * maxChannels + c].data();

    float peakLevel = peakSoFar;
    for (int i = 0; i < numFrames; ++i)
    {
        // From 0 toward 1 the mix reaches 0.0005 after one frame and half way after about 1386
        // frames.
        smoothedMix = glideToward(smoothedMix, mixTarget, glide);

        float x[NumChannels];
        float wet[NumChannels];
        for (int c = 0; c < NumChannels; ++c)
        {
            x[c] = channels[c][i];
            wet[c] = 0.0f;
        }

        for (int k = 0; k < numCombs; ++k)
        {
            smoothedDelay[k] = glideToward(smoothedDelay[k], delayTarget[k], glide);
            // The AND wraps negatives: write index 10 with a delay of 1000 reads 31778 in a 32768
            // line.
            const int64_t r = (writeIndex - (int64_t) smoothedDelay[k]) & mask;
            for (int c = 0; c < NumChannels; ++c)
            {
                float* l = line[k][c];
                float& state = lowPassState[k][c];
                float& dc = dcTracker[k][c];
                state = state + lowPass[k] * (feedback[k] * l[r] - state);
                const float y = state + inputGain * x[c] - dc;
                l[writeIndex] = y;
                dc = (float) ((double) dc + dcTracking * (double) y);
                wet[c] += l[r];
            }
        }
        writeIndex = (writeIndex + 1) & mask;

        for (int c = 0; c < NumChannels; ++c)
        {
            channels[c][i] = (1.0f - smoothedMix) * x[c] + smoothedMix * wet[c];
            peakLevel = std::max(peakLevel, std::abs(wet[c]));
        }
    }
    return peakLevel;
}
