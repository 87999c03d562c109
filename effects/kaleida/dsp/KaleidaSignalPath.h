#pragma once

#include "KaleidaFragmentSettings.h"
#include "KaleidaHandover.h"
#include "KaleidaHistories.h"
#include "KaleidaOutputStage.h"
#include "KaleidaRouting.h"
#include "KaleidaVoice.h"

#include <atomic>
#include <cstdint>

class SharedRandom;

/** What the fragment view shows of one output channel (see KaleidaSignalPath::phase). */
struct KaleidaPhase
{
    float start = 0.0f;    ///< how far behind the write head the fragment started, 0..1
    float end = 0.0f;      ///< start + Fragment / 2, at most 1
    float envelope = 0.0f; ///< the Envelope value
    bool mainSource = true;
};

/**
    The Kaleida signal path. The input, plus the fed-back signal, is written into history rings;
    two pairs of voices (A and B for the left side, C and D for the right) replay fragments of
    them, each fragment starting at a random point behind the write head, gliding in pitch and
    fading in while its partner fades out. Up to two outputs, the pairs make the two channels,
    mixed for width (the stereo path); from three outputs on, every fragment is placed over the
    outputs at random within the Stereo width (the multichannel path). The two sides' difference
    goes through the output stage and is fed back.

    Threads: the setters, restartPairs, prepare and process belong to the audio thread (the
    processor hands values over at the top of a block); prepare must not overlap process. phase()
    and storedDistance() may be called from any thread: they read what the last block left.
    process() allocates nothing and takes no lock; the constructor allocates the rings.

    Random draws (fragment starts, pitch deviations, densities, places) come from the generator
    given at construction, and every quantity runs per sample, so a seeded generator gives the
    same output whatever the block lengths.
*/
class KaleidaSignalPath
{
public:
    /** Voice indices: pair 1 is A and B, pair 2 is C and D. */
    enum Voice
    {
        voiceA = 0,
        voiceB,
        voiceC,
        voiceD,
        numVoices
    };

    /** Smoothing of mix, gain and feedback per sample. */
    static constexpr double glide = 0.0005;

    /** Rings of silence, the defaults of factory row 0 at 44100 Hz, two inputs and outputs,
        voices as resetVoices() leaves them. `random` must outlive the path. */
    explicit KaleidaSignalPath(SharedRandom& random);

    /**
        Conversions at the host rate truncated to whole Hz (44100 for rates at or below 22000 Hz
        and unusable ones): the fragment settings are recomputed, so a fragment lasts as many ms
        at any rate. Clears the rings and the DC tracker and draws new places for A and C for the
        layout; voices, write index, limiter and feedback signal go on.
        `inputs` 2 is a two-channel input, anything else one channel.
    */
    void prepare(double hostSampleRate, int inputs, int outputs);

    /** A and C start fading in at the write head with the current settings; B and D fall silent. */
    void resetVoices() noexcept;

    struct Block
    {
        const float* in0 = nullptr;
        /** The second input channel; with a one-channel input (or null) only in0 is read. */
        const float* in1 = nullptr;
        /** The eight output slots; only those of the layout's routing are written, null ones
            skipped. No slot may share memory with an input (pass copies of the inputs). */
        float* const* slots = nullptr;
        int numFrames = 0;
        /** The mix glides to 0 (the dry input) while set; everything else runs on. */
        bool bypassed = false;
    };

    void process(const Block& block) noexcept;

    // Normalised parameter values (0..1; NaN reads as 0, others are clipped).
    void setFragment(float x) noexcept;
    void setEnvelope(float x) noexcept;
    void setDelay(float x) noexcept;
    void setInitialPitch(float x) noexcept;
    void setFinalPitch(float x) noexcept;
    void setRandomPitch(float x) noexcept;
    void setDensity(float x) noexcept;
    void setFeedback(float x) noexcept;
    void setStereo(float x) noexcept;
    void setGain(float x) noexcept;
    void setMix(float x) noexcept;
    /** From 0.5 on, countdowns stop: the sounding fragments read on until it is released. */
    void setPause(float x) noexcept;

