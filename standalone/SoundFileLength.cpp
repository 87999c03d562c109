#include "SoundFileLength.h"

#include <cstring>

namespace
{
/** FORM AIFF/AIFC: the frames of the "SSND" chunk that are on the disk, at most `length`. */
std::optional<juce::int64> aiffFramesPresent(juce::InputStream& in, juce::int64 frameBytes, juce::int64 length)
{
    char head[12] = {};
    if (in.read(head, 12) != 12 || std::memcmp(head, "FORM", 4) != 0
        || (std::memcmp(head + 8, "AIFF", 4) != 0 && std::memcmp(head + 8, "AIFC", 4) != 0))
        return {};
    const auto total = in.getTotalLength();
    for (juce::int64 position = 12; in.setPosition(position);)
    {
        char id[4] = {};
        if (in.read(id, 4) != 4)
            return {};
        const auto size = (juce::int64) (juce::uint32) in.readIntBigEndian();
        const auto body = position + 8;
        if (std::memcmp(id, "SSND", 4) == 0)
        {
            const auto offset = (juce::int64) (juce::uint32) in.readIntBigEndian();
            const auto start = body + 8 + offset;
            const auto declared = juce::jmax((juce::int64) 0, size - 8 - offset);
            const auto onDisk = juce::jmin(declared, total - start);
            return juce::jlimit((juce::int64) 0, length, onDisk / frameBytes);
        }
        position = body + size + (size & 1);
    }
    return {};
}

juce::int64 framesPresentIn(const OpenedFile& file, const juce::AudioFormatReader& reader)
{
    const auto length = reader.lengthInSamples;
    // JUCE's WAV and AIFF readers take uncompressed frames of whole bytes only.
    const auto frameBytes = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
    if (frameBytes <= 0)
        return length;
    if (const auto wave = SoundFileLength::waveData(file, (int) frameBytes))
        return wave->frames;
    const auto in = file.createInputStream();
    if (in == nullptr)
        return length;
    return aiffFramesPresent(*in, frameBytes, length).value_or(length);
}
} // namespace

namespace SoundFileLength
{
std::optional<WaveLayout> waveData(const juce::File& file, int frameBytes)
{
    return waveData(OpenedFile(file, OpenedFile::Access::read), frameBytes);
}

std::optional<WaveLayout> waveData(const OpenedFile& file, int frameBytes)
{
    const auto in = file.createInputStream();
    if (in == nullptr)
        return {};
    return WaveLayout::read(*in, frameBytes);
}

juce::int64 framesPresent(const juce::File& file, const juce::AudioFormatReader& reader)
{
    const OpenedFile opened(file, OpenedFile::Access::read);
    return opened.isOpen() ? framesPresentIn(opened, reader) : reader.lengthInSamples;
}

std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormatManager& formats, const juce::File& file)
{
    const OpenedFile opened(file, OpenedFile::Access::read);
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(opened.createInputStream()));
    if (reader == nullptr)
        return {};
    const auto present = framesPresentIn(opened, *reader);
    if (present <= 0)
        return {};
    if (present > reader->lengthInSamples)
    {
        // A WAV file whose header under-counts: JUCE's reader reads its data chunk at any frame
        // and takes its length from this field alone.
        reader->lengthInSamples = present;
        return reader;
    }
    if (present == reader->lengthInSamples)
        return reader;
    return std::make_unique<juce::AudioSubsectionReader>(reader.release(), 0, present, true);
}
} // namespace SoundFileLength
