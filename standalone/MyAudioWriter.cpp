#include "MyAudioWriter.h"

#include "EarlierContentCopy.h"
#include "FileClaim.h"
#include "FileKinds.h"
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
    settleTake(); // a take must not lose its earlier content for a quit
    stopRecord();
    closeWriter();
}

bool MyAudioWriter::setNumChannels(int n)
{
    // The frames held while a copy runs, and the copy's writer, have the channels they have.
    if (recording.load() || (copying != nullptr && n != numChannels))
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
    {
        settleTake();
        closeWriter();
    }
    recordFile = file;
}

bool MyAudioWriter::openWriterOn(const juce::File& file)
{
    closeWriter();
    // Unbuffered: what the writer writes reaches the system at once, and outlives the process.
    // The writer hands over whole blocks and the stream the header in one piece.
    auto output = std::make_unique<juce::FileOutputStream>(file, 0);
    if (output->failedToOpen())
    {
        whyNoStart = output->getStatus().getErrorMessage();
        return false;
    }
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
                  + "the take up to " + takeTime(takeFramesUnderHeader(written)) + "."
                  + (intoCopy ? "\n" + copyReplaces.getFullPathName() + " keeps its earlier content." : juce::String());
    else if (intoCopy && ! replaceWhenStopped.replaceFileIn(copyReplaces))
        failure = "The take could not replace " + copyReplaces.getFullPathName()
                  + "\nIt is kept with the earlier content in " + replaceWhenStopped.getFullPathName();
    // From here the writer goes on in the record file itself, or the copy stays for the user.
    replaceWhenStopped = juce::File();
    copyReplaces = juce::File();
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

juce::int64 MyAudioWriter::takeFramesUnderHeader(const juce::File& written) const
{
    // What the header says after the failed write, not what this writer counted: a write that
    // failed part of the way may have left whole frames that the header counts.
    const auto data = SoundFileLength::waveData(written, writerChannels * writerBits / 8);
    return data ? juce::jmax((juce::int64) 0, data->announcedFrames - framesBeforeTake) : recordedFrames.load();
}

std::unique_ptr<juce::AudioFormatReader> MyAudioWriter::readerOf(const juce::File& file)
{
    // A file the user cannot read gives no stream, and the WAV reader must not be handed none;
    // a named pipe is never opened, as its open waits for a writer.
    if (! FileKinds::isRegularFile(file))
        return {};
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

bool MyAudioWriter::continueExistingFile(std::unique_ptr<FileClaim> claim, const juce::File& file)
{
    const int frameBytes = numChannels * getBitsPerSample() / 8;
    auto old = readerOf(file);
    const bool matches = old != nullptr && old->sampleRate == sampleRate
                         && (int) old->numChannels == numChannels
                         && (int) old->bitsPerSample == getBitsPerSample()
                         && old->usesFloatingPointData == (getBitsPerSample() == 32);
    const auto data = matches ? SoundFileLength::waveData(file, frameBytes) : std::nullopt;
    // A file this take cannot continue stays untouched, and so does one whose other chunks (a
    // title, markers) the copy's header would not keep: the take goes beside it.
    if (! data || data->otherChunks)
    {
        claim.reset();
        return openNewTake(recordFile, false);
    }

    const auto earlierBytes = data->start + data->frames * frameBytes;
    if (const auto free = file.getParentDirectory().getBytesFreeOnVolume(); free < earlierBytes)
    {
        whyNoStart = "appending to it needs room on the disk for a copy of it (" + juce::File::descriptionOfSizeInBytes(earlierBytes)
                     + "), and " + juce::File::descriptionOfSizeInBytes(free) + " are free";
        return false;
    }
    auto copy = LeftoverTakes::makeCopy(file);
    if (copy.claim == nullptr)
    {
        whyNoStart = "no copy of it could be made beside it";
        return false;
    }
    if (! openWriterOn(copy.file))
    {
        copy.file.deleteFile();
        return false;
    }
    // The take goes on after the last whole frame there is: not after a stretch of made-up
    // silence in a file cut short, nor over frames that its header does not count yet.
    old->lengthInSamples = data->frames;
    framesBeforeTake = data->frames;
    copying = std::make_unique<EarlierContentCopy>(std::move(old), data->frames, *fileWriter);
    replaceWhenStopped = copy.file;
    copyReplaces = file;
    copyClaim = std::move(copy.claim);
    takeClaim = std::move(claim);
    return true;
}

bool MyAudioWriter::openNewTake(juce::File file, bool replace)
{
    if (! file.getParentDirectory().createDirectory())
    {
        whyNoStart = "its folder could not be made";
        return false;
    }
    // Overwrite through a link replaces the file the link leads to, and the link stays.
    if (replace)
        file = FileKinds::standsFor(file);
    for (int round = 0; round < 10000; ++round)
    {
        if (replace && FileKinds::nameTaken(file))
        {
            // Overwrite replaces an earlier take: a regular file, never a pipe, a folder or a
            // link that leads nowhere, and never one that a take of another instance is writing
            // (or will replace): that one is left to it.
            const FileClaim current(file, FileClaim::Open::existing);
            if (FileKinds::isLink(file) || ! FileKinds::isRegularFile(file)
                || current.getOutcome() == FileClaim::Outcome::heldByOther)
                replace = false;
            else if (! file.deleteFile())
            {
                whyNoStart = "the file could not be replaced";
                return false;
            }
        }
        if (FileKinds::nameTaken(file))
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
            framesBeforeTake = 0;
            return true;
        }
        if (claim->getOutcome() != FileClaim::Outcome::exists)
        {
            whyNoStart = "the file could not be made (" + claim->getError() + ")";
            return false;
        }
        replace = false; // made meanwhile by someone else: theirs
    }
    whyNoStart = "no free name was found beside it";
    return false;
}

bool MyAudioWriter::appendTake()
{
    // A link to a regular file stands for that file: its copy goes beside it and replaces it,
    // and the link stays.
    const auto file = FileKinds::standsFor(recordFile);
    auto claim = std::make_unique<FileClaim>(file, FileClaim::Open::existing);
    const auto outcome = claim->getOutcome();
    if (fileWriter != nullptr && outcome == FileClaim::Outcome::held && leftFileUnchanged()
        && writerChannels == numChannels && writerBits == getBitsPerSample())
    {
        const auto data = SoundFileLength::waveData(file, writerChannels * writerBits / 8);
        framesBeforeTake = data ? data->announcedFrames : 0;
        takeClaim = std::move(claim);
        return true; // continues after the last frame of the previous take
    }
    // Another instance's take holds the file now: the header of ours goes nowhere.
    if (fileWriter != nullptr && outcome == FileClaim::Outcome::heldByOther)
        takeStream->detach();
    closeWriter();

    if (outcome == FileClaim::Outcome::held)
        return continueExistingFile(std::move(claim), file);
    claim.reset();
    // Another take's file, or one that cannot be opened or is no regular file (a pipe), stays
    // as it is; the take goes beside it.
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
    if (copying != nullptr)
    {
        if (recordMode == append && writerChannels == numChannels && writerBits == getBitsPerSample())
        {
            // The last take still waits for the copy of the earlier content: this one follows it
            // into the same copy, and both reach the record file when the copy is over.
            framesBeforeTake = copying->getFrames() + heldFrames;
            beginTake();
            return true;
        }
        settleTake();
    }
    unwrittenFrames = 0;
    whyNoStart = "the file could not be made or written";
    if (! resetWriter())
    {
        tell("No take could be started in " + recordFile.getFullPathName() + ": " + whyNoStart + ".");
        return false;
    }
    beginTake();
    return true;
}

void MyAudioWriter::beginTake()
{
    ring->Reset(0, 0);
    unwrittenFrames = 0;
    recordedFrames = 0;
    droppedFrames = 0;
    ticksSinceSync = 0;
    recording = true;
    accepting = true;
    startTimer(100);
}

bool MyAudioWriter::stopRecord()
{
    accepting = false;
    bool ok = true;
    if (recording.exchange(false))
    {
        if (copying != nullptr)
        {
            // The take ends once the copy is over; the timer goes on until then.
            holdWaitingFrames();
            return true;
        }
        writeWaitingFrames();
        ok = endTake();
    }
    if (copying == nullptr)
        stopTimer();
    return ok;
}

bool MyAudioWriter::settleTake()
{
    if (copying == nullptr)
        return true;
    collectCopy(); // waits for the copy
    if (recording.load())
        return true;
    stopTimer();
    return endTake();
}

void MyAudioWriter::collectCopy()
{
    const bool copied = copying->wait();
    copying.reset();
    if (copied)
    {
        writeHeldFrames();
        refreshHeader();
        return;
    }

    // The earlier content could not be copied (the disk filled meanwhile): the record file stays
    // as it is, and the take goes on beside it with what it holds so far.
    const auto copy = replaceWhenStopped, intended = copyReplaces;
    closeWriter();
    copy.deleteFile();
    replaceWhenStopped = copyReplaces = juce::File();
    copyClaim.reset();
    takeClaim.reset();
    const auto taken = recordedFrames.load(); // the held frames, which the new file will hold
    if (openNewTake(recordFile, false))
    {
        recordedFrames = taken;
        tell("The take could not be appended to " + intended.getFullPathName()
             + ": there was no room on the disk for a copy of it (is the disk full?)\nIt goes on in "
             + recordFile.getFullPathName() + ", and " + intended.getFileName() + " keeps its earlier content.");
        writeHeldFrames();
        return;
    }
    tell("The take could not be appended to " + intended.getFullPathName() + " (is the disk full?), nor be made beside it: "
         + whyNoStart + ".\n" + intended.getFileName() + " keeps its earlier content.");
    accepting = false;
    recording = false;
    recordedFrames = 0;
    held.setSize(0, 0);
    heldFrames = 0;
    stopTimer();
}

bool MyAudioWriter::holdWaitingFrames()
{
    const int available = (int) ring->AvailForGet();
    if (available == 0)
        return false;
    if (held.getNumSamples() < heldFrames + available)
        held.setSize(numChannels, juce::jmax(heldFrames + available, 2 * held.getNumSamples(), stagingFrames), true,
                     false, true);
    float* destinations[MyRingBuffers::maxChannels] = {};
    for (int c = 0; c < numChannels; ++c)
        destinations[c] = held.getWritePointer(c, heldFrames);
    ring->Get(destinations, (unsigned int) available, false);
    heldFrames += available;
    recordedFrames += available;
    return true;
}

void MyAudioWriter::writeHeldFrames()
{
    for (int start = 0; start < heldFrames; start += stagingFrames)
    {
        const int n = juce::jmin(stagingFrames, heldFrames - start);
        if (fileWriter == nullptr || ! fileWriter->writeFromAudioSampleBuffer(held, start, n))
        {
            unwrittenFrames += n;
            recordedFrames -= n;
        }
    }
    held.setSize(0, 0);
    heldFrames = 0;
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
    if (copying != nullptr)
    {
        // The writer is the copy's until it is over; the take's frames wait meanwhile.
        if (! copying->finished())
        {
            holdWaitingFrames();
            return;
        }
        collectCopy();
        if (! recording.load())
        {
            // Stopped while the copy ran: the take ends now (a take with no file ended already).
            if (fileWriter != nullptr)
            {
                stopTimer();
                endTake();
            }
            return;
        }
    }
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
    const auto reader = readerOf(recordFile);
    if (reader == nullptr)
        return;
    const int channels = (int) reader->numChannels;
    if (channels < SplitFileNames::minChannels || channels > SplitFileNames::maxChannels)
        return;

    std::vector<std::unique_ptr<juce::AudioFormatWriter>> writers;
    for (int i = 0; i < channels; ++i)
        writers.push_back(openSplitWriter(SplitFileNames::monoFileFor(recordFile, channels, i), *reader));

    // Read and written as 32-bit integers, as an append take's earlier content is copied: the
    // samples go across bit for bit, in every sample format.
    std::vector<std::vector<int>> samples((size_t) channels, std::vector<int>((size_t) splitFrames));
    std::vector<int*> pointers;
    for (auto& channel : samples)
        pointers.push_back(channel.data());
    for (juce::int64 position = 0; position < reader->lengthInSamples; position += splitFrames)
    {
        const int count = (int) juce::jmin((juce::int64) splitFrames, reader->lengthInSamples - position);
        reader->read(pointers.data(), channels, position, count, false);
        for (int i = 0; i < channels; ++i)
            if (writers[(size_t) i] != nullptr)
            {
                const int* mono[] = { pointers[(size_t) i], nullptr };
                writers[(size_t) i]->write(mono, count);
            }
    }
}

std::unique_ptr<juce::AudioFormatWriter> MyAudioWriter::openSplitWriter(const juce::File& name,
                                                                        const juce::AudioFormatReader& source)
{
    // A link to a file stands for that file, as the record file's does; a name that holds
    // anything else (a pipe, a folder, a link that leads nowhere) is left as it is.
    const auto file = FileKinds::standsFor(name);
    if (FileKinds::nameTaken(file) && (FileKinds::isLink(file) || ! FileKinds::isRegularFile(file)))
    {
        tell(name.getFullPathName() + " is no regular file and is left as it is: that channel of the take was not split out.");
        return {};
    }
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file, streamBufferBytes);
    if (stream->failedToOpen())
        return {};
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(stream.get(), source.sampleRate, 1, (int) source.bitsPerSample, {}, 0));
    if (writer != nullptr)
        stream.release();
    return writer;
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
    // A name that holds anything is not free: a link that leads nowhere too.
    if (! FileKinds::nameTaken(file))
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
    while (FileKinds::nameTaken(candidate));
    return candidate;
}
