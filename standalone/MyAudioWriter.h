#pragma once

#include "MyRingBuffers.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <utility>

class EarlierContentCopy;
class FileClaim;
class TakeFileStream;

/**
    Records the application's output into a WAV file and, on request, splits a finished take into
    one mono WAV file per channel.

    The audio thread hands frames over through push() into a FIFO sized for at least a second;
    frames that do not fit are dropped and counted, never waited for. Everything else runs on the
    message thread: the 100 ms timer writes the waiting frames out, stopRecord() drains the rest.

    While a take runs, its file is a sound file of the take so far for any reader, and for what
    is left when the process dies: every time the timer writes frames, the header is brought up
    to them, and about once a second the file is synced to the disk. When a take stops, the
    record file holds it, on the disk, in every mode. Append mode keeps its writer open for the
    next take; a take that continues a file found on disk is written into a copy
    (LeftoverTakes), which holds the earlier content as a sound file once it is copied and
    replaces the file when the take stops. The earlier content is copied bit for bit on a
    thread of its own (EarlierContentCopy) while the take's frames wait in memory, so the take
    starts at once whatever the size of the file; a take stopped before the copy is over ends
    when it is. A take that did not reach its file in full is reported
    through popTakeProblem(), and the earlier content of the file is never given up for it: a
    write that fails (a full disk) ends the take at once, its file cut to what was written and
    its header true.

    A running take claims its record file (FileClaim): a take of another instance never writes
    into it or replaces it, in any mode, and goes to the next free numbered name instead, as a
    take does beside a file it cannot read or continue.

    Only regular files are opened (FileKinds): a name that holds a pipe, a folder or a link that
    leads nowhere is left as it is, and the take goes to the next name where nothing is. A link
    to a regular file stands for that file: a take writes into it, or into a copy beside it that
    replaces it, and the link stays.
*/
class MyAudioWriter : private juce::Timer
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
    /** Buffer of the split files' streams; a take's own file is written unbuffered. */
    static constexpr int streamBufferBytes = 32768;
    /** Timer ticks (100 ms) from one sync of a running take's file to the disk to the next. */
    static constexpr int ticksPerSync = 10;

    MyAudioWriter(const juce::File& recordFile, double sampleRate, int numChannels);
    ~MyAudioWriter() override;

    /** Changes the channel count; refused (false) while recording, as the audio thread feeds the
        FIFO then. Callers that feed it must hold their audio lock around this call. */
    bool setNumChannels(int n);
    int getNumChannels() const noexcept { return numChannels; }
    double getSampleRate() const noexcept { return sampleRate; }

    void setRecordMode(int mode) noexcept { recordMode = mode; }
    /** 0: 16-bit integer, 1: 24-bit integer, 2: 32-bit float; anything else reads as 0. */
    void setRecordBits(int index) noexcept { bitsIndex = (index >= 0 && index <= 2) ? index : 0; }
    int getBitsPerSample() const noexcept;
    void setSplitFiles(bool on) noexcept { splitFiles = on; }
    /** Takes effect at the next take; a file kept open for appending is closed first. */
    void setRecordFile(const juce::File& file);
    juce::File getRecordFile() const { return recordFile; }

    /** Opens the record file for a new take as the record mode says; false when no file could
        be opened (the folder is created when missing). */
    bool resetWriter();

    /** Opens the take and starts the timer; false (not recording, and a problem to pop naming
        the cause) when no file could be opened. A second start while recording does nothing and
        returns true. */
    bool startRecord();
    /** Drains the FIFO into the file and makes the record file hold the take on the disk; then,
        except in append mode, closes the file and splits it when asked. Append mode keeps the
        file open for the next take. False (and a problem to pop) when the take did not reach the
        record file in full. A take whose earlier content is still being copied ends once the
        copy is over (isEnding(), settleTake()); a problem then is told through popTakeProblem(). */
    bool stopRecord();
    /** A stopped take waits for the copy of its file's earlier content to be over. */
    bool isEnding() const noexcept { return copying != nullptr && ! recording.load(); }
    /** Waits until the copy of the earlier content of an append take is over, writes the frames
        held meanwhile, and ends the take when it was stopped; false when that take did not reach
        the record file in full. Returns at once when no copy runs. */
    bool settleTake();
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
    /** What went wrong with the takes that stopped since the last call, for the user; empty
        when nothing did. */
    juce::String popTakeProblem() { return std::exchange(problem, {}); }

    /** `file` itself while it does not exist, else the first free "name (n).ext", n from 2 (a
        name that already ends in "(n)" counts on from n). */
    static juce::File firstFreeTakeName(const juce::File& file);

    /** Reads every channel of `buffer` in one call; integer sample data is scaled by 1/2^31. */
    static void readFromAudioReaderMulti(juce::AudioBuffer<float>& buffer, juce::AudioFormatReader* reader,
                                         int startSample, int numSamples, juce::int64 readerStartSample);

