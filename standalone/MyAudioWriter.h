#pragma once

#include "MyRingBuffers.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class FileClaim;
class TakeFileStream;
struct WaveLayout;

/**
    Records the application's output into a WAV file and, on request, splits a finished take into
    one mono WAV file per channel.

    The audio thread hands frames over through push() into a FIFO sized for at least a second;
    frames that do not fit are dropped and counted, never waited for, and a take that lost any
    says so when it ends. A take starts at the click: startRecord() takes frames before it opens
    the file (in append mode it reads the file's layout first), and they wait in the FIFO. A
    thread of the writer's own takes the waiting frames out every 100 ms and writes them to the
    file: nothing of a take waits for the message thread, however long it is held, and nothing of
    it waits in memory beyond the FIFO. stopRecord() has it write the rest.

    While a take runs, its file is a sound file of the take so far for any reader, and for what
    is left when the process dies: every time frames are written, the header is brought up to
    them, and about once a second a thread of the take's stream syncs the file to the disk
    (TakeFileStream). The writing thread never waits for a sync: a disk that stalls for seconds
    (an SD card, a USB stick, a network share) costs no frame. When a take stops, its end is synced
    beside a sync in flight, and stopRecord() waits for both; its file then holds it, on the disk,
    in every mode, and a sync that failed is told as a write that failed is.

    An append take writes into the record file itself, after its last whole frame, as a take in a
    new file does (TakeFileStream): the earlier content is never rewritten, copied or moved, and
    the file keeps its inode, mode, owner, hard links and the chunks before its sound data. A file
    that cannot be continued so (not open for writing, another format, data after its sound, a
    header that cannot count more) is left as it is: the take goes beside it, to the next free
    numbered name, and the user is told why (popTakeProblem()).

    A running take claims its file (FileClaim): a take of another instance never writes into it or
    replaces it, in any mode, and goes to the next free numbered name instead.

    Every file is opened once and checked through that open (OpenedFile): a named pipe at a name,
    whenever it came, is never opened for good or waited on; a name that holds one, a folder or a
    link that leads nowhere is left as it is, and the take goes to the next name where nothing
    is. A link to a regular file stands for that file: a take writes into it, and the link stays.
*/
class MyAudioWriter
{
public:
    enum RecordMode
    {
        overwrite = 0,
        append = 1,
        rename = 2
    };

    /** Frames moved to the file in one piece. */
    static constexpr int stagingFrames = 16384;
    /** Frames moved in one piece while splitting. */
    static constexpr int splitFrames = 1024;
    /** How often the waiting frames are written out while a take runs. */
    static constexpr int drainIntervalMs = 100;

    MyAudioWriter(const juce::File& recordFile, double sampleRate, int numChannels);
    ~MyAudioWriter();

    /** Changes the channel count; refused (false) while recording, as the audio thread feeds the
        FIFO then (from the click on: startRecord() takes frames before it opens the file).
        Callers that feed it must hold their audio lock around this call. */
    bool setNumChannels(int n);
    int getNumChannels() const noexcept { return numChannels; }
    double getSampleRate() const noexcept { return sampleRate; }

    void setRecordMode(int mode) noexcept { recordMode = mode; }
    /** 0: 16-bit integer, 1: 24-bit integer, 2: 32-bit float; anything else reads as 0. */
    void setRecordBits(int index) noexcept { bitsIndex = (index >= 0 && index <= 2) ? index : 0; }
    int getBitsPerSample() const noexcept;
    void setSplitFiles(bool on) noexcept { splitFiles = on; }
    /** The name the next take starts from. */
    void setRecordFile(const juce::File& file);
    /** The file the running (or last) take writes into; the record file before any take. */
    juce::File getRecordFile() const;

    /** Opens the record file for a new take as the record mode says; false when no file could
        be opened (the folder is created when missing). */
    bool resetWriter();

    /** Starts a take: takes frames from push() at once, opens the take's file, and starts
        writing; false (not recording, what came meanwhile dropped, and a problem to pop naming
        the cause) when no file could be opened. A second start while recording does nothing and
        returns true. */
    bool startRecord();
    /** Writes the frames still waiting, makes the file hold the take on the disk and closes it
        (splitting it when asked, but in append mode). False (and a problem to pop) when the take
        did not reach its file in full. */
    bool stopRecord();
    bool isRecording() const noexcept { return recording.load(); }
    /** Refuses further frames from push(); a feeder that holds its audio lock around this call
        knows that no push is in flight afterwards, so the next take may reset the FIFO. */
    void stopAccepting() noexcept { accepting = false; }

    /** Writes one mono file per channel of the closed record file (2 to 64 channels), each sample
        as the take holds it. */
    void splitOut();

    /** Audio thread: queues `numFrames` frames of the first getNumChannels() channels while
        recording; drops and counts them when the FIFO has no room. No allocation, no lock. */
    void push(const float* const* channels, int numFrames) noexcept;

