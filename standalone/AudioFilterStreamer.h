#pragma once

#include "MyAudioReader.h"
#include "MyAudioWriter.h"
#include "MyEffect.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <memory>

/**
    The host audio path of the standalone applications: the device's audio callback, the MIDI
    input callback and the effect's play head.

    On the device thread it takes the live inputs or the sound-file reader's frames, applies the
    player gain to that source, runs the effect (or its bypassed path) under the effect's callback
    lock, measures output peaks and feeds the record writer. On the message thread it offers the
    player controls, loads files, adapts rates and drives recording. Everything the callback uses
    (reader, writer, buffers, effect layout) is swapped or resized under the callback lock; the
    callback allocates nothing. Effects are expected to come wrapped in HostAdapter, which slices
    device blocks into the at most 1024 frames an effect takes.
*/
class AudioFilterStreamer : public juce::AudioIODeviceCallback,
                            public juce::MidiInputCallback,
                            public juce::AudioPlayHead,
                            private juce::AsyncUpdater
{
public:
    static constexpr int maxChannelPointers = 128;
    static constexpr int maxMeters = 64;

    AudioFilterStreamer(MyEffect* effect, void* owner);
    ~AudioFilterStreamer() override;

    //==============================================================================================
    // Device side
    void audioDeviceIOCallbackWithContext(const float* const* inputs, int numInputs, float* const* outputs,
                                          int numOutputs, int numFrames,
                                          const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart(juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void handleIncomingMidiMessage(juce::MidiInput* source, const juce::MidiMessage& message) override;
    /** 60 bpm in 4/4; playing only while the reader plays. */
    juce::Optional<PositionInfo> getPosition() const override;

    /** Sizes the callback's buffers and prepares the effect for blocks of up to `blockSize`
        frames at `rate`: what a starting device does, and what an offline render does without one. */
    void prepareForBlocks(double rate, int blockSize);
    /** The manager whose device a rate switch reopens (conversion mode 0). */
    void setDeviceManager(juce::AudioDeviceManager* manager) noexcept { deviceManager = manager; }

    //==============================================================================================
    // Files
    /** -1: missing, undecodable or empty; n: its n channels are more than the effect takes; 0: fine. */
    int validateAudioFile(const juce::File& file);
    /** Replaces the reader; an unplayable file keeps the old one and returns false. */
    bool initAudioReader(const juce::File& file);
    void clearCurrentFile();
    juce::String getShortSampleRate() const;
    bool changeSampleRate(float rate);
    void setFileReady(bool ready) noexcept { fileReady = ready; }
    void setAcceptsMultichannelFiles(bool accepts) noexcept { acceptsMultichannelFiles = accepts; }
    /** Non-real-time play: the callback fills the reader's FIFO itself (offline render, tests). */
    void setNonRealTime(bool on);

    //==============================================================================================
    // Player controls (those acting on the reader do nothing without one)
    void startPlay();
    void pausePlay();
    void beginPlay();
    bool isPlaying() const;
    void setTimePosition(float seconds);
    void setLoop(bool on);
    bool getLoop() const;
    void setLoop(double beginSeconds, double endSeconds);
    /** 2: variable speed; every other mode reads as 0. Kept for the first reader when none exists. */
    void setPlayMode(int mode);
    void setVariableSpeed(float speed);
    float getVariableSpeed() const;
    /** 1 converts the file's rate, 0 switches the device to it, other values play unconverted. */
    void setSrMode(int mode, bool force);
    int getSrMode() const noexcept { return srMode; }
    void setSrQuality(int quality) noexcept { srQuality = quality; }
    /** 0..1; 10^(6 value - 4.8): 0.8 is 0 dB, 0 is -96 dB, 1 is +24 dB. */
    void setGain(float value);
    float getGain() const noexcept { return gain; }
    float getGainFactor() const noexcept { return gainFactor.load(); }
    /** Peak since the last read as 0..1 over 36 dB; reading resets it. */
    float getMagnitude(int channel);
    void setNumOutChannels(int n);
    int getNumOutChannels() const noexcept { return numOutChannels; }
    void setInputExternal(bool on);
    bool isInputExternal() const noexcept { return liveInput.load(); }
    /** Changes the effect's channel configuration under the callback lock. */
    void reconfigureEffect(int numInputs, int numOutputs);
    void setBypass(bool on) noexcept { bypass = on; }
    void setOptionsOpen(bool open) noexcept { optionsOpen = open; }
    float getPlayPosition() const noexcept { return playPosition.load(); }
    MyAudioReader* getReader() const noexcept { return reader.get(); }
    bool isRateSet() const noexcept { return rateSet; }
    /** Whether a device runs this callback: false again once a stopping device has told it. */
    bool hasDevice() const noexcept { return device.load() != nullptr; }
    double getSampleRate() const noexcept { return sampleRate; }

    //==============================================================================================
    // Recording
    void setRecordFile(const juce::File& file);
    /** The file the last or current take went to: in rename mode a numbered sibling of the
        record file once that exists; the record file itself before the first take. */
    juce::File getTakeFile() const;
    void setRecordMode(int mode);
    void setRecordBits(int index);
    void setSplitFiles(bool on);
    /** On: opens the take (false, and off, when it cannot); a second "on" does nothing. Off:
        ends the take, which the record file holds from then on; false when it did not reach
        the file in full (popRecordProblem() says why). */
    bool record(bool on);
    bool isRecording() const;
    juce::String getRecordTime() const;
    juce::int64 getDroppedFrames() const;
    /** What went wrong with the last take that ended, once: the take did not reach its file in
        full. Empty when nothing did. */
    juce::String popRecordProblem();

    //==============================================================================================
    // Offline render
    struct RenderOptions
    {
        double deviceRate = 0.0; ///< 0: the file's rate
        int srMode = 1;
        int playMode = 0;
        float speed = 1.0f;
        float gain = 0.8f;
        bool bypass = false;
        bool loop = false;
        int numOutputs = 2;
        juce::int64 maxFrames = 1 << 22;
    };
    /** Plays `file` through `effect` in blocks of `blockSize` as a device would, until the player
        stops by itself or maxFrames; the output goes to `out`. False when the file cannot play. */
    static bool renderOffline(const juce::File& file, MyEffect& effect, int blockSize, const RenderOptions& options,
                              juce::AudioBuffer<float>& out);

private:
    /** Ends a take on the message thread when the device stopped on another thread (a JACK
        server that went away). */
    void handleAsyncUpdate() override;
    void applySrMode();
    void resizeFileBuffer();
    void feedWriter(int numChannels, int numFrames) noexcept;

    MyEffect* effect;
    std::unique_ptr<MyAudioReader> reader;
    std::unique_ptr<MyAudioWriter> writer;
    std::atomic<float> playPosition { 0.0f };
    double sampleRate = 44100.0;
    int blockSize = 0;
    juce::MidiMessageCollector midiCollector;
    juce::MidiBuffer blockMidi;
    std::array<float*, maxChannelPointers> outputChannels {};
    std::array<float*, maxChannelPointers> inputChannels {};
    juce::AudioBuffer<float> tempBuffer;
    juce::AudioBuffer<float> fileBuffer;
    /** The running device: set when it starts, cleared when it stops (on whichever thread
        the device stops it, a JACK server that went away stops it on its own thread). */
    std::atomic<juce::AudioIODevice*> device { nullptr };
    juce::AudioDeviceManager* deviceManager = nullptr;
    bool rateSet = true;
    float gain = 0.8f;
    std::atomic<float> gainFactor { 1.0f };
    std::atomic<bool> liveInput { false };
    std::atomic<bool> bypass { false };
    std::atomic<bool> optionsOpen { false };
    int recordMode = 0, recordBits = 0;
    bool splitFiles = false;
    juce::File recordFile;
    int srMode = 1;
    int srQuality = 1;
    std::atomic<bool> fileReady { false };
    int numOutChannels = 2;
    int numLiveInChannels = 2;
    bool acceptsMultichannelFiles = false;
    bool nonRealTime = false;
    int pendingPlayMode = 0;
    float pendingSpeed = 1.0f;
    std::array<std::atomic<float>, maxMeters> peaks {};
    std::atomic<bool> takeEndedByDevice { false };

    JUCE_DECLARE_NON_COPYABLE(AudioFilterStreamer)
};
