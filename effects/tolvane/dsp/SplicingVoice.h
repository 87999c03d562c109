#pragma once

#include <cstdint>

namespace tolvane
{
/** Read-only view of a voice's delay line and of the splice periods written with it. */
struct SpliceLine
{
    const float* samples = nullptr;
    const std::int32_t* periods = nullptr; ///< splice period in samples for every written sample
    std::int64_t mask = 0;                 ///< length - 1; the length is a power of two
    float length = 0.0f;
    /** Splice period used where none is recorded yet (the line was cleared): the window period. */
    float fallbackPeriod = 0.0f;
};

/**
    One transposing voice: a read head whose distance behind the write index changes by `rate`
    samples per sample (a rate of 1 - 2^(s/12) transposes by s semitones). When the distance
    leaves the window the voice splices: the head jumps by one splice period and a second head
    carries on from the old position, the two crossfading linearly.
*/
class SplicingVoice
{
public:
    /**
        Back to the start state: distance 1 % of the line, rate 0, no crossfade, silent.
        @param lineLength    samples in the line
        @param minimumStep   smallest crossfade weight change per sample (4 / sample rate)
        @param resplice      whether the voice splices on its first sample
    */
    void reset(float lineLength, float minimumStep, bool resplice) noexcept;

    /** Splice at the next sample in which the voice is not crossfading (Delay, Window or Xfade changed). */
    void requestResplice() noexcept { respliceRequested = true; }

    /**
        Sets this block's rate (samples of distance change per sample). On a change the crossfade
        speed follows it, and a sign change during a crossfade exchanges the two heads' roles so
        that neither jumps.
    */
    void beginBlock(float newRate, float minimumStep) noexcept;

    /**
        One output sample. The voice only runs while its gain is above 0.01; below that it is
        silent and its distance stands still.
        @param line          the voice's line, already holding the sample at `writeIndex`
        @param writeIndex    index of the sample written last
        @param delaySamples  the Delay parameter in samples: the near edge of the window
        @param xfadeFactor   0.55..1: share of the window that is crossfade
        @param gain          linear gain 0.01..1
        @param bypassed      glide the gain to 0 instead of to `gain`
        @param minimumStep   smallest crossfade weight change per sample
    */
    float process(const SpliceLine& line, std::int64_t writeIndex, float delaySamples, float xfadeFactor,
                  float gain, bool bypassed, float minimumStep) noexcept;

private:
    void spliceForward(const SpliceLine& line, std::int64_t writeIndex, float delaySamples, float xfadeFactor,
                       float minimumStep) noexcept;
    void spliceBackward(const SpliceLine& line, std::int64_t writeIndex, float delaySamples, float xfadeFactor,
                        float minimumStep) noexcept;
    /** Starts a crossfade over `length` samples of distance travel: the main head becomes the old one. */
    void startCrossfade(float length, float minimumStep) noexcept;

    float readDistance = 0.0f;    ///< samples behind the write index of the main head
    float rate = 0.0f;            ///< this block's distance change per sample
    float previousRate = 0.0f;
    float smoothedGain = 0.0f;
    bool crossfading = false;     ///< the old head still sounds
    bool respliceRequested = false;
    float mainWeight = 1.0f;
    float oldWeight = 0.0f;
    float windowEnd = 0.0f;       ///< largest distance before a forward splice
    float windowStart = 0.0f;     ///< smallest distance before a backward splice
    float crossfadeLength = 0.0f; ///< distance travel of the current crossfade
    float oldHeadOffset = 0.0f;   ///< distance between the old head and the main head
    float crossfadeStep = 0.0f;   ///< weight change per sample
};
} // namespace tolvane
