#pragma once

#include "StilmoDisplayFeed.h"
#include "StilmoParameters.h"
#include "StilmoRecords.h"
#include "dsp/StilmoSignalPath.h"

#include "engine/BlockGate.h"
#include "engine/ProcessorFrame.h"

#include <atomic>
#include <cstdint>

/**
    The Stilmo processor: the input is recorded without pause into a long circular capture; on
    the hold switch the capture stands still and 2 to 128 looping voices play it, each with its
    own transposition, loop points and place in the output field. A thin MyEffect subclass: it
    declares the buses, keeps the 40 normalised parameter values, the five programs of 16 presets
    and the preset interpolation, hands each block to its StilmoSignalPath, and saves and restores
    the captured sound with the state.

    Two deliverables build it: "Zarq Stilmo" (one input channel) and "Zarq Stilmo Stereo" (two);
    they differ in their layouts, their capture's channels and the code their chunks carry.

    Threads: parameter values are written by the message thread, the agitator thread
    (interpolation, agitation), the host's threads and, when the host renders offline, the audio
    thread. The signal path takes them from the engine's DSP slots and its StilmoControls at the
    top of each block, so no setter waits for the audio thread. processBlock allocates nothing and
    takes no lock; its random draws come from the engine's per-instance generator
    (getAudioRandom). prepareToPlay and the state loaders close the block gate and wait for the
    block in progress before they replace the capture.

    The rate fixes the capture length, and a host may restore a state before it prepares (VST3
    allows setState before activation): until prepareToPlay has fixed the rate, a held sound a
    state brings keeps its own length, and prepareToPlay then keeps it at a rate of that length.
    A held sound that cannot be kept is reported to the host as a change of the state.
*/
class Stilmo : public ProcessorFrame<StilmoProgram, StilmoPreset, 5>,
               public StilmoDisplayFeed
{
public:
    static constexpr int kNumParameters = StilmoParam::count; // 40
    static constexpr int kNumVoices = StilmoSignalPath::numVoices;
    static constexpr int kNumWavePoints = StilmoWaveform::numPoints;
    /** How long prepareToPlay, a loader or a state writer waits for the block in progress. */
    static constexpr int kBlockWaitMs = 100;

    explicit Stilmo(const DeliverableInfo& info);
    ~Stilmo() override;

    //==============================================================================================
    // juce::AudioProcessor
    /** The frame's prepare, then, outside the callback lock, what the host must be told of a held
        sound the new rate could not keep. */
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    /** The host may restore a state before it prepares again, at whatever rate. */
    void releaseResources() override;
    juce::AudioProcessorEditor* createEditor() override;
    /** Zarq Stilmo takes a mono input and gives a mono or stereo output; Zarq Stilmo Stereo takes
        and gives stereo. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    //==============================================================================================
    // Indexed parameters: the engine reads StilmoParameters' table; these are the special cases.
    /** Reset phases and Random phases read 1 while their request waits for the next block, 0
        once a block has taken it. */
    float getIndexedParameter(int index) override;
    /** The times' defaults are factory row 0 read for this instance's capture length and rate. */
    float getIndexedDefaultValue(int index) override;
    float convertKeyBoardValue(int index, int data, int reference) override;

    //==============================================================================================
    // Programs and the state chunk are the engine's, from stilmoRecords(); the captured sound and
    // the voice positions follow the bindings.
    void setStateInformation(const void* data, int size) override;
    void setCurrentProgramStateInformation(const void* data, int size) override;
    int getProgramSize() override;

    //==============================================================================================
    // The panel's queries (message thread unless said otherwise).

    /** The 1024 points of the capture's picture, oldest first, into `points` (kNumWavePoints
        floats); zeros while a load replaces the capture. Any thread. */
    void getWave(float* points) const noexcept override;
    /** For each voice below the sounding count its position as a fraction of the capture, zeros
        up to 128 (kNumVoices floats). Any thread. */
    void getPhases(float* phases) const noexcept;
    /** The same into an array the processor keeps; message thread. */
    const float* getPhases() noexcept override;
    /** The current even number of loops. Any thread. */
    int getNumLoop() const noexcept override;
    /** Held, or about to be held (a hold requested and not released). Any thread. */
    bool getStilmoState() const noexcept;
    /** The capture length L in samples. */
    int64_t getBufferSize() const noexcept;
    /** Asks every voice to restart at its loop's beginning / at a random place in its loop, with a
        one-block fade (as setting Reset phases / Random phases on does). Any thread. */
    void ResetPhase() noexcept;
    void RandomPhase() noexcept;

    StilmoSignalPath& getSignalPath() noexcept { return signalPath; }
    const StilmoSignalPath& getSignalPath() const noexcept { return signalPath; }

protected:
    /** A new rate may replace the capture: the block gate is closed meanwhile. */
    void prepareEffect(double hostRate, int maximumBlockSize) override;
    /** The signal path over the engine's input copies, unless a loader is replacing the capture
        (the block is then cleared); then the phase requests a block took are reported. */
    void processAudio(juce::AudioBuffer<float>& buffer, bool twoInputs) noexcept override;
    /** Reset phases and Random phases also ask the next block (on) or withdraw the request (off). */
    void setTableParameter(int index, float value) override;
    /** New programs read factory row 0 for the standard capture; the large one shows its times
        over a longer capture. */
    void beforeStartProgram() override;

    /** Has the engine timer tell the host that Reset phases / Random phases read off again once
        a block has taken their request. Audio thread; lock-free. */
    void reportTakenPhaseRequests() noexcept;
    /** The instance's conversion context: its capture length and rate. */
    ValueContext instanceContext() const noexcept;
    void initPresetRecord(void* preset, int row) override;
    void appendEffectStateBlocks(myMemoryBlock& writer, StateScope scope) override;
    /** The size of a chunk's records alone when the chunk holds `numRecords` records of the
        previous generation and their sound, else `size`. */
    int withoutOldGenerationSound(int size, int numRecords) const noexcept;
    void applyState(const ParsedState& parsed, StateScope scope) override;
    /** Tells the host that the sound its saved state holds is not the one the effect has (a
        chunk's sound refused or left out, a held sound a new rate emptied): hosts then mark
        their session changed. */
    void reportSoundNotKept();

    StilmoSignalPath signalPath;
    StilmoControls controls;
    BlockGate gate;
    /** Held by prepareToPlay, the loaders and the writer while they replace or read the capture,
        which they do on the message thread or the host's preparing thread; never the audio
        thread's. Taken after the callback lock. */
    juce::CriticalSection captureLock;
    /** A prepareToPlay has fixed the rate since construction or the last releaseResources. */
    std::atomic<bool> rateFixed { false };
    /** The capture holds a held sound a state brought before the rate was fixed. */
    std::atomic<bool> soundAwaitsRate { false };
    float phaseArray[kNumVoices] {};
    /** What the last prepareEffect did to a held sound, for prepareToPlay to report; written and
        read under the callback lock. */
    bool preparedLosingHeldSound = false;
    bool preparedRefusingRestoredSound = false;
};
