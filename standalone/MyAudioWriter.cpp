#include "MyAudioWriter.h"

#include "FileClaim.h"
#include "LeftoverTakes.h"
#include "SoundFileLength.h"
#include "SplitFileNames.h"
#include "TakeFileStream.h"

#include <cmath>

namespace
{
constexpr int bitsTable[3] = { 16, 24, 32 };

/** A second of output and one staging piece more wait in the FIFO, so a late timer loses nothing. */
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
    if (file == recordFile)
        return;
    if (! recording.load())
        closeWriter();
    recordFile = file;
}

bool MyAudioWriter::openWriterOn(const juce::File& file)
{
    closeWriter();
    if (! file.getParentDirectory().createDirectory())
        return false;
    // Unbuffered: what the writer writes reaches the system at once, and outlives the process.
    // The writer hands over whole blocks and the stream the header in one piece.
    auto output = std::make_unique<juce::FileOutputStream>(file, 0);
    if (output->failedToOpen())
        return false;
    output->setPosition(0);
    output->truncate();
    auto stream = std::make_unique<TakeFileStream>(std::move(output));
    auto* writer = format.createWriterFor(stream.get(), sampleRate, (unsigned int) numChannels,
                                          getBitsPerSample(), {}, 0);
    if (writer == nullptr)
        return false;
    takeStream = stream.release(); // the writer owns it now
    fileWriter.reset(writer);
    writerChannels = numChannels;
    writerBits = getBitsPerSample();
    recordedFrames = 0;
    return true;
}

void MyAudioWriter::closeWriter()
{
    // A file someone changed since the last append take stopped keeps their changes: the
    // writer's last header goes nowhere.
    if (fileWriter != nullptr && leftFileSize >= 0 && ! leftFileUnchanged())
        takeStream->detach();
    fileWriter.reset();
    takeStream = nullptr;
    leftFileSize = -1;
}

bool MyAudioWriter::leftFileUnchanged() const
{
    return leftFileSize >= 0 && recordFile.getFileIdentifier() == leftFileId && recordFile.getSize() == leftFileSize;
}

bool MyAudioWriter::finishTake()
{
    const bool intoCopy = replaceWhenStopped != juce::File();
    const auto written = intoCopy ? replaceWhenStopped : recordFile;
    bool complete = fileWriter != nullptr && unwrittenFrames == 0;
    if (fileWriter != nullptr)
    {
        fileWriter->flush(); // the header, for the frames so far
        takeStream->flush(); // to the disk
        complete = complete && takeStream->allWritten();
    }

    // The copy holds the earlier content and the take: only a complete one replaces the file.
    juce::String failure;
    if (! complete)
        failure = "Recording stopped: the take could not be written in full to " + written.getFullPathName()
                  + " (is the disk full?)\nThe file holds " + (intoCopy ? "the earlier content and " : "")
                  + "the take up to " + takeTime(recordedFrames.load()) + "."
                  + (intoCopy ? "\n" + recordFile.getFullPathName() + " keeps its earlier content." : juce::String());
    else if (intoCopy && ! replaceWhenStopped.replaceFileIn(recordFile))
        failure = "The take could not replace " + recordFile.getFullPathName()
                  + "\nIt is kept with the earlier content in " + replaceWhenStopped.getFullPathName();
    // From here the writer goes on in the record file itself, or the copy stays for the user.
    replaceWhenStopped = juce::File();
    copyClaim.reset();
    takeClaim.reset();
    if (failure.isEmpty())
        return true;

    // Nothing more goes into this file: the next take starts from what the disk holds.
    fileWriter.reset();
    takeStream = nullptr;
    tell(failure);
    return false;
}

std::unique_ptr<juce::AudioFormatReader> MyAudioWriter::readerOf(const juce::File& file)
{
    // A file the user cannot read gives no stream, and the WAV reader must not be handed none.
    auto stream = file.createInputStream();
    if (stream == nullptr)
        return {};
    return std::unique_ptr<juce::AudioFormatReader>(format.createReaderFor(stream.release(), true));
}

juce::String MyAudioWriter::takeTime(juce::int64 frames) const
{
    const auto seconds = (juce::int64) ((double) frames / (sampleRate > 0.0 ? sampleRate : 44100.0));
    return juce::String(seconds / 60) + ":" + juce::String(seconds % 60).paddedLeft('0', 2);
}

void MyAudioWriter::tell(const juce::String& text)
{
    problem += (problem.isEmpty() ? "" : "\n") + text;
}

