#pragma once

#include "StilmoCapture.h"
#include "StilmoControls.h"
#include "StilmoHold.h"
#include "StilmoSavedSound.h"
#include "StilmoVoices.h"
#include "StilmoWaveform.h"

#include <atomic>
#include <cstdint>

class SharedRandom;

/**
    The Stilmo signal path: the input is recorded without pause into the circular capture; on
    the hold switch the recording fades out, the capture stands still and 2 to 128 loop voices
    fade in over it (StilmoHold); each voice is placed among 1 to 8 outputs, and the voice sum
    (times Gain and the loop-count level) is mixed with the dry input by Mix.

    Threads: process() on the audio thread, allocating nothing and taking no lock; it takes the
    shared values (StilmoControls) at the top of each block. prepare() and restore() run on the
    message thread and must not overlap process() (the processor keeps the audio thread out with
    its busy flag and waits for the block to end). The published values (isHeadingForHold,
    readPhases, the saving getters) and waveform().read() may be called from any thread.

    Random draws come from the instance's generator, always on the audio thread and in sample
    order, so with the same seed, values and input the output does not depend on the host's
    block lengths.
*/
class StilmoSignalPath
{
public:
    static constexpr int numVoices = StilmoVoices::numVoices;
    static constexpr int numSlots = StilmoVoices::numSlots;

    /** One block: the input copies, the output slots and the mix target. */
    struct Block
    {
        const float* left = nullptr;
        /** The right input of a two-channel capture (null: the left input is recorded in both);
            ignored when the capture has one channel. */
        const float* right = nullptr;
        /** The eight output slots (0 front left, 1 front right, 2 centre, 3 and 4 surround, 5 and
            6 the extra pair, 7 LFE); null where the layout has no channel. */
        float* const* slots = nullptr;
        int numFrames = 0;
        int outputs = 2;
        /** 0 while the host bypasses, else the Mix value. */
        float mixTarget = 1.0f;
    };

    /**
        A capture of `numInputs` (1 or 2) channels on the standard base length, or the large one
        when `largeCapture` (the marker file) asks for it; allocated here for 44.1 kHz. A large
        capture that cannot be allocated falls back to the standard length. `allocator` is for
        tests (null: the heap).
    */
    StilmoSignalPath(SharedRandom& random, int numInputs, bool largeCapture,
                     StilmoCapture::SampleAllocator allocator = nullptr) noexcept;

    /**
        The host rate (at or below 22000 Hz, or unusable: 44100). A new rate sets the envelope
        steps to +-1000/rate (they are +-0.002 until the first change) and the capture length to
        base x 1, 2 or 4; a new length replaces the capture with a silent one, the voice loops
        follow at the next block. The same length keeps the captured sound. False when no capture
        could be allocated (process() then outputs silence).
    */
    bool prepare(double rate) noexcept;
    /** Whether prepare(rate) would keep the capture and its sound (the rate's length is the
        capture's). */
    bool keepsCaptureAt(double rate) const noexcept;
    double rate() const noexcept { return storedRate; }
    int64_t captureLength() const noexcept { return capture.length(); }
    int numCaptureChannels() const noexcept { return capture.numChannels(); }
    /** Whether the capture runs on the large base length. */
    bool hasLargeCapture() const noexcept { return base == StilmoCapture::largeBase; }

    /** One block. The input must be finite (the caller silences non-finite samples). */
    void process(const Block& block, StilmoControls& controls) noexcept;

    //==============================================================================================
    // The saved state (message thread).

    /** The capture lengths a restore takes. */
    enum class SavedLength
    {
        /** The capture's own length only. */
        current,
        /** The length of a held sound, when the capture has it at some rate: the capture is
            reallocated to it (before the host has fixed the rate, the saved sound tells). */
        anyRate
    };

    /** Whether `sound` can be restored, without changing anything. */
    StilmoSoundCheck check(const StilmoSavedSound& sound, SavedLength lengths = SavedLength::current) const noexcept;
    /**
        Restores the capture (at the sound's length when `lengths` allows another), the write
        index, the hold state (held at full level, or recording from index 0), the hold switch in
        `controls` and the positions, and rebuilds the waveform; or, when check() refuses the sound
        or a capture of its length cannot be allocated, changes nothing and says why.
    */
    StilmoSoundCheck restore(const StilmoSavedSound& sound, StilmoControls& controls,
                             SavedLength lengths = SavedLength::current) noexcept;

    /** What a state writer saves (as the last block left it): held (and not releasing), and the
        write index. A writer sets keepCaptureHeld in the controls and waits for a block to end
        first: a held capture then stays unwritten until the flag is cleared. */
    bool isHeldForSaving() const noexcept { return heldForSaving.load(std::memory_order_acquire); }
    uint64_t writeIndexForSaving() const noexcept { return savedWriteIndex.load(std::memory_order_acquire); }
    /** The L samples of capture channel c (the first channel for a channel the capture lacks)
        as 32-bit floats into `destination` (no alignment needed), big-endian when asked. Only
        while isHeldForSaving() under keepCaptureHeld (or with the audio thread kept out): while
        recording the audio thread writes them, and a sound saved while recording is not loaded
        anyway (a writer may save zeros). */
    void copySamples(int c, void* destination, bool bigEndian) const noexcept;
    /** The 128 voice positions as the last block left them, within 0 .. L. */
    void copyPositions(double* positions) const noexcept;

    //==============================================================================================
    // The panel (any thread).

    /** Held, or recording with a hold under way. */
    bool isHeadingForHold() const noexcept { return headingForHold.load(std::memory_order_relaxed); }
    /** The current even number of loops. */
    int loopCount() const noexcept { return publishedLoops.load(std::memory_order_relaxed); }
    /** For each voice below the sounding count its position as a fraction of the capture, zeros
        up to 128. */
    void readPhases(float* phases) const noexcept;
    const StilmoWaveform& waveform() const noexcept { return picture; }

    //==============================================================================================
    // Tests: the parts as the audio thread left them.
    const StilmoVoices& voices() const noexcept { return voiceSet; }
    const StilmoHold& hold() const noexcept { return holdMachine; }
    const StilmoCapture& captured() const noexcept { return capture; }

private:
    /** The capture length a restore of `sound` needs under `lengths`. */
    int64_t lengthToRestore(const StilmoSavedSound& sound, SavedLength lengths) const noexcept;
    void allocateCapture(double rate) noexcept;
    void takeControls(const Block& block, StilmoControls& controls) noexcept;
    template <int numSums, bool stereoInput>
    void run(const Block& block, int from, int to) noexcept;
    void publish() noexcept;

    SharedRandom& random;
    StilmoCapture capture;
    StilmoHold holdMachine;
    StilmoVoices voiceSet;
    StilmoWaveform picture;
    /** What the voice tables were last drawn from. */
    StilmoVoices::Draws draws;
    bool drawn = false;

    int64_t base;
    double storedRate = 44100.0;

    float loopLevelTarget = 1.0f;
    float gainTarget = 1.0f;
    /** Smoothed per sample toward their targets. */
    double loopLevel = 1.0;
    double gain = 0.0;
    double mix = 0.0;
    int numSums = 2;
    int gridPhase = 0;
    bool resetRequested = false;
    bool randomRequested = false;

    std::atomic<bool> heldForSaving { false };
    std::atomic<bool> headingForHold { false };
    std::atomic<uint64_t> savedWriteIndex { 0 };
    std::atomic<int> publishedLoops { 0 };
    std::atomic<int> publishedSounding { 0 };
    std::atomic<double> publishedPositions[numVoices];
};
