// AudioFilterStreamer's recording commands: the writer is created at the first "on", at the
// device rate with the active output count, and fed by the device callback.
#include "AudioFilterStreamer.h"

#include <cmath>

//==================================================================================================
// Recording

void AudioFilterStreamer::setRecordFile(const juce::File& file)
{
    // Stored for the next record(true), which hands it to the writer; an idle writer takes it now
    // too, but a take in progress keeps writing to the file it opened.
    recordFile = file;
    if (writer != nullptr && ! writer->isRecording())
        writer->setRecordFile(file);
}

juce::File AudioFilterStreamer::getTakeFile() const
{
    // Before the first take there is no writer, so the plain record file is reported.
    return writer != nullptr ? writer->getRecordFile() : recordFile;
}

void AudioFilterStreamer::setRecordMode(int mode)
{
    // Stored and forwarded; record(true) reapplies the mode, bits and split setting to the writer
    // at each start, so a writer created later still gets them.
    recordMode = mode;
    if (writer != nullptr)
        writer->setRecordMode(mode);
}

void AudioFilterStreamer::setRecordBits(int index)
{
    recordBits = index;
    if (writer != nullptr)
        writer->setRecordBits(index);
}

void AudioFilterStreamer::setSplitFiles(bool on)
{
    splitFiles = on;
    if (writer != nullptr)
        writer->setSplitFiles(on);
}

bool AudioFilterStreamer::record(bool on)
{
    if (! on)
    {
        if (writer != nullptr)
        {
            {
                // The device callback feeds the writer under this lock, so no block is half-fed
                // when the writer stops accepting.
                const juce::ScopedLock lock(effect->getCallbackLock());
                writer->stopAccepting();
            }
            // stopRecord runs outside the lock, so finishing the file does not hold up the device
            // callback.
            return writer->stopRecord();
        }
        // With no writer there is no take to end, which counts as success.
        return true;
    }
    if (writer != nullptr && writer->isRecording())
        return true; // a second "on" leaves the take alone
    if (recordFile == juce::File())
        return false;

    // A writer is tied to one rate, so a rate change builds a new one. It is allocated outside the
    // lock and only swapped under it. The old writer is destroyed at the end of this block, after
    // the lock is released.
    if (writer == nullptr || writer->getSampleRate() != sampleRate)
    {
        auto fresh = std::make_unique<MyAudioWriter>(recordFile, sampleRate, numOutChannels);
        std::unique_ptr<MyAudioWriter> old;
        {
            const juce::ScopedLock lock(effect->getCallbackLock());
            old = std::move(writer);
            writer = std::move(fresh);
        }
    }
    else
    {
        const juce::ScopedLock lock(effect->getCallbackLock());
        writer->setNumChannels(numOutChannels);
    }
    writer->setRecordFile(recordFile);
    writer->setRecordMode(recordMode);
    writer->setRecordBits(recordBits);
    writer->setSplitFiles(splitFiles);
    return writer->startRecord();
}

bool AudioFilterStreamer::isRecording() const
{
    return writer != nullptr && writer->isRecording();
}

juce::String AudioFilterStreamer::getRecordTime() const
{
    if (writer == nullptr)
        return {};
    // For example, 100000 frames at 44100 Hz is about 2.268 s, which gives 0 minutes, 2 seconds
    // and 267 ms, printed space-padded as "  0: 2:267".
    const double seconds = (double) writer->getRecordedFrames() / sampleRate;
    const int minutes = (int) (seconds / 60.0);
    const int wholeSeconds = (int) seconds - minutes * 60;
    const int milliseconds = (int) ((seconds - std::floor(seconds)) * 1000.0);
    return juce::String::formatted("%3d:%2d:%3d", minutes, wholeSeconds, milliseconds);
}

juce::int64 AudioFilterStreamer::getDroppedFrames() const
{
    return writer != nullptr ? writer->getDroppedFrames() : 0;
}

juce::String AudioFilterStreamer::popRecordProblem()
{
    return writer != nullptr ? writer->popTakeProblem() : juce::String();
}
