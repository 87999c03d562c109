#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

/**
    Five parallel feedback comb filters over one or two channels. Each comb is a delay line whose
    delayed output is scaled by a feedback factor, smoothed by a one-pole low-pass, added to the
    input (times the input gain), cleared of its slow DC offset and written back. The sum of the
    five comb outputs is the wet signal, mixed with the dry input by the smoothed mix.

    Per frame the mix and then each comb's delay glide by 0.0005 of the remaining distance (in
    double, stored as float). The read position is the write index minus the smoothed delay cut
    toward zero, so a delay gliding up toward a whole number reads one sample short for good; the
    comb output is read after the write, so a delay equal to the line length (or 0) reads the
    value just written.

    Threads: everything is called from the audio thread, except prepare, which reallocates and
    must not run during process (the processor holds its callback lock). Plain numbers only: no
    JUCE, no allocation outside prepare.
*/
class CombBank
{
public:
    static constexpr int numCombs = 5;
    static constexpr int maxChannels = 2;
    /** Glide per frame of the delays and the mix. */
    static constexpr double glide = 0.0005;
    /** Share of each written value the DC tracker moves by. */
    static constexpr double dcTracking = 0.000001;

    /** 32768 samples up to 48 kHz, 65536 up to 96 kHz, 131072 above. */
    static int64_t lineLengthForRate(double sampleRate) noexcept;

    /** Builds the lines for the construction rate (32768 samples), smoothed values at 0. */
    CombBank();

    /** Lines for `sampleRate`: at a new rate they are reallocated and the delays (targets and
        smoothed), write index and low-pass states start from 0; at the same rate nothing is
        reallocated. In both cases the lines, low-pass states and DC trackers are cleared. The
        feedback factors, coefficients, gain and smoothed mix are kept. */
    void prepare(double sampleRate);
    int64_t getLineLength() const noexcept { return lineLength; }

    /** Delay target of comb k (0..4) in samples, limited to 1..line length (a NaN to the line
        length, as an infinite delay is). */
    void setDelayTarget(int k, float samples) noexcept;
    void setFeedback(int k, float factor) noexcept { feedback[k] = factor; }
    void setLowPass(int k, float coefficient) noexcept { lowPass[k] = coefficient; }
    void setInputGain(float gain) noexcept { inputGain = gain; }
    /** The Mix value (FloatToLinear already applied); the smoothed mix jumps to it at once. */
    void setMix(float mix) noexcept
    {
        mixValue = mix;
        smoothedMix = mix;
    }
    /** Starts the mix at `value` (0 at construction: the wet signal fades in). */
    void setSmoothedMix(float value) noexcept { smoothedMix = value; }

    /** Processes channel 0 (and 1 when numChannels is 2) in place. While `bypassed` the mix glides
        to 0 and the combs keep running. */
    void process(float* const* channels, int numChannels, int numFrames, bool bypassed) noexcept;

    /** Largest absolute wet sum since the last call, or -1 when nothing ran since then. Any
        thread (the panel's meter reads it on the message thread). */
    float takePeak() noexcept { return peak.exchange(-1.0f, std::memory_order_relaxed); }

    float getDelayTarget(int k) const noexcept { return delayTarget[k]; }
    float getSmoothedDelay(int k) const noexcept { return smoothedDelay[k]; }
    float getSmoothedMix() const noexcept { return smoothedMix; }
    float getFeedback(int k) const noexcept { return feedback[k]; }
    float getLowPass(int k) const noexcept { return lowPass[k]; }
    float getInputGain() const noexcept { return inputGain; }

private:
    void allocateLines();
    void clearLoops() noexcept;
    template <int NumChannels>
    float processFrames(float* const* channels, int numFrames, float mixTarget, float peakSoFar) noexcept;

    double rate = 0.0;
    int64_t lineLength = 32768;
    int64_t mask = 32767;
    /** Line of comb k and channel c at lines[k * maxChannels + c]. */
    std::vector<float> lines[numCombs * maxChannels];

    float delayTarget[numCombs] {};
    float smoothedDelay[numCombs] {};
    int64_t writeIndex = 0; // shared by the five combs: they all advance once a frame
    float feedback[numCombs] {};
    float lowPass[numCombs] {};
    float lowPassState[numCombs][maxChannels] {};
    float dcTracker[numCombs][maxChannels] {};
    float inputGain = 1.0f;
    float mixValue = 1.0f;
    float smoothedMix = 0.0f;
    std::atomic<float> peak { -1.0f };
};
