#pragma once

#include "FeedbackConditioner.h"
#include "ModulationTables.h"
#include "PitchPeriodDetector.h"
#include "RandomModulationSource.h"
#include "SplicingVoice.h"

#include "engine/MyRandom.h"

#include <atomic>
#include <cstdint>
#include <vector>

/**
    The Tolvane feedback loop: two delay lines, each read by a transposing splicing voice; the
    difference of the two voices goes through an AGC and a DC remover and is written back into
    both lines scaled by Feedback, so every pass through the loop transposes again.

    Left output = dry x Direct + voice A + voice B x stereo factor; the right output mirrors it.
    With one input and one output the channel gets the mean of the two.

    Parameters arrive as normalised values 0..1 (NaN reads as 0, others are clipped) from any
    thread; they take effect at the next block. Modulation (table oscillator, random sources and
    the rates) is computed once per block, so its time resolution is the block length; gains,
    feedback and the pitch-period detector run per sample.

    All memory is taken in the constructor and in prepare(); process() allocates nothing and
    takes no lock.
*/
class TolvaneSignalPath
{
public:
    enum Voice
    {
        voiceA = 0,
        voiceB = 1
    };

    /** Lines of the construction length (131072 samples, as at 44100 Hz) and the default parameters. */
    TolvaneSignalPath();

    /**
        Line length for a host rate: 131072 up to 48000 Hz, 262144 up to 96000 Hz, 524288 above.
        Rates at or below 22000 Hz (and invalid ones) count as 44100 Hz.
    */
    static std::int64_t lineLengthForSampleRate(double hostSampleRate) noexcept;

    /**
        The rate the value conversions use (ms of Window and Delay to samples): 44100 for host
        rates at or below 22000 Hz (and invalid ones), otherwise the host rate truncated to whole Hz.
    */
    static float conversionRateForSampleRate(double hostSampleRate) noexcept;

    /**
        Sizes the lines for the host rate (reallocating only when the length changes) and clears
        them, so the loop restarts from silence. Voices, detector and modulation keep their state.
        `maxFrames` is not needed: process() takes blocks of any length.
    */
    void prepare(double hostSampleRate, int maxFrames);

    /** Whole DSP state back to the start: voices, detector, AGC, DC, random sources, phase, lines. */
    void reset() noexcept;

    /**
        Processes one block in place.
        @param channels            max(numInputChannels, numOutputChannels) channel pointers
        @param numInputChannels    1 or 2 (the right input is used only with two outputs)
        @param numOutputChannels   1 or 2
        @param bypassed            the host bypasses the effect: the voices glide to silence and
                                   the dry signal to unity, while the loop keeps running
    */
    void process(float* const* channels, int numInputChannels, int numOutputChannels, int numFrames,
                 bool bypassed) noexcept;

    //==============================================================================================
    // Parameters, normalised 0..1.

    /** Transpose 1 (voice A) or 2 (voice B): -24..+24 semitones, 0 at 0.5. */
    void setTranspose(int voice, float value) noexcept;
    /** Delay 1 or 2: a fraction of the line length. The voice re-splices onto the new window. */
    void setDelay(int voice, float value) noexcept;
    /** Gain 1 or 2: -40..0 dB; at 0 the voice is silent at once. */
    void setGain(int voice, float value) noexcept;
    /** Periodic Frequency: 0..20 Hz. */
    void setPeriodicFrequency(float value) noexcept;
    /** Periodic Amplitude: rate swing up to +-0.6. */
    void setPeriodicAmplitude(float value) noexcept;
    /** Periodic Phase: voice B's table offset, one full cycle over 0..1. */
    void setPeriodicPhase(float value) noexcept;
    /** Random Frequency: 0..20 Hz, at least 0.1 Hz; both sources draw at the next block. */
    void setRandomFrequency(float value) noexcept;
    /** Random Amplitude: rate steps up to +-1. */
    void setRandomAmplitude(float value) noexcept;
    /** Random Smooth: 0 steps, toward 1 ever smoother glides. */
    void setRandomSmooth(float value) noexcept;
    /** Feedback: plain factor of the fed-back signal. */
    void setFeedback(float value) noexcept;
    /** Stereo: 1 keeps each voice on its own side, 0 puts both in both outputs. */
    void setStereo(float value) noexcept;
    /** Direct: dry gain, -40..0 dB. */
    void setDirect(float value) noexcept;
    /** Xfade: crossfade share of the window, 55..100 %. Both voices re-splice. */
    void setXfade(float value) noexcept;
    /** Window: 1..1001 ms. Both voices re-splice. */
    void setWindow(float value) noexcept;
    /** Pitch Detector: splice on the detected period when not 0. */
    void setPitchDetector(float value) noexcept;
    /** Modulation Waveform: sine, square, triangle, rising ramp, falling ramp. */
    void setModulationWaveform(float value) noexcept;

