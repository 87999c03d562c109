#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "CodecOSCReceiver.h"
#include "DeliverableInfo.h"
#include "MidiBinding.h"
#include "MidiEventFifo.h"
#include "MyRandom.h"
#include "ParameterTable.h"
#include "ProgramValues.h"
#include "StateHeader.h"
#include "StateReader.h"
#include "SyncControl.h"

class MyEditor;
class MyEffect;
class PluginManager;

/** Runs the effect's interpolation and agitation step every 30 ms. */
class MyThreadAgitator : public juce::Thread
{
public:
    MyThreadAgitator();
    void run() override;

    std::atomic<MyEffect*> owner { nullptr };
};

/** Base class of every effect processor: the indexed-parameter interface behind the host's
    parameter objects, undo and redo, presets and the super slider, agitation, tempo sync, MIDI
    learn, the state chunk, OSC remote control, host identification and channel layouts.

    Parameter values are shared between the message, agitator, host and audio threads; the values
    the DSP uses reach it through per-parameter slots it reads at the top of each block. The audio
    thread takes no lock and allocates nothing in the processing frame. */
class MyEffect : public juce::AudioProcessor,
                 public juce::ChangeBroadcaster,
                 public juce::ChangeListener,
                 public juce::Timer,
                 public CodecOSCReceiver
{
public:
    /** One undo history entry: a parameter value before (begin) or after (end) a gesture. */
    struct UndoRecord
    {
        int32_t index;
        float value;
        bool isBegin;
    };

    /** One agitated parameter of an agitation group. */
    struct agitationStruct
    {
        int32_t paramIndex;
        float selector;
        float start;
        float target;
        float base;
        float progress;
    };

    /** Last control message received, or the binding of the parameter last touched. */
    struct ControlMessage
    {
        int32_t type = 0;
        int32_t channel = 0;
        int32_t controller = 0;
        int32_t extra[2] = { 0, 0 };
    };

    MyEffect(const juce::AudioProcessor::BusesProperties& buses, const DeliverableInfo& deliverable);
    ~MyEffect() override;

    const DeliverableInfo& getDeliverable() const noexcept { return deliverable; }

    //==============================================================================================
    // juce::AudioProcessor
    const juce::String getName() const override;
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed(juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    void updateTrackProperties(const juce::AudioProcessor::TrackProperties&) override;

    /** True while the host renders offline, and always in hosts that are known to render
        offline without saying so. */
    bool isNonRealtime() const noexcept;

    //==============================================================================================
    // Indexed parameters (MyEffectParameters.cpp). An effect that installs its parameter table
    // gets every operation from its rows and overrides only its special cases; texts and typed
    // entries use this instance's ValueContext.
    const ParameterTable* getParameterTable() const noexcept { return parameterTable; }
    /** Rate and line length this instance's texts use; any thread. */
    ValueContext getValueContext() const noexcept
    {
        return { contextRate.load(std::memory_order_relaxed), contextLineLength.load(std::memory_order_relaxed) };
    }
    virtual bool getIndexedParameterDiscrete(int index);
    virtual int getIndexedParameterNumSteps(int index);
    /** The row family's text of `value`; the super slider's preset number. */
    virtual juce::String getIndexedParameterTextFromValue(int index, float value, int maxLength);
    /** The row family's value of `text`; a text the family cannot read gives the current value. */
    virtual float getIndexedParameterValueFromText(int index, juce::String text);
    /** Text of the current value; the note value while the parameter follows the tempo. */
    virtual juce::String getIndexedParameterText(int index);
    /** Stores the value where its row says (engine field, program record via storeProgramValue,
        DSP slot), snapping it to the tempo first when it follows the tempo. */
    virtual void setIndexedParameter(int index, float value);
    virtual float getIndexedParameter(int index);
    virtual juce::String getIndexedParameterName(int index);
    bool getIndexedParameterStat(int index);
    virtual float getIndexedDefaultValue(int index);
    virtual bool isMetaIndexedParameter(int index) const;
    bool isIndexedParameterAutomatable(int) const { return false; }
    virtual void beginParameterChangeGesture(int index);
    virtual void endParameterChangeGesture(int index);
    int getMyNumParameters();
    /** Stores the value of a parameter kept in the program record into the current program, at
        the place the effect's ProgramValues give; nothing for any other parameter. */
    virtual void storeProgramValue(int index, float value);
    /** The slider value whose super-slider text is nearest the typed preset number (ties: the
        one nearest `current`); none for a text without a number or when every cell is empty. */
    std::optional<float> superSliderValueFromText(const char* text, float current);

protected:
    /** Installs the table (which must outlive the effect): every value takes its default and
        every DSP slot is marked changed. The derived constructor calls it first. */
    void useParameterTable(const ParameterTable& table);
    /** Rate and line length for the texts of this instance; prepareToPlay sets them. */
    void setValueContext(const ValueContext& context) noexcept
    {
        contextRate.store(context.sampleRate, std::memory_order_relaxed);
        contextLineLength.store(context.lineLength, std::memory_order_relaxed);
    }
    /** Stores `value` as parameter `index`'s current value and into its DSP slot, if it has one. */
    void storeParameterValue(int index, float value) noexcept;
    /** Applies a write of `value` to a coupled parameter: the coupling's rule gives every member
        its value; the moved members are kept through a running recall, stored in the program
        (views excepted), restart their agitation ramps and are reported to the host. */
    void writeCoupled(const Coupling& coupling, int index, float value);
    /** Audio thread, at the top of a block: calls apply(slot, value) for every DSP slot written
        since the last call. Lock-free; a value written meanwhile waits for the next block. */
    template <typename Apply>
    void applyChangedDspSlots(Apply&& apply) noexcept
    {
        // Most blocks find nothing written: a plain load spares them the read-modify-write.
        if (dspSlotsChanged.load(std::memory_order_relaxed) == 0)
            return;
        uint64_t changed = dspSlotsChanged.exchange(0, std::memory_order_acquire);
        while (changed != 0)
        {
            const int slot = __builtin_ctzll(changed);
            changed &= changed - 1;
            apply(slot, dspSlots[(size_t) slot].load(std::memory_order_relaxed));
        }
    }

    /** Current value of every row; the agitation amplitudes, speeds and switch are also kept
        in the engine's own fields below. Relaxed: read and written by any thread. */
    std::unique_ptr<std::atomic<float>[]> parameterValues;

public:
    //==============================================================================================
    // Presets and super slider

    /** Where each record-kept value lives in the program and preset records, and the value list;
        null for an effect without program records. */
    virtual const ProgramValues* getProgramValues() { return nullptr; }
    virtual void getPresetStates(int* states) = 0;
    virtual void initPreset() = 0;
    /** Slot `preset` with `mode`: 0 recall (interpolated), 3 recall continuing random, 1 store
        the current values, 2 back to the factory values, 5 stored after a paste. */
    virtual void SetPreset(long preset, long mode);
    bool getUpdatePresetStatus() { return updatePresetStatus; }
    virtual bool isPreset(int) { return false; }
    virtual void* getPresetPointer(int preset) = 0;
    virtual void* getPresetPointerAP(int preset) = 0;
    virtual int getPresetSize() { return 0; }

    /** The effect's word that opens its preset text ("Tolvane"); empty: no preset text. */
    virtual juce::String getPresetTag() { return {}; }
    /** Repairs a preset record that arrived from the clipboard before it is recalled. */
    virtual void repairPresetRecord(void* preset) {}

    /** The program's preset `n`, inside its program record; null without one. */
    void* getProgramPreset(int program, int n);
    /** The two ends of a preset interpolation (preset records); null without presets. */
    virtual void* getInterpolationStart() { return nullptr; }
    virtual void* getInterpolationTarget() { return nullptr; }
    /** Fills a preset record with the factory values of slot `slot`. */
    virtual void initPresetRecord(void*, int) {}
    /** Fills the interpolation target of a random slot: the last slot draws afresh, the first
        random slot varies the start; nothing for other slots. */
    void RandomizePreset(int slot);

    /** Selects program `index` (selectProgram) and reports every value it moved to the host,
        as the side effects of a host write are (notifyHostOfParameterChange). */
    void setCurrentProgram(int index) override;
    /** Selects program `index`: its presets become the working presets, its slots, tempo
        settings and values are applied, with the interpolation and agitation steps held off.
        Tells the host nothing: a restore reports every value itself. */
    void selectProgram(int index);
    /** Applies a value list (ProgramValues order) without leaving a running interpolation. */
    void setAllParameter(const float* values);
    /** The current values of the value list. */
    void readValueList(float* values);
    /** The current values (as a recall's start) into a preset record, with its tempo settings. */
    void storeCurrentValues(void* preset);
    /** Morphs the values between the presets of the super-slider slots around its value. */
    void MakeSuperSlider();
    /** Sets one of the parameters the program logic itself moves (ProgramValues): the Preset
        selector recalls its slot, the super slider morphs while armed and arms itself, LoadSpeed
        switches on from 0.5. False, with nothing done, for any other index. `value` is 0..1. */
    bool setProgramControl(int index, float value);
    /** One interpolation step; paced by TickCount, at most one step per 3 ticks (50 ms). */
    void DoInterpolation();
    /** Whether a recall leaves `parameter` as it is: it was set during the interpolation, by hand
        or moved by a coupled parameter set by hand. */
    bool keptDuringInterpolation(int parameter);

    /** Preset text for the clipboard: "<tag> <n + 1> <hex bytes of preset n>". */
    juce::String getPresetString(int n);
    bool isPresetStringValid(const juce::String& text);
    juce::String getPresetStringTitle(const juce::String& text);
    /** Stores the preset of a valid text into working preset n and preset n of the current
        program, then recalls it; false, with nothing changed, for any other text. */
    bool setPresetString(int n, const juce::String& text);

    //==============================================================================================
    // Background activity
    void timerCallback() override;
    virtual void threadCallback();
    void updateEditor() { editorNeedsUpdate = true; }
    /** The last step of every effect constructor. Until it has run, the engine timer leaves the
        effect alone: under hosts whose plug-in adapter runs a message thread of its own, the
        timer can fire while the derived constructor is still building the effect. */
    void startProcess() { constructionDone = true; }
    bool isLatencyChanged() { return false; }

    //==============================================================================================
    // State
    void saveSelf(juce::FileOutputStream* stream);
    void loadSelf(juce::FileInputStream* stream);
    virtual int getProgramSize() = 0;
    virtual int getProgramID() = 0;
    int getNumChunk() { return 1; }
    virtual bool areMonoAndStereoChunkDifferents() { return false; }
    bool isChunkTypeValid(unsigned int, unsigned int) { return true; }
    virtual bool compareStateInformation(void*, int) { return true; }

    /** The effect's state chunk as data (records, codes, upgrade steps, previous generation);
        null for an effect whose chunk the engine does not read. */
    virtual const StateFormat* getStateFormat() { return nullptr; }
    /** The first of the effect's program records (host order), the others following it. */
    virtual void* getProgramRecords() { return nullptr; }
    /** Program record `n` (0..numPrograms - 1), null without one. */
    void* getProgramRecord(int n);

    /** The chunk of the current program or of the whole state, from the effect's records: the
        engine's super-slider cells and the editor size are stored into the current program
        first. */
    void writeStateRecords(juce::MemoryBlock& dest, StateScope scope);
    /** Reads a chunk: only one that passes every check replaces the programs, and then what it
        holds is what plays (applyState). A refused chunk changes nothing; false then. */
    bool readStateRecords(const void* data, int size, StateScope scope);
    /** True when a current-program chunk holds the current program's compared values. */
    bool compareStateRecords(const void* data, int size);

    /** Byte order of the state chunk: plain reversal of 32-bit words. The ToBig forms reverse
        always; the ToHost forms of the header, super-slider cells and sync tables reverse only
        when the content shows the other byte order. Records should prefer the in-place forms:
        floats swapped in memory keep every bit pattern. */
    static uint32_t SwapLongToHost(uint32_t v) noexcept;
    static uint32_t SwapLongToBig(uint32_t v) noexcept;
    static float SwapFloatToHost(float v) noexcept;
    static float SwapFloatToBig(float v) noexcept;
    static void SwapWords(void* words, int count) noexcept;
    static void SwapHeaderToBig(stateHeader* header) noexcept;
    static void SwapHeaderToHost(stateHeader* header) noexcept;
    static void SwapSuperConfigToBig(int32_t* cells) noexcept;
    static void SwapSuperConfigToHost(int32_t* cells) noexcept;
    static void SwapSyncControlToBig(SyncControl* table, int n) noexcept;
    static void SwapSyncControlToHost(SyncControl* table, int n) noexcept;

    /** True when |a - b| < tolerance. */
    static bool compareValue(float a, float b, float tolerance) noexcept;

    //==============================================================================================
    // Undo and redo
    bool undo();
    bool redo();
    bool noUndoRedo(int) { return false; }
    bool canUndo() const noexcept;
    bool canRedo() const noexcept;

    //==============================================================================================
    // MIDI learn
    void InitMIDI();
    bool isMidiBind() { return midiLearnOn; }
    void setMidiBind(bool on);
    void unBindCurrentParameter();
    void ResetAllMidiBinding();
    void setMidiInformation(unsigned char* data);
    juce::String getCurrentParameterName();
    juce::String getCurrentControlMessage();
    virtual MidiBinding* getMidiBinding(int index);

    //==============================================================================================
    // Interpolation and agitation
    float getOldPreset(int) { return 0.0f; }
    float getNewPreset(int) { return 0.0f; }
    float getOriPreset(int) { return 0.0f; }
    float getOldAgitation(int) { return 0.0f; }
    float getNewAgitation(int) { return 0.0f; }
    float getOriAgitation(int) { return 0.0f; }
    virtual void DoAgitation();
    void* getLastAgitatedParameters() { return nullptr; }
    void setParameterNoAgit(int index, float value);
    /** Files or unfiles parameter `index` by the new value of its selector parameter
        `selectorIndex`; returns the selector value clipped to 0..1, which the effect stores. */
    float setAgitationForParam(int index, int selectorIndex, float value);
    /** Restarts every ramp around the current values (program change). */
    void SetAgitation();
    /** Restarts the ramp of `index` around its current value (the parameter was set from
        outside the agitation). Safe on any thread: takes no blocking lock. */
    void resetAgitation(int index);
    bool doSpecificAgitation(int, float) { return false; }
    bool doSpecificRandomizeAgitation(int, float) { return false; }
    void setSpecificAgitationInitialization(int) {}

    //==============================================================================================
    // Host control highlight
    long SetControlHighliteInfo(long index, short isHighlighted, short colourIndex);
    void RefreshHighlight(MyEditor* editor);
    void getHighlightInfo(int index, short* isHighlighted, short* colourIndex);
    /** OSC activity light of the panel; the OSC receiver sets it. */
    void setHighlightOSC(bool on);
    bool isHighlightOSC() const noexcept { return highlightOSC; }

    virtual bool isAgitatorParam(int) { return false; }
    void resetStateInformation();
    bool getParameterVisibility(int index);
    virtual bool isSuperSlider(int) { return false; }
    float getAlfa() { return interpolationPosition; }

    //==============================================================================================
    // Channel layouts
    bool isMono() const { return numInputChannels == 1 && numOutputChannels == 1; }
    bool isStereo() const { return numInputChannels == 2 && numOutputChannels == 2; }
    bool isMonoStereo() const { return numInputChannels == 1 && numOutputChannels == 2; }
    bool isInMono() const { return numInputChannels == 1; }
    bool isInStereo() const { return numInputChannels == 2; }
    bool isOutMono() const { return numOutputChannels == 1; }
    bool isOutStereo() const { return numOutputChannels == 2; }
    bool isOutQuad() const { return numOutputChannels == 4; }
    bool isOut5() const { return numOutputChannels == 5; }
    bool isOut5p1() const { return numOutputChannels == 6; }
    bool isOut7() const { return numOutputChannels == 7; }
    bool isOut8() const { return numOutputChannels == 8; }
    virtual bool supportMultichannel();
    /** The buses of an effect built with one input channel (mono in, stereo out) or two (stereo
        in and out): each build's default passes its own isOneOrTwoInputLayout, and none has eight
        channels. */
    static juce::AudioProcessor::BusesProperties oneOrTwoInputBuses(const DeliverableInfo& info);
    /** The layouts such a build takes: mono in to mono or stereo out with one input channel,
        stereo in and out with two. */
    bool isOneOrTwoInputLayout(const BusesLayout& layouts) const;
    /** The main buses' channel counts into numInputChannels and numOutputChannels (0 for a
        missing bus); prepareToPlay. */
    void takeMainBusChannelCounts();
    void allocateSurroundOut(juce::AudioBuffer<float>& buffer);
    /** Audio thread, after allocateSurroundOut: runs `run(in0, in1, slots, frames)` over the block
        in pieces of at most scratchSize frames, with the first input channel (and the second when
        `twoInputs`) copied into the engine's input copies, since an output slot may be the very
        channel an input arrived in, and the eight output slots advanced to the piece (null where
        the layout has no channel). in1 is null without `twoInputs`. */
    template <typename Run>
    void runOnInputCopies(juce::AudioBuffer<float>& buffer, bool twoInputs, Run&& run) noexcept
    {
        const int numFrames = buffer.getNumSamples();
        for (int done = 0; done < numFrames;)
        {
            const int n = std::min(numFrames - done, (int) scratchSize);
            std::copy_n(buffer.getReadPointer(0, done), n, scratchBuffer.get());
            if (twoInputs)
                std::copy_n(buffer.getReadPointer(1, done), n, scratchBuffer2.get());
            float* slots[8] = {};
            for (int s = 0; s < 8; ++s)
                slots[s] = surroundOut[s] != nullptr ? surroundOut[s] + done : nullptr;
            run(scratchBuffer.get(), twoInputs ? scratchBuffer2.get() : nullptr, (float* const*) slots, n);
            done += n;
        }
    }
    bool checkInOutCompatibility() { return true; }
    bool getAcceptMultichannelFiles() { return false; }
    void forceInitInputOutput() {}
    int getMaxInputChannels() { return deliverable.maxInputChannels; }

    void setSuperState(long cell, long preset);
    long getSuperState(long cell);
    /** SuperSlider value text: the preset number 1..16 under slider value `position`, "%5.2f"
        (at most 5 characters and the terminator; "  off" when every cell is empty). Returns the
        character count. */
    int getSuperText(float position, char* text);
    void InitNonInterpolatedParameters();
    void NonInterpolateParameter(int index, bool excluded);
    /** Ends a running interpolation; a continuing random preset stops continuing. */
    virtual void StopInterpolation();
    void setAs(bool b) { asFlag = b; }
    bool IsAS() { return asFlag; }
    int getNaxOutputChannels() { return 2; }
    int convertIndexValue(int v) { return v; }

    //==============================================================================================
    // Host identification
    juce::String getPluginType();
    juce::String getHostName();
    juce::String getTrackName() { return trackName; }
    static int getHostType();
    void startLeap() {}
    void stopLeap() {}

    //==============================================================================================
    // Tempo sync
    virtual bool SetSyncMode(int index, bool on);
    void UpdateSyncParameters();
    void UpdateSyncParameter(int index);
    virtual float SearchSyncValue(int index, float value);
    int GetNombreMax(int index);
    float getSyncMsFromValue(int index, float value);
    float getSyncValueFromMs(int index, float ms);
    float getValueForMax(int index);
    /** Reads tempo and time signature from the play head; returns the playing flag. On the
        message thread or in an offline render a change re-applies the synced values at once,
        elsewhere it is left to applyPendingSyncUpdate(). */
    bool ReadTimeInfo();
    int GetSyncNombre(int index);
    int GetSyncNote(int index);
    bool GetSyncMode(int index);
    bool GetSyncAble(int index);
    void SetSyncNombre(int index, int count);
    void SetSyncNote(int index, int note);
    void ToggleSyncMode(int index);
    void SyncToDelaiStr(int index, char* text);
    virtual void IncSync(int index);
    virtual void DecSync(int index);
    void SetSyncNoteFromBar(int index);
    bool CheckForBar(int index);

    /** Program and preset records: `table` null means the effect's own table. Nothing when the
        effect has no sync table. */
    void initSyncControl(SyncControl* table);
    void enableSyncControl(int index, SyncControl* table, bool on);
    void copySyncControlTo(SyncControl* table);
    /** Copies and repairs each record (note outside 0..21 -> 5, count outside 0..101 -> 0). */
    void copySyncControlFrom(const SyncControl* table);
    /** Re-applies the synced values after a tempo change seen off the message thread; the
        engine timer calls it on the message thread. */
    void applyPendingSyncUpdate();

    //==============================================================================================
    // Tick clock and MIDI input
    /** The agitator thread's interpolation step: skipped while a recall holds the lock. */
    virtual void interpolTask();
    virtual double TickCount();
    double MillisecondCount() { return TickCount() * 1000.0 / 60.0; }
    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    /** Applies the queued MIDI (queueBlockMidi, then midiCollector) to the bound parameters and
        to MIDI learn. Runs off the audio thread (parameter setters may build texts), except in
        offline renders, where applyBlockMidi applies each block's MIDI at its start. */
    void processMidiMessages();
    /** Applies one MIDI message to the bound parameters and to MIDI learn. */
    void applyMidiMessage(const uint8_t* data, int numBytes);
    /** Offline renders: applies the block's messages before the block is processed. */
    void applyBlockMidi(const juce::MidiBuffer& midi);
    virtual float convertKeyBoardValue(int index, int data, int reference);
    /** Audio thread: queues the block's controller, note-on, pitch-wheel and program-change
        messages for processMidiMessages. No lock, no allocation. */
    void queueBlockMidi(const juce::MidiBuffer& midi) noexcept;
    void updateLatency(int blockLength, float fraction, int extraSamples);

    //==============================================================================================
    // Non-virtual helpers shared by panels, OSC and the host adapters

    /** Writes a value on behalf of the user, MIDI, OSC, undo or redo; the host reads it back
        through the parameter object. */
    void setParameterNotifyingHost(int index, float value);

    bool isParameterChanged(int index);
    void initAllParameterChanged(bool changed);
    bool isAgitationControlsChanged();
    void setAgitationControlsChanged(bool changed) { agitationControlsChanged = changed; }
    /** The agitation group (0..3) whose amplitude and speed the panel shows and edits. */
    int getAgitationGroup() const noexcept { return agitationGroup; }
    void setAgitationGroup(int group) noexcept { agitationGroup = group; }

    /** Called by the host adapter before it hands over slices of a host block. */
    void setBlockSize(int hostBlockLength);
    int getHostBlockSize() const noexcept { return hostBlockSize; }

    void setWrapperGain(float normalised);
    bool isBypassed() const noexcept { return bypassed; }

    /** Tells hosts that show parameter values that parameter `index` changed in the effect. Sent
        at once; while a host write is applied (applyHostWrite, applyPendingHostWrites) the
        engine timer sends it from the message thread as well, since format adapters ignore what
        is sent inside their host change and some keep what is sent from other threads from the
        host's copy. Any thread, lock-free. */
    void notifyHostOfParameterChange(int index);

    /** Message thread: applies a value the host wrote to parameter `index`. Notifications the
        effect sends meanwhile wait for the engine timer. */
    void applyHostWrite(int index, float value);

    /** Applies the values hosts wrote off the message thread (see ZarqParameter::setValue). The
        engine timer calls it, and the host adapter before the state is saved or replaced; when
        the host renders offline, the top of each block does. One pass at a time: a caller that
        finds another thread's pass running waits for it, then applies what that pass left. */
    void applyPendingHostWrites();
    /** Parameter `index` stored a host write for applyPendingHostWrites; when its row stores only
        for the signal path (ParameterTable::storesForSignalPathOnly), the audio thread also takes
        it at the start of its next block. Any thread, lock-free. */
    void noteHostWriteStored(int index) noexcept;

    /** Applies a stored host write through the parameter's setter. `signalPathHasIt`: the audio
        thread has already taken this value, so DSP slots that hold it are not marked again (a
        value written again reaches the DSP again, and some DSP setters restart on it). */
    void applyStoredHostWrite(int index, float value, bool signalPathHasIt);

    /** Sends the notifications notifyHostOfParameterChange left for later; message thread. */
    void sendDeferredNotifications();

    /** Tells the host of a value the effect changed by itself (bound MIDI), as a hand move on the
        panel does, from the message thread: at once there, else left to the engine timer. */
    void reportChangeToHost(int index);
    /** The same by the engine timer's next tick, whatever the thread: lock-free and allocation
        free, for the audio thread (asking which thread it runs on takes a lock). */
    void reportChangeToHostLater(int index) noexcept;

    /** The per-instance random generator; used by agitation and random presets. */
    MyRandom& getRandom() noexcept { return random; }
    /** The signal path's per-instance generator (lock-free, any thread), seeded from the clock;
        tests seed it so that runs repeat. */
    SharedRandom& getAudioRandom() noexcept { return audioRandom; }
    void setAudioRandomSeed(uint64_t seed) noexcept { audioRandom.setSeed(seed); }

    /** Whether the agitator thread has been started by the engine timer. */
    bool isAgitatorRunning() const { return agitatorThread.isThreadRunning(); }

    /** Stops the agitator thread and the engine timer; every effect destructor calls it first, so
        that neither can call into members the derived class is about to free. Idempotent. */
    void stopBackgroundActivity();

    int64_t editorWidth = 0;
    int64_t editorHeight = 0;

protected:
    /** Records `index` as the parameter last written and copies its MIDI binding into the
        current control message. */
    void setCurrentParameter(int index);
    void applyUndoRecord(const UndoRecord& r);

    /** Takes over a parsed state with the interpolation and agitation steps held off: programs,
        editor size, bindings, then the current program (the one the chunk names, if any) and its
        super-slider value; then tells the host and the editor of every value. */
    virtual void applyState(const ParsedState& parsed, StateScope scope);
    /** Appends the effect's own blocks to a chunk being written, after the binding table (they
        come back in ParsedState::effectBlocks); none by default. Message thread. */
    virtual void appendEffectStateBlocks(myMemoryBlock& writer, StateScope scope);
    /** A copy of `count` program records from `first`, taken with the steps held off. */
    std::vector<uint8_t> snapshotPrograms(int first, int count);
    /** The unscaled size the open editor asks for (0 without an editor); old records take it. */
    void getRequestedEditorSize(int32_t& width, int32_t& height);
    /** Shows a restored unscaled editor size in the open editor; called with both sides non-zero. */
    void showRestoredEditorSize(int32_t width, int32_t height);

    DeliverableInfo deliverable;

    PluginManager* pluginManager = nullptr;
    std::unique_ptr<SyncControl[]> syncControls;
    int32_t targetPreset = 0;
    bool updatePresetStatus = false;
    // Written by preset recalls on the message thread, advanced by the agitator thread.
    std::atomic<float> interpolationPosition { 1.0f };
    // Written with InterSpeed by whichever thread sets it, read by the interpolation step.
    std::atomic<float> interpolationStep { 1.0f };
    // The step ticks are read and rebased by TickCount on the agitator, message and (offline)
    // audio threads.
    std::atomic<int64_t> lastInterpolationTick { 0 };
    // The thread applying a value list in setAllParameter (null when none): a write another thread
    // makes meanwhile is still a hand edit.
    std::atomic<juce::Thread::ThreadID> valueListThread { nullptr };
    /** True on the thread that is applying a value list (setAllParameter), false on any other. */
    bool isSettingAllParameters() const noexcept
    {
        return valueListThread.load() == juce::Thread::getCurrentThreadId();
    }
    std::atomic<bool> tickClockIsAudio { false };
    float superSliderPositions[8] = {};
    int64_t superStates[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    // Cleared by the interpolation step on the agitator thread when a recall ends, set by host
    // writes of the super slider.
    std::atomic<bool> superSliderMorph { false };
    int32_t numPrograms = 0;
    int32_t currentProgram = 0;
    bool bypassed = false;
    int32_t numInputChannels = 2;
    int32_t numOutputChannels = 2;
    float msPerWholeNote = 4000.0f;
    int32_t timeSigNumerator = 4;
    float timeSigDenominator = 4.0f;
    bool syncUpdating = false;
    /** Per parameter: the synced value was negative when SearchSyncValue took its magnitude to a
        period, so UpdateSyncParameter gives the sign back. Not saved. Written with the value by
        whichever thread sets it. */
    std::array<std::atomic<bool>, 256> syncValueNegative {};
    double sampleRate = 44100.0;
    std::atomic<bool> editorNeedsUpdate { false };
    std::unique_ptr<short[]> highlightInfo;
    bool asFlag = false;
    juce::MidiMessageCollector midiCollector;
    bool midiLearnOn = false;
    int32_t currentParameter = -1;
    ControlMessage currentControlMessage;
    std::unique_ptr<MidiBinding[]> midiBindings;
    /** Ticks of audio processed; written by the audio thread only. */
    std::atomic<double> tickAccumulator { 0.0 };
    /** Set by the audio thread after each block, and after each block without samples; TickCount
        takes them. */
    std::atomic<bool> blockSinceTick { false };
    std::atomic<bool> emptyBlockSinceTick { false };
    /** TickCount's view of tickAccumulator; guarded by tickLock. */
    double lastTickAccumulator = 0.0;
    juce::String trackName;
    float* surroundOut[8] = {};
    std::unique_ptr<float[]> scratchBuffer;
    std::unique_ptr<float[]> scratchBuffer2;
    int32_t scratchSize = 2048;
    std::unique_ptr<juce::WaitableEvent> blockEvent;
    int32_t hostBlockSize = 0;
    std::vector<uint8_t> parameterChanged;
    bool agitationControlsChanged = false;
    MyThreadAgitator agitatorThread;
    std::vector<agitationStruct> agitationLists[4];
    std::atomic<float> agitationSpeeds[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    int32_t agitationGroup = 0;
    std::atomic<int64_t> lastAgitationTick { 0 };
    bool settingWithoutAgitation = false;
    // Read by the agitator thread while the message or a host thread writes them (the speeds
    // above too).
    std::atomic<float> agitationAmplitudes[4] = {};
    std::atomic<float> agitationSpeedValues[4] = {};
    std::atomic<float> agitationSwitchValue { 0.0f };
    std::atomic<bool> agitationOn { false };
    bool highlightOSC = false;
    /** Guards the structure of agitationLists; the agitation step only tries it. */
    juce::CriticalSection agitationLock;
    /** Held while a preset recall or program change replaces what an interpolation reads; the
        interpolation and agitation steps only try it and skip a step when it is busy. Also the
        lock of the program records' values: storeProgramValue takes it, and so does whatever
        copies or replaces the records. Taken before agitationLock. */
    juce::CriticalSection interpolationLock;
    /** resetAgitation requests that found the lists busy, one bit per parameter index. */
    std::atomic<uint64_t> pendingAgitationResets[4] {};
    /** A tempo change seen off the message thread waits here for applyPendingSyncUpdate. */
    std::atomic<bool> syncUpdatePending { false };
    /** MIDI of the audio blocks, waiting for processMidiMessages. */
    MidiEventFifo blockMidi;
    /** Work buffer for draining midiCollector, sized once by InitMIDI. */
    juce::MidiBuffer midiScratch;
    int32_t undoIndex = -1;
    juce::Array<UndoRecord> undoList;
    float wrapperGain = 1.0f;
    std::vector<uint8_t> nonInterpolated;
    bool nonInterpolatedSet = false;

private:
    const ParameterTable* parameterTable = nullptr;
    // Written by prepareToPlay, read wherever a text is made.
    std::atomic<float> contextRate { ValueContext {}.sampleRate };
    std::atomic<int64_t> contextLineLength { ValueContext {}.lineLength };
    std::unique_ptr<std::atomic<float>[]> dspSlots;
    /** One bit per DSP slot written since the audio thread last took them. */
    std::atomic<uint64_t> dspSlotsChanged { 0 };
    MyRandom random;
    SharedRandom audioRandom { (uint64_t) juce::Time::getHighResolutionTicks()
                               ^ (uint64_t) (juce::pointer_sized_uint) this };
    std::atomic<bool> backgroundStopped { false };
    std::atomic<bool> constructionDone { false };
    /** Held by the timer callback and by stopBackgroundActivity. */
    juce::CriticalSection timerLock;
    /** Makes one TickCount call see and update the clock as a whole; held for a few
        instructions, never by the real-time audio path. */
    juce::SpinLock tickLock;
    /** Notifications waiting for the engine timer, one bit per parameter index. */
    static constexpr int maxDeferredNotifications = 128;
    std::atomic<uint64_t> deferredNotifications[maxDeferredNotifications / 64] {};
    /** Host writes being applied (applyHostWrite, applyPendingHostWrites) on any thread. */
    std::atomic<int> hostWriteDepth { 0 };
    /** Held while stored host writes are applied. */
    juce::CriticalSection hostWriteLock;
    /** Set after a parameter stores a host write, so passes with nothing stored skip the walk
        over the parameters (every offline block and every timer tick ask). */
    std::atomic<bool> hostWritesStored { false };
    void applyPendingHostWritesLocked();

    /** Host writes of signal-path rows waiting for the audio thread, one bit per parameter index
        (as many as deferredNotifications has; a parameter beyond waits for the engine timer). */
    std::atomic<uint64_t> signalWritesWaiting[maxDeferredNotifications / 64] {};
    /** Audio thread, real time, at the top of a block: stores the values of the waiting host
        writes of signal-path rows (applySignalWrite). Lock-free, allocates nothing. */
    void applyHostWritesToSignalPath() noexcept;
    /** The audio thread's part of a host write of a signal-path row: the value as the row stores
        it (its stored form, snapped to the tempo while the row follows it), or the values its
        coupling moves, into the current values and DSP slots. False for any other row. */
    bool applySignalWrite(int index, float value) noexcept;
    /** The parameter indices the audio thread can see following the tempo: every index it takes
        host writes for (signalWritesWaiting), the only writes it snaps to the tempo. */
    static constexpr int maxTempoFollowingIndices = 128;
    static_assert(maxTempoFollowingIndices / 64 >= (int) std::extent_v<decltype(signalWritesWaiting)>,
                  "a write the audio thread takes must be able to follow the tempo");
    /** Parameters that follow the tempo now (GetSyncMode), one bit per index, as the audio thread
        reads them: the engine's sync records are the message thread's. */
    std::atomic<uint64_t> tempoFollowing[maxTempoFollowingIndices / 64] {};
    /** Publishes the sync records' switches into tempoFollowing; every change of a record's
        able or mode flag in the engine's own table ends with it. */
    void publishTempoFollowing();
    bool followsTempo(int index) const noexcept;
    /** Runs `coupling`'s rule for a write of `value` to `index` over the current values, stores
        every member it set (value and DSP slot) and returns them, one bit per member position,
        with their values in `values`. */
    uint32_t moveCoupled(const Coupling& coupling, int index, float value, float* values) noexcept;
    /** The thread repeating a write the audio thread already took (applyStoredHostWrite); null
        when none does. Its stores leave DSP slots that already hold the value unmarked. */
    std::atomic<juce::Thread::ThreadID> signalRepeatThread { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MyEffect)
};