    juce::int64 getRecordedFrames() const noexcept { return recordedFrames.load(); }
    juce::int64 getDroppedFrames() const noexcept { return droppedFrames.load(); }
    /** What went wrong with the takes since the last call, for the user; empty when nothing did. */
    juce::String popTakeProblem();

    /** `file` itself while nothing has its name, else the first free "name (n).ext", n from 2 (a
        name that already ends in "(n)" counts on from n). */
    static juce::File firstFreeTakeName(const juce::File& file);

    /** Called on the writing thread before each round of writing; for tests that hold it back. */
    static std::function<void()>& beforeEachRound();
    /** Called by startRecord() before it opens the take's file; for tests that hold the opening back. */
    static std::function<void()>& beforeOpening();

    /** Reads every channel of `buffer` in one call; integer sample data is scaled by 1/2^31. */
    static void readFromAudioReaderMulti(juce::AudioBuffer<float>& buffer, juce::AudioFormatReader* reader,
                                         int startSample, int numSamples, juce::int64 readerStartSample);

private:
    // Opening a take (MyAudioWriterOpening.cpp)
    bool openWriterOn(std::unique_ptr<TakeFileStream> stream);
    /** Opens a take in a new `file`, created and claimed at once. A file of that name is
        replaced when `replace` says so, no other take holds it and it can be; else, and when
        someone else creates it first, the take goes to the next free numbered name. */
    bool openNewTake(juce::File file, bool replace);
    /** Append mode: continues the record file in place, or goes beside it. */
    bool appendTake();
    /** Continues the file `claim` holds after its last whole frame, or goes beside it. */
    bool continueInPlace(std::unique_ptr<FileClaim> claim);
    /** Why a file of `layout` cannot be continued by this take; empty when it can. */
    juce::String whyNotContinued(const WaveLayout& layout) const;
    /** A new take beside the record file, which could not take it because of `why`; the user is told. */
    bool goBeside(const juce::String& why);

    // Writing (MyAudioWriter.cpp)
    void startDraining();
    /** The writing thread's loop, from the start of a take until it is stopped or ends. */
    void drain();
    void stopDraining();
    /** Moves what waits in the FIFO to the file, in staging-buffer pieces; whether any moved. */
    bool writeWaitingFrames();
    /** Writes frames [start, start + n) of the staging buffer, going on beside the file when its
        header cannot count them all. */
    void writeStaged(int start, int n);
    /** The take's file can hold no more: the take goes on in a new file beside it. */
    bool continueBeside();
    /** Brings the file's header up to the frames written so far; they reach the system with it. */
    void refreshHeader();
    /** Ends the take: finishes and closes its file, tells what went wrong; false when the take
        did not reach its file in full. */
    bool endTake();
    /** Writes the header, syncs the file to the disk and closes it; false, with the problem
        noted, when any of it failed. */
    bool finishTake();
    void closeWriter();
    /** Keeps what the take's file holds in a new file beside its name, when it was deleted while
        the take ran; the user is told. */
    void keepDeletedFile();
    /** Adds `text` to what popTakeProblem() gives. */
    void tell(const juce::String& text);
    void setTakeFile(const juce::File& file);
    /** m:ss of `frames` at the writer's rate. */
    juce::String takeTime(juce::int64 frames) const;

    // Splitting (MyAudioWriterSplit.cpp)
    /** A mono writer for one channel of a split into `name`, of `source`'s format; null when the
        name holds something other than a regular file, or it cannot be written. */
    std::unique_ptr<juce::AudioFormatWriter> openSplitWriter(const juce::File& name, const juce::AudioFormatReader& source);

    /** Guards recordFile, which the writing thread changes when a take goes on beside its file. */
    mutable juce::CriticalSection nameLock;
    juce::File recordFile;
    std::unique_ptr<juce::AudioFormatWriter> fileWriter;
    TakeFileStream* takeStream = nullptr; // owned by fileWriter
    /** The running (or last) take's format. */
    int writerChannels = 0, writerBits = 0;
    juce::WavAudioFormat format;
    /** Frames the take's file held before it. */
    juce::int64 framesBeforeTake = 0;
    /** Why the last start could not open a file, for the user. */
    juce::String whyNoStart;
    juce::int64 unwrittenFrames = 0;
    juce::CriticalSection problemLock;
    juce::String problem;
    std::atomic<juce::int64> recordedFrames { 0 };
    std::atomic<juce::int64> droppedFrames { 0 };
    double sampleRate;
    int recordMode = overwrite;
    int bitsIndex = 0;
    int numChannels = 0;
    bool splitFiles = false;
    std::atomic<bool> recording { false };
    std::atomic<bool> accepting { false };
    std::unique_ptr<MyRingBuffers> ring;
    juce::AudioBuffer<float> staging;

    /** The writing thread, and what tells it to finish. */
    std::thread drainer;
    std::atomic<bool> finishing { false };
    juce::WaitableEvent wake;

    JUCE_DECLARE_NON_COPYABLE(MyAudioWriter)
};
