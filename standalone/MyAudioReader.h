#pragma once

#include "MyRingBuffers.h"
#include "SincTable.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <semaphore.h>
#include <vector>

/**
    Plays one sound file for the standalone player.

    A thread of its own ("theThread") reads the file in chunks of at most 1024 frames, converts
    rate and speed with a windowed-sinc interpolator when needed, fades at loop jumps, and keeps a
    FIFO of 16384 frames topped up; each frame carries its file time in seconds (-1 marks the
    end). The audio thread's processBlock() takes one block from the FIFO and moves the play state
    (1 stopped, 2 paused, 3 playing) with one-block ramps.

    Threads: the message thread makes requests (state, refill, loop, speed, mode); only the reader
    thread touches the file, the positions and the loop it plays, applying requests between
    chunks; the audio thread only reads the FIFO and moves `state`. Requests wait at most
    waitTimeoutMs for their answer and report false when it did not come.
*/
class MyAudioReader : public juce::Thread
{
public:
    enum State
    {
        none = 0,
        stopped = 1,
        paused = 2,
        playing = 3
    };

    static constexpr int chunkFrames = 1024;
    static constexpr int ringFrames = 16384;
    static constexpr int reserveFrames = 8192;
    static constexpr int waitTimeoutMs = 1000;
    /** The steps the read buffer is sized for up front: the speed control reaches +-2. */
    static constexpr double largestSpeed = 2.0;

    /** Opens the file and starts the thread; check isValid() (no decoder, vanished, empty file or
        more than 64 channels leave it invalid, without a thread). */
    MyAudioReader(const juce::File& file, bool acceptsMultichannelFiles, int quality);
    ~MyAudioReader() override;

    bool isValid() const noexcept { return fileReader != nullptr; }

    /** Audio thread: fills the first channels of `buffer` with the next block and returns the
        play position in seconds. No allocation, no lock. */
    float processBlock(juce::AudioBuffer<float>& buffer) noexcept;

    /** Whether an audio side consumes blocks. Without one, state requests apply at once. */
    void setAudioSideRunning(bool running) noexcept { audioSideRunning = running; }

    // Requests (message thread). With `wait`, they return whether the answer came in time.
    bool stopPlay(bool wait);
    bool pausePlay(bool wait);
    bool startPlay(bool wait);
    /** Empties the FIFO and refills it from `position` frames (0: the loop start, or its end
        when the interpolator steps backwards). */
    bool requestInitBuffer(bool wait, juce::int64 position);
    /** Pause, move to `seconds` and play again when it was playing. */
    bool setTimePosition(float seconds);
    void setLoop(double beginSeconds, double endSeconds);
    void setLoop(bool on);
    bool getLoop() const noexcept { return loop.load(); }
    void setSrMode(double ratio);
    void setSrQuality(int) {}
    void setVariableSpeed(double speed);
    double getVariableSpeed() const noexcept { return speed.load(); }
    /** 2 plays at the variable speed; every other mode reads as 0 (plain play). */
    void setPlayMode(int mode);
    int getPlayMode() const noexcept { return playMode.load(); }
    /** Non-real-time: the reader thread rests and processBlock() fills the FIFO itself, so a
        render is exact and repeatable. */
    bool setNonRealTime(bool on);
    /** One filling pass on the caller's thread (non-real-time mode). */
    void runNonRealTime();