    //==============================================================================================
    std::int64_t getLineLength() const noexcept { return lineLength; }
    float getConversionRate() const noexcept { return conversionRate; }
    double getSampleRate() const noexcept { return hostRate; }

    /** Window length minus half its crossfade share, in samples: the splice period without detection. */
    float getWindowPeriod() const noexcept { return windowPeriod; }

    const tolvane::FeedbackConditioner& getFeedbackConditioner() const noexcept { return conditioner; }

    /** Seeds the random modulation, for reproducible runs. */
    void setRandomSeed(std::uint64_t seed) noexcept { random.setSeed(seed); }

private:
    /** Normalised parameter values, written by any thread. */
    struct Targets
    {
        std::atomic<float> transpose[2];
        std::atomic<float> delay[2];
        std::atomic<float> gain[2];
        std::atomic<float> periodicFrequency, periodicAmplitude, periodicPhase;
        std::atomic<float> randomFrequency, randomAmplitude, randomSmooth;
        std::atomic<float> feedback, stereo, direct, xfade, window, pitchDetector, waveform;
    };

    /** The per-block DSP values derived from the targets. */
    struct Derived
    {
        float baseRate[2] {};
        float delaySamples[2] {};
        float gain[2] {};
        float fmHertz = 0.0f, fmDepth = 0.0f, periodicPhase = 0.0f;
        float randomHertz = 0.1f, randomAmplitude = 0.0f, randomCoefficient = 0.0f;
        float feedbackAmount = 0.0f, stereoAmount = 0.0f, directGain = 0.0f;
        float xfadeFactor = 1.0f, windowPeriod = 0.0f;
        bool detectorOn = false;
        const float* table = nullptr;
    };

    static void store(std::atomic<float>& target, float value) noexcept;
    void requestResplice(int voice) noexcept;
    void allocateLines(std::int64_t length);
    void clearLines() noexcept;
    Derived deriveBlockValues() const noexcept;
    void updateModulation(const Derived& d, int numFrames) noexcept;

    Targets targets;
    std::atomic<bool> pendingResplice[2];
    std::atomic<bool> pendingRandomRestart { false };

    /** Set while the lines are being replaced: process() outputs silence. */
    std::atomic<bool> buffersBusy { false };

    std::vector<float> lineA, lineB;
    std::vector<std::int32_t> periodLine; // wider than 16 bits: long windows at high rates exceed 32767
    std::int64_t lineLength = 0;
    std::int64_t lineMask = 0;
    std::int64_t writeIndex = 0;

    double hostRate = 44100.0;
    float conversionRate = 44100.0f;
    float minimumStep = 4.0f / 44100.0f; // smallest crossfade weight change per sample

    tolvane::ModulationTables tables;
    tolvane::SplicingVoice voices[2];
    tolvane::PitchPeriodDetector detector;
    tolvane::FeedbackConditioner conditioner;
    tolvane::RandomModulationSource randomSources[2];
    MyRandom random;

    float lfoPhase = 0.0f; // 0 up to, not including, the table size
    float smoothedDirect = 0.0f;
    float smoothedStereo = 0.0f;
    float voiceOutput[2] {};
    float windowPeriod = 0.0f;
};
