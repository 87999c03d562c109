// MyAudioWriter: one mono file per channel of a finished take, and reading takes back.
#include "MyAudioWriter.h"

#include "FileClaim.h"
#include "FileKinds.h"
#include "SplitFileNames.h"
#include "TakeFileStream.h"

namespace
{
/** A WAV reader of `file`, opened once; null when it cannot be opened or read as WAV. */
std::unique_ptr<juce::AudioFormatReader> waveReaderOf(juce::WavAudioFormat& format, const juce::File& file)
{
    const OpenedFile opened(file, OpenedFile::Access::read);
    auto stream = opened.createInputStream();
    if (stream == nullptr)
        return {};
    return std::unique_ptr<juce::AudioFormatReader>(format.createReaderFor(stream.release(), true));
}
} // namespace

void MyAudioWriter::splitOut()
{
    if (numChannels < SplitFileNames::minChannels || numChannels > SplitFileNames::maxChannels)
        return;
    const auto reader = waveReaderOf(format, getRecordFile());
    if (reader == nullptr)
        return;
    const int channels = (int) reader->numChannels;
    if (channels < SplitFileNames::minChannels || channels > SplitFileNames::maxChannels)
        return;

    std::vector<std::unique_ptr<juce::AudioFormatWriter>> writers;
    for (int i = 0; i < channels; ++i)
        writers.push_back(openSplitWriter(SplitFileNames::monoFileFor(getRecordFile(), channels, i), *reader));

    // Read and written as 32-bit integers: JUCE's WAV reader and writer move 16- and 24-bit
    // samples to and from their top bits and float samples as their bits, so the samples go
    // across bit for bit, in every sample format.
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
    // Created as a take's file is: nothing swapped in at the name meanwhile is opened.
    auto claim = std::make_unique<FileClaim>(file, FileClaim::Open::createNew);
    if (! claim->isHeld())
        return {};
    auto stream = std::make_unique<TakeFileStream>(std::move(claim));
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
