#pragma once

#include "KaleidaDisplayFeed.h"
#include "KaleidaParameters.h"
#include "KaleidaRecords.h"
#include "dsp/KaleidaSignalPath.h"

#include "engine/ProcessorFrame.h"

#include <atomic>
#include <cstdint>

/**
    The Kaleida processor: fragments of the input history replayed by two alternating voices per
    output channel, each from a random point behind the write head with its own pitch glide, fed
    back through a slow limiter. A thin MyEffect subclass: it declares the buses, keeps the 36
    normalised parameter values, the five programs of 16 presets and the preset interpolation,
    and hands each block to its KaleidaSignalPath.

    Two deliverables build it: "Zarq Kaleida" (one input channel) and "Zarq Kaleida Stereo" (two);
    they differ in their layouts and in the code their state chunks carry.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. Values the signal path uses go through the engine's DSP slots, and a program's stored
    distances through an atomic request, which processBlock hands to the signal path at the top
    of each block. processBlock allocates nothing and takes no lock; the signal path's random
    draws come from the engine's per-instance generator (getAudioRandom).
*/
class Kaleida : public ProcessorFrame<KaleidaProgram, KaleidaPreset, 5>,
                public KaleidaDisplayFeed
{
public:
    static constexpr int kNumParameters = KaleidaParam::count; // 36

    explicit Kaleida(const DeliverableInfo& info);
    ~Kaleida() override;

    //==============================================================================================
    // juce::AudioProcessor
    juce::AudioProcessorEditor* createEditor() override;
    /** Zarq Kaleida takes a mono input and gives a mono or stereo output; Zarq Kaleida Stereo
        takes and gives stereo. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Indexed parameters: the engine reads KaleidaParameters' table; these are the special cases.
    /** The Agitation switch has no text of a value: a blank. */
    juce::String getIndexedParameterTextFromValue(int index, float value, int maxLength) override;
    float convertKeyBoardValue(int index, int data, int reference) override;

    //==============================================================================================
    // Programs, presets and the state chunk are the engine's, from kaleidaRecords().
    /** The engine's program change, then both voice pairs restart where the program's stored
        distances say (none when pair 1 has none). */
    void setCurrentProgram(int index) override;
    /** Both first store where the voice pairs read into the current program. */
    void getStateInformation(juce::MemoryBlock& dest) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& dest) override;

    //==============================================================================================
    /** For the fragment view of output channel `channel` (0: pair 1, else pair 2), any thread:
        start and end of the fragment as parts of the history, and the Envelope value; true while
        the voice on show reads the main input. */
    bool getPhaseParam(int channel, float* start, float* end, float* envelope) const override;

    KaleidaSignalPath& getSignalPath() noexcept { return signalPath; }

protected:
    /** Fragment lengths, fades, glides and the minimum distance at the new rate, so a fragment
        lasts as many ms at any rate; the histories are cleared. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    /** A restart the message thread asked for. */
    void takeBlockRequests() noexcept override;
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;

    /** The engine's restore, which selects the restored program; then its pairs restart as a
        selected program's do. */
    void applyState(const ParsedState& parsed, StateScope scope) override;
    /** Asks the next block to restart both pairs at the current program's stored distances (none
        when pair 1 has none). */
    void requestRestart();
    /** The distance pair `pair` would store now: a requested restart's, else the voices' once
        they have played, else none (-1). */
    float distanceToStore(int pair) const noexcept;

    KaleidaSignalPath signalPath;

    // A restart the message thread asks for, taken by the next block.
    std::atomic<int64_t> restartDistance[2] { { -1 }, { -1 } };
    std::atomic<bool> restartRequested { false };
    /** Whether a block has run since prepareToPlay: before, the voices read nothing a restored
        program could resume, and a saved program stores no distances. */
    std::atomic<bool> playedSincePrepare { false };
};
