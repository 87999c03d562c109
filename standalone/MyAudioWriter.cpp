// MyAudioWriter: a take's life, from its start to its end, and the writing of its frames.
#include "MyAudioWriter.h"

#include "FileClaim.h"
#include "TakeFileStream.h"

#include <cmath>

namespace
{
constexpr int bitsTable[3] = { 16, 24, 32 };

/** A second of output and one staging piece more wait in the FIFO, so a late round loses nothing. */
unsigned int ringFramesFor(double sampleRate)
{
    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    return (unsigned int) (std::ceil(rate) + MyAudioWriter::stagingFrames);
}
} // namespace

MyAudioWriter::MyAudioWriter(const juce::File& file, double rate, int channels)
    : recordFile(file), sampleRate(rate)
{
    ring = std::make_unique<MyRingBuffers>(ringFramesFor(rate), false);
    setNumChannels(juce::jmax(1, channels));
}

MyAudioWriter::~MyAudioWriter()
{
    stopRecord();
    closeWriter();
}

bool MyAudioWriter::setNumChannels(int n)
{
    if (recording.load())
        return false;
    n = juce::jlimit(1, (int) MyRingBuffers::maxChannels - 1, n);
    if (n != numChannels)
    {
        numChannels = n;
        ring->SetNumChannels((unsigned int) n);
        staging.setSize(n, stagingFrames);
    }
    return true;
}

int MyAudioWriter::getBitsPerSample() const noexcept
{
    return bitsTable[bitsIndex];
}

void MyAudioWriter::setRecordFile(const juce::File& file)
{
    setTakeFile(file);
}

void MyAudioWriter::setTakeFile(const juce::File& file)
{
    const juce::ScopedLock lock(nameLock);
    recordFile = file;
}

juce::File MyAudioWriter::getRecordFile() const
{
    const juce::ScopedLock lock(nameLock);
    return recordFile;
}

juce::String MyAudioWriter::popTakeProblem()
{
    const juce::ScopedLock lock(problemLock);
    return std::exchange(problem, {});
}

void MyAudioWriter::tell(const juce::String& text)
{
    const juce::ScopedLock lock(problemLock);
    problem += (problem.isEmpty() ? "" : "\n") + text;
}

juce::String MyAudioWriter::takeTime(juce::int64 frames) const
{
    const auto seconds = (juce::int64) ((double) frames / (sampleRate > 0.0 ? sampleRate : 44100.0));
    return juce::String(seconds / 60) + ":" + juce::String(seconds % 60).paddedLeft('0', 2);
}

bool MyAudioWriter::resetWriter()
{
    closeWriter();
    // The take's format, for all of it: the options may change while it runs.
    writerChannels = numChannels;
    writerBits = getBitsPerSample();
    bool opened = false;
    switch (recordMode)
    {
        case overwrite:
            opened = openNewTake(getRecordFile(), true);
            break;
        case append:
            opened = appendTake();
            break;
        case rename:
            opened = openNewTake(getRecordFile(), false);
            break;
        default:
            break;
    }
    return opened;
}

bool MyAudioWriter::startRecord()
{
    if (recording.load())
        return true;
    stopDraining(); // a take that ended by itself (a full disk) left its thread to be joined
    // The take starts at the click: its frames wait in the FIFO while its file is opened, which
    // in append mode reads the file's layout first. No push is in flight (stopAccepting()), so
    // the FIFO may be reset.
    ring->Reset(0, 0);
    recordedFrames = 0;
    droppedFrames = 0;
    unwrittenFrames = 0;
    accepting = true;
    recording = true; // after accepting: a feeder that sees the take running finds it accepting
    whyNoStart = "the file could not be made or written";
    if (auto& hook = beforeOpening())
        hook();
    if (! resetWriter())
    {
        // What came meanwhile stays unread in the FIFO; the next take resets it.
        accepting = false;
        recording = false;
        tell("No take could be started in " + getRecordFile().getFullPathName() + ": " + whyNoStart + ".");
        return false;
    }
    startDraining();
    return true;
}

void MyAudioWriter::startDraining()
{
    finishing = false;
    wake.reset();
    drainer = std::thread([this] { drain(); });
}

bool MyAudioWriter::stopRecord()
{
    accepting = false;
    const bool wasRecording = recording.exchange(false);
    stopDraining(); // writes what still waits
    // A take that ended by itself (a full disk) was finished and told by its thread.
    if (! wasRecording || fileWriter == nullptr)
        return true;
    const bool ok = endTake();
    if (recordMode != append && splitFiles)
        splitOut();
    return ok;
}

void MyAudioWriter::stopDraining()
{
    if (! drainer.joinable())
        return;
    finishing = true;
    wake.signal();
    drainer.join();
}

void MyAudioWriter::drain()
{
    for (;;)
    {
        if (auto& hook = beforeEachRound())
            hook();
        // Read before the last round: the frames pushed before the stop are written in it.
        const bool last = finishing.load();
        if (writeWaitingFrames())
            refreshHeader();
        if (unwrittenFrames > 0 && ! last)
        {
            // The disk is full (or the file gone): the take ends where its file ends, and the user
            // is told now rather than when they stop a take that no longer grows; told before the
            // take shows as over, so that whoever sees it over finds why. A stop meanwhile finds
            // the file closed once it has joined this thread. A feeder's next start takes its audio
            // lock before the FIFO is reset, so no push is in flight then.
            accepting = false;
            endTake();
            recording = false;
            return;
        }
        if (last)
            return;
        // No sync here: the take's stream syncs its file on a thread of its own.
        wake.wait(drainIntervalMs);
    }
}