    int getState() const noexcept { return state.load(); }
    int getRequestedState() const noexcept { return requestedState.load(); }
    bool isRefillPending() const noexcept { return refillsAsked.load() != refillsServed.load(); }
    float getCurrentTime() const noexcept { return currentTime.load(); }
    void setCurrentTime(float seconds) noexcept { currentTime = seconds; }
    double getFileSampleRate() const noexcept { return fileSampleRate; }
    juce::int64 getFileLength() const noexcept { return fileLength; }
    double getFileDuration() const noexcept { return fileDuration; }
    int getNumChannels() const noexcept { return numChannels; }
    int getTaps() const noexcept { return sinc ? sinc->getTaps() : 0; }
    const SincTable* getSincTable() const noexcept { return sinc.get(); }
    juce::int64 getLoopStart() const noexcept { return loopStart.load(); }
    juce::int64 getLoopEnd() const noexcept { return loopEnd.load(); }
    juce::int64 getUnderruns() const noexcept { return underruns.load(); }
    /** Frames waiting in the FIFO. */
    int getFramesReady() const noexcept { return ring ? (int) ring->AvailForGet() : 0; }
    juce::String getFileInfos() const;

    /** Test hook: a stalled thread answers no request (it still ends when told to). */
    void setStalledForTest(bool on) noexcept { stalledForTest = on; }

private:
    void run() override;
    void wake() noexcept;
    /** Loop changes and refills: applied between chunks, on whichever thread fills. */
    void serviceRequests();
    void fillRing();
    void initBuffers(juce::int64 position);
    void normalPlay();
    void variablePlay();
    /** Interpolates n frames into `resampled` and their times into `timeIn`. */
    void variableReader(int n);
    void putChunk(float* const* channels, int n);
    void putEndMarker();
    void readFile(juce::int64 start, int n);
    void ensureReadBuffer(int frames);
    /** Frames per chunk and per loop-jump ramp: 1024, or half a short loop. */
    int chunkSize() const noexcept;
    bool isStoppedOrPaused() const noexcept;
    bool waitFor(const std::function<bool()>& done) const;
    bool applyAtOnce() const noexcept { return ! audioSideRunning.load() && ! nonRealTime.load(); }
    void withdraw(int request) noexcept;

    juce::AudioFormatManager formatManager;
    std::unique_ptr<juce::AudioFormatReader> fileReader;
    double fileSampleRate = 44100.0;
    juce::int64 fileLength = 0;
    double fileDuration = 0.0;
    int numChannels = 2;
    bool acceptsMultichannelFiles = false;

    juce::AudioBuffer<float> readBuffer;
    std::unique_ptr<MyRingBuffers> ring;
    std::vector<float> timeOut, timeIn;
    juce::AudioBuffer<float> resampled;
    std::vector<float> weights;
    std::unique_ptr<SincTable> sinc;

    // Loop: what the message thread asks for, and what the filling side plays.
    std::atomic<juce::int64> requestedLoopStart { 0 }, requestedLoopEnd { 0 };
    std::atomic<bool> loopChangeRequested { false };
    std::atomic<juce::int64> loopStart { 0 }, loopEnd { 0 };
    std::atomic<bool> loop { false };
    std::atomic<bool> nonRealTime { false };
    std::atomic<bool> threadResting { false };

    std::atomic<double> srRatio { 1.0 }, speed { 1.0 };
    std::atomic<bool> speedChanged { false };
    std::atomic<bool> resampling { false };
    std::atomic<int> playMode { 0 };

    // Filling side only.
    double currentStep = 1.0, targetStep = 1.0, kernelStep = 1.0;
    double resamplerPosition = 0.0;
    juce::int64 readPosition = 0;
    bool fadeInPending = false;

    std::atomic<float> currentTime { 0.0f };
    std::atomic<std::uint32_t> refillsAsked { 0 }, refillsServed { 0 };
    std::atomic<juce::int64> refillPosition { 0 };
    std::atomic<int> requestedState { none };
    std::atomic<int> state { stopped };
    std::atomic<bool> audioSideRunning { false };
    std::atomic<bool> stalledForTest { false };
    std::atomic<juce::int64> underruns { 0 };
    /** Set while the audio side takes frames, so that a refill never empties the FIFO under it. */
    std::atomic<bool> audioTakingFrames { false };

    sem_t wakeUp;

    JUCE_DECLARE_NON_COPYABLE(MyAudioReader)
};