    /**
        Restarts the pairs at stored distances (samples behind the write head): pair 1 at
        `first`, then pair 2 at `second`, each at full envelope while the pair's sounding voice
        fades out. `first` below 0: nothing restarts. `second` below 0: pair 2 starts at random.
        Distances beyond the ring are limited to it.
    */
    void restartPairs(int64_t first, int64_t second) noexcept;

    /** The view's read-out for output channel 0 (pair 1) or any other (pair 2), as of the last
        block: the pair's first voice while it sounds with a countdown above 0, else its partner. */
    KaleidaPhase phase(int channel) const noexcept;

    /** Distance of pair 0 or 1's leading voice (as phase() picks it), as of the last block: what
        a saved program stores, so that a restored pair resumes the fragment that goes on rather
        than the one fading out. */
    int64_t storedDistance(int pair) const noexcept;

    // For tests and the processor's bookkeeping (audio thread, between blocks).
    const KaleidaFragmentSettings& settings() const noexcept { return fragment; }
    const KaleidaVoice& voice(int v) const noexcept { return voices[v]; }
    float limiterGain() const noexcept { return stage.limiterGain(); }
    float conversionRate() const noexcept { return context.sampleRate; }
    int64_t writeIndex() const noexcept { return write; }

private:
    void recomputeSettings() noexcept;
    /** Stores one fragment value (clipped) and recomputes the settings: each is a pure function
        of all of them, so no value needs to know which settings it feeds. */
    void setFragmentValue(float KaleidaFragmentValues::*field, float x) noexcept;
    KaleidaStartContext startContext() noexcept;
    /** Glides mix, gain and feedback one sample and writes the histories' next sample. */
    void beginFrame(int n, float dry0, float dry1) noexcept;
    void runStereo(const float* in0, const float* in1, int count) noexcept;
    void runSurround(const float* in0, const float* in1, int count) noexcept;
    /** One sample of `v` for the stereo path, added into `sum`; true when `v` started its partner. */
    bool sound(KaleidaVoice& v, KaleidaVoice& partner, const float* main, const float* second, float& sum) noexcept;
    /** One sample of `v` for the multichannel path, added into the eight sums; true when `v`
        started its partner (and drew its places). */
    bool place(KaleidaVoice& v, KaleidaVoice& partner, float* sums) noexcept;
    void restart(int first, int64_t distance) noexcept;
    void publish() noexcept;

    SharedRandom& random;
    KaleidaHistories histories;
    KaleidaVoice voices[numVoices];
    KaleidaOutputStage stage;
    KaleidaRouting routing;
    KaleidaFragmentValues values;
    KaleidaFragmentSettings fragment;
    KaleidaStartContext starts;
    ValueContext context { 44100.0f, KaleidaHistories::length };

    int inputs = 2;
    int outputs = 2;
    int64_t write = 0;

    float stereo = 1.0f;
    bool paused = false;
    float gainTarget = 1.0f;
    float feedbackTarget = 0.0f;
    float mixValue = 1.0f;
    float mixTarget = 0.0f; ///< the Mix value, or 0 while bypassed
    // Smoothed in double: a float glide stalls some 6e-5 short of 1 (the dry signal would
    // bleed through at full wet at -84 dB).
    double gain = 0.0;
    double feedback = 0.0;
    double mix = 0.0;

    // One chunk of the wet sums and of the mix, per frame, for the routing.
    static constexpr int chunkFrames = 128;
    float wet[8][chunkFrames] {};
    float mixes[chunkFrames] {};

    // What the last block left, for other threads.
    std::atomic<int64_t> shownDistance[2] {};
    std::atomic<bool> shownMain[2] { { true }, { true } };
    std::atomic<float> shownFragment { 0.0f };
    std::atomic<float> shownEnvelope { 0.0f };
};