private:
    void timerCallback() override;
    /** Moves what waits in the FIFO to the file, in staging-buffer pieces; whether any moved. */
    bool writeWaitingFrames();
    /** Brings the file's header up to the frames written so far; they reach the system with it. */
    void refreshHeader();
    bool openWriterOn(const juce::File& file);
    /** Opens a take in a new `file`, created and claimed at once. A file of that name is
        replaced when `replace` says so and no other take holds it; else, and when someone else
        creates it first, the take goes to the next free numbered name. */
    bool openNewTake(juce::File file, bool replace);
    /** Append mode: goes on in the writer the last take left open, continues the file on disk
        through a copy, or, when another take holds the file or it cannot be read or continued,
        opens a new take beside it. */
    bool appendTake();
    /** Continues the claimed `file` (the record file, or the file its link leads to) through a
        copy, or goes beside it when it cannot be continued; the claim is held while the take runs. */
    bool continueExistingFile(std::unique_ptr<FileClaim> claim, const juce::File& file);
    /** Starts taking frames; the file is open. */
    void beginTake();
    /** Waits for the copy to be over (at once when the timer saw it finish); then the held frames
        go after the earlier content, or, when it could not be made, the take goes beside the
        file with them. */
    void collectCopy();
    /** Moves what waits in the FIFO to the frames held while the copy runs; whether any moved. */
    bool holdWaitingFrames();
    void writeHeldFrames();
    /** The frames of the take that `written`'s header counts. */
    juce::int64 takeFramesUnderHeader(const juce::File& written) const;
    /** A reader of `file`; null when it cannot be opened or read as WAV. */
    std::unique_ptr<juce::AudioFormatReader> readerOf(const juce::File& file);
    /** Ends the take: finishes its file, keeps an append writer open and closes (and splits)
        any other; false when the take did not reach the record file in full. */
    bool endTake();
    /** Adds `text` to what popTakeProblem() gives. */
    void tell(const juce::String& text);
    /** m:ss of `frames` at the writer's rate. */
    juce::String takeTime(juce::int64 frames) const;
    /** Writes the header, syncs the file to the disk and, for a take into a copy, puts the copy
        in the record file's place; false, with the problem noted, when any of it failed. */
    bool finishTake();
    /** Whether the record file is still the one the last append take left (no one replaced or
        changed it since), so that the writer kept open on it may go on. */
    bool leftFileUnchanged() const;
    void closeWriter();
    /** A mono writer for one channel of a split into `name`, of `source`'s format; null when the
        name holds something other than a regular file, or it cannot be written. */
    std::unique_ptr<juce::AudioFormatWriter> openSplitWriter(const juce::File& name, const juce::AudioFormatReader& source);

    juce::File recordFile;
    std::unique_ptr<juce::AudioFormatWriter> fileWriter;
    TakeFileStream* takeStream = nullptr; // owned by fileWriter
    int writerChannels = 0, writerBits = 0;
    juce::WavAudioFormat format;
    /** When appending to a file found on disk, the take goes into this copy, which replaces that
        file (copyReplaces: the record file, or the file its link leads to) when the take stops. */
    juce::File replaceWhenStopped, copyReplaces;
    /** Runs from the start of such a take until the earlier content is in the copy. */
    std::unique_ptr<EarlierContentCopy> copying;
    /** The take's frames while the copy runs. */
    juce::AudioBuffer<float> held;
    int heldFrames = 0;
    /** Frames the take's file held before it. */
    juce::int64 framesBeforeTake = 0;
    /** Why the last start could not open a file, for the user. */
    juce::String whyNoStart;
    /** Held while the take writes into that copy: a start of another instance leaves it alone. */
    std::unique_ptr<FileClaim> copyClaim;
    /** Held while a take runs on the record file (writes into it, or its copy will replace it):
        a take of another instance goes beside it. */
    std::unique_ptr<FileClaim> takeClaim;
    int ticksSinceSync = 0;
    /** The record file as the last append take left it: the writer open on it may go on. */
    juce::uint64 leftFileId = 0;
    juce::int64 leftFileSize = -1;
    juce::int64 unwrittenFrames = 0;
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

    JUCE_DECLARE_NON_COPYABLE(MyAudioWriter)
};