bool MyAudioWriter::continueExistingFile(std::unique_ptr<FileClaim> claim)
{
    const auto old = readerOf(recordFile);
    const bool matches = old != nullptr && old->sampleRate == sampleRate
                         && (int) old->numChannels == numChannels
                         && (int) old->bitsPerSample == getBitsPerSample()
                         && old->usesFloatingPointData == (getBitsPerSample() == 32);
    if (! matches)
    {
        // A file this take cannot continue stays untouched; the take goes beside it.
        claim.reset();
        return openNewTake(recordFile, false);
    }

    auto copy = LeftoverTakes::makeCopy(recordFile);
    if (copy.claim == nullptr)
        return false;
    if (! openWriterOn(copy.file))
    {
        copy.file.deleteFile();
        return false;
    }
    // A file cut short (its writer died) announces frames it does not hold: the take goes on
    // after the last frame there is, not after a stretch of made-up silence.
    const juce::int64 length = SoundFileLength::framesPresent(recordFile, *old);
    for (juce::int64 position = 0; position < length; position += stagingFrames)
    {
        const int count = (int) juce::jmin((juce::int64) stagingFrames, length - position);
        readFromAudioReaderMulti(staging, old.get(), 0, count, position);
        if (! fileWriter->writeFromAudioSampleBuffer(staging, 0, count))
        {
            closeWriter();
            copy.file.deleteFile();
            return false;
        }
        refreshHeader(); // whenever the process dies, the copy reads as what it holds
    }
    replaceWhenStopped = copy.file;
    copyClaim = std::move(copy.claim);
    takeClaim = std::move(claim);
    return true;
}

bool MyAudioWriter::openNewTake(juce::File file, bool replace)
{
    if (! file.getParentDirectory().createDirectory())
        return false;
    for (int round = 0; round < 10000; ++round)
    {
        if (file.existsAsFile() && replace)
        {
            // Overwrite replaces an earlier take, never one that a take of another instance
            // is writing (or will replace): that one is left to it.
            const FileClaim current(file, FileClaim::Open::existing);
            if (current.getOutcome() == FileClaim::Outcome::heldByOther)
                replace = false;
            else if (! file.deleteFile())
                return false;
        }
        if (file.exists())
        {
            file = firstFreeTakeName(file);
            continue;
        }
        // Created and claimed in one step: of two instances starting at once, one gets the
        // name and the other the next one.
        auto claim = std::make_unique<FileClaim>(file, FileClaim::Open::createNew);
        if (claim->isHeld())
        {
            if (! openWriterOn(file))
            {
                file.deleteFile();
                return false;
            }
            recordFile = file;
            takeClaim = std::move(claim);
            return true;
        }
        if (claim->getOutcome() != FileClaim::Outcome::exists)
            return false;
        replace = false; // made meanwhile by someone else: theirs
    }
    return false;
}

bool MyAudioWriter::appendTake()
{
    auto claim = std::make_unique<FileClaim>(recordFile, FileClaim::Open::existing);
    const auto outcome = claim->getOutcome();
    if (fileWriter != nullptr && outcome == FileClaim::Outcome::held && leftFileUnchanged()
        && writerChannels == numChannels && writerBits == getBitsPerSample())
    {
        recordedFrames = 0;
        takeClaim = std::move(claim);
        return true; // continues after the last frame of the previous take
    }
    // Another instance's take holds the file now: the header of ours goes nowhere.
    if (fileWriter != nullptr && outcome == FileClaim::Outcome::heldByOther)
        takeStream->detach();
    closeWriter();

    if (outcome == FileClaim::Outcome::held)
        return continueExistingFile(std::move(claim));
    claim.reset();
    // Another take's file, or one that cannot be opened, stays as it is; the take goes beside it.
    return openNewTake(recordFile, false);
}

bool MyAudioWriter::resetWriter()
{
    bool opened = false;
    switch (recordMode)
    {
        case overwrite:
            closeWriter();
            opened = openNewTake(recordFile, true);
            break;
        case append:
            opened = appendTake();
            break;
        case rename:
            closeWriter();
            opened = openNewTake(recordFile, false);
            break;
        default:
            closeWriter();
            break;
    }
    ring->Reset(0, 0);
    return opened;
}

bool MyAudioWriter::startRecord()
{
    if (recording.load())
        return true;
    unwrittenFrames = 0;
    if (! resetWriter())
    {
        tell("No take could be started in " + recordFile.getFullPathName()
             + ": the file could not be made or written (is the disk full, or the folder read-only?)");
        return false;
    }
    droppedFrames = 0;
    ticksSinceSync = 0;
    recording = true;
    accepting = true;
    startTimer(100);
    return true;
}

bool MyAudioWriter::stopRecord()
{
    accepting = false;
    bool ok = true;
    if (recording.exchange(false))
    {
        writeWaitingFrames();
        ok = endTake();
    }
    stopTimer();
    return ok;
}