std::function<void()>& MyAudioWriter::beforeEachRound()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& MyAudioWriter::beforeOpening()
{
    static std::function<void()> hook;
    return hook;
}

bool MyAudioWriter::writeWaitingFrames()
{
    unsigned int available = ring->AvailForGet();
    const bool any = available > 0;
    while (available > 0)
    {
        const unsigned int n = juce::jmin(available, (unsigned int) stagingFrames);
        ring->Get(const_cast<float**>(staging.getArrayOfWritePointers()), n, false);
        writeStaged(0, (int) n);
        available -= n;
    }
    return any;
}

void MyAudioWriter::writeStaged(int start, int n)
{
    const auto frameBytes = (juce::int64) writerChannels * writerBits / 8;
    if (fileWriter != nullptr && frameBytes > 0)
    {
        // A file found on disk whose header cannot count more (a RIFF file near 4 GB with no room
        // for the sizes of a longer one) takes what it can; the rest goes on beside it.
        const auto room = takeStream->roomLeft() / frameBytes;
        if (room < n)
        {
            writeStaged(start, (int) room);
            if (continueBeside())
                writeStaged(start + (int) room, n - (int) room);
            else
                unwrittenFrames += n - room;
            return;
        }
    }
    if (n <= 0)
        return;
    if (fileWriter != nullptr && fileWriter->writeFromAudioSampleBuffer(staging, start, n))
        recordedFrames += n;
    else
        unwrittenFrames += n;
}

bool MyAudioWriter::continueBeside()
{
    const auto full = getRecordFile();
    const auto before = recordedFrames.load();
    if (! finishTake())
        return false;
    if (! openNewTake(full, false))
    {
        tell("The take filled " + full.getFullPathName() + " to the most its header can count, and could not go on beside it: "
             + whyNoStart + ".");
        return false;
    }
    recordedFrames = before; // the take goes on
    tell("The take filled " + full.getFullPathName() + " to the most its header can count (4 GB) at " + takeTime(before)
         + ", and goes on in " + getRecordFile().getFullPathName() + ".");
    return true;
}

void MyAudioWriter::refreshHeader()
{
    if (fileWriter != nullptr)
        fileWriter->flush();
}

bool MyAudioWriter::endTake()
{
    const bool ok = finishTake();
    if (const auto dropped = droppedFrames.load(); dropped > 0)
        tell("The take in " + getRecordFile().getFullPathName() + " lost " + juce::String((double) dropped / sampleRate, 3)
             + " s (" + juce::String(dropped) + " frames): they came faster than they could be written, and were dropped.");
    return ok;
}

bool MyAudioWriter::finishTake()
{
    bool complete = fileWriter != nullptr && unwrittenFrames == 0;
    juce::int64 held = 0;
    if (fileWriter != nullptr)
    {
        fileWriter->flush();   // the header, for the frames so far
        takeStream->syncEnd(); // to the disk
        complete = complete && takeStream->allWritten();
        held = takeStream->takeBytesUnderHeader() / juce::jmax(1, writerChannels * writerBits / 8);
        if (takeStream->getFile().isUnnamed())
            keepDeletedFile();
    }
    const bool continued = framesBeforeTake > 0;
    closeWriter();
    if (complete)
        return true;
    // What the header says, not what this writer counted: a write that failed part of the way
    // may have left whole frames that the header counts.
    tell("Recording stopped: the take could not be written in full to " + getRecordFile().getFullPathName()
         + " (is the disk full?)\nThe file holds " + (continued ? "its earlier content and " : "") + "the take up to "
         + takeTime(held) + ".");
    return false;
}

void MyAudioWriter::keepDeletedFile()
{
    // The file's content lives as long as it is open: a new name beside the old one keeps it.
    const auto gone = getRecordFile();
    const auto kept = firstFreeTakeName(gone);
    FileClaim claim(kept, FileClaim::Open::createNew);
    if (! claim.isHeld())
    {
        tell(gone.getFullPathName() + " was deleted while the take ran, and the take could not be kept beside it ("
             + claim.getError() + ").");
        return;
    }
    const bool whole = takeStream->getFile().copyTo(claim.getFile());
    setTakeFile(kept);
    tell(gone.getFullPathName() + " was deleted while the take ran: the take"
         + (framesBeforeTake > 0 ? juce::String(", after the file's earlier content,") : juce::String()) + " is kept in "
         + kept.getFullPathName() + (whole ? "." : ", in part only (is the disk full?)."));
}

void MyAudioWriter::closeWriter()
{
    fileWriter.reset(); // its header, the file synced and closed, its claim let go
    takeStream = nullptr;
}

void MyAudioWriter::push(const float* const* channels, int numFrames) noexcept
{
    if (! accepting.load() || numFrames <= 0)
        return;
    if (ring->AvailForPut() < (unsigned int) numFrames)
    {
        droppedFrames += numFrames;
        return;
    }
    ring->Put(const_cast<float**>(channels), (unsigned int) numFrames, false);
}