bool MyAudioWriter::endTake()
{
    const bool ok = finishTake();
    if (recordMode == append)
    {
        leftFileId = recordFile.getFileIdentifier();
        leftFileSize = fileWriter != nullptr ? recordFile.getSize() : -1;
    }
    else
    {
        closeWriter();
        if (splitFiles)
            splitOut();
    }
    return ok;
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

void MyAudioWriter::timerCallback()
{
    if (writeWaitingFrames())
        refreshHeader();
    if (unwrittenFrames > 0 && recording.exchange(false))
    {
        // The disk is full (or the file gone): the take ends where its file ends, and the user
        // is told now rather than when they stop a take that no longer grows. A feeder's next
        // start takes its audio lock before the FIFO is reset, so no push is in flight then.
        accepting = false;
        stopTimer();
        endTake();
        return;
    }
    // The system writes the file out in its own time, which a power cut does not wait for.
    if (++ticksSinceSync >= ticksPerSync && fileWriter != nullptr)
    {
        takeStream->flush();
        ticksSinceSync = 0;
    }
}

void MyAudioWriter::refreshHeader()
{
    if (fileWriter != nullptr)
        fileWriter->flush();
}

bool MyAudioWriter::writeWaitingFrames()
{
    unsigned int available = ring->AvailForGet();
    const bool any = available > 0;
    while (available > 0)
    {
        const unsigned int n = juce::jmin(available, (unsigned int) stagingFrames);
        ring->Get(const_cast<float**>(staging.getArrayOfWritePointers()), n, false);
        if (fileWriter != nullptr && fileWriter->writeFromAudioSampleBuffer(staging, 0, (int) n))
            recordedFrames += n;
        else
            unwrittenFrames += n;
        available -= n;
    }
    return any;
}

void MyAudioWriter::splitOut()
{
    if (numChannels < SplitFileNames::minChannels || numChannels > SplitFileNames::maxChannels)
        return;
    for (int i = 0; i < numChannels; ++i)
        SplitFileNames::monoFileFor(recordFile, numChannels, i).deleteFile();

    const auto reader = readerOf(recordFile);
    if (reader == nullptr)
        return;
    const int channels = (int) reader->numChannels;
    if (channels < SplitFileNames::minChannels || channels > SplitFileNames::maxChannels)
        return;

    juce::AudioBuffer<float> pieces(channels, splitFrames);
    std::vector<std::unique_ptr<juce::AudioFormatWriter>> writers;
    for (int i = 0; i < channels; ++i)
    {
        const auto file = SplitFileNames::monoFileFor(recordFile, channels, i);
        auto stream = std::make_unique<juce::FileOutputStream>(file, streamBufferBytes);
        juce::AudioFormatWriter* writer = stream->failedToOpen()
                                              ? nullptr
                                              : format.createWriterFor(stream.get(), reader->sampleRate, 1,
                                                                       (int) reader->bitsPerSample, {}, 0);
        if (writer != nullptr)
            stream.release();
        writers.emplace_back(writer);
    }

    for (juce::int64 position = 0; position < reader->lengthInSamples; position += splitFrames)
    {
        const int count = (int) juce::jmin((juce::int64) splitFrames, reader->lengthInSamples - position);
        readFromAudioReaderMulti(pieces, reader.get(), 0, count, position);
        for (int i = 0; i < channels; ++i)
            if (writers[(size_t) i] != nullptr)
            {
                const float* channel = pieces.getReadPointer(i);
                writers[(size_t) i]->writeFromFloatArrays(&channel, 1, count);
            }
    }
}

void MyAudioWriter::readFromAudioReaderMulti(juce::AudioBuffer<float>& buffer, juce::AudioFormatReader* reader,
                                             int startSample, int numSamples, juce::int64 readerStartSample)
{
    if (numSamples <= 0 || reader == nullptr)
        return;
    const int channels = buffer.getNumChannels();
    int* destinations[MyRingBuffers::maxChannels] = {};
    const int usable = juce::jmin(channels, (int) MyRingBuffers::maxChannels);
    for (int c = 0; c < usable; ++c)
        destinations[c] = reinterpret_cast<int*>(buffer.getWritePointer(c, startSample));

    reader->read(destinations, usable, readerStartSample, numSamples, true);

    if (! reader->usesFloatingPointData)
        for (int c = 0; c < usable; ++c)
        {
            auto* samples = buffer.getWritePointer(c, startSample);
            const auto* asInt = reinterpret_cast<const int*>(samples);
            for (int k = 0; k < numSamples; ++k)
                samples[k] = (float) asInt[k] * 4.656613e-10f;
        }
}

juce::File MyAudioWriter::firstFreeTakeName(const juce::File& file)
{
    if (! file.exists())
        return file;
    auto stem = file.getFileNameWithoutExtension().trimEnd();
    int number = 1;
    const int open = stem.lastIndexOfChar('(');
    if (stem.endsWithChar(')') && open >= 0)
    {
        const auto digits = stem.substring(open + 1, stem.length() - 1);
        if (digits.isNotEmpty() && digits.containsOnly("0123456789"))
        {
            number = digits.getIntValue();
            stem = stem.substring(0, open).trimEnd();
        }
    }
    juce::File candidate;
    do
        candidate = file.getSiblingFile(stem + " (" + juce::String(++number) + ")" + file.getFileExtension());
    while (candidate.exists());
    return candidate;
}
