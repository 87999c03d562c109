#include "SoundFileLength.h"

#include "WaveSoundStream.h"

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
    // A bounded walk: a file of countless tiny chunks is not read eight bytes at a time.
    constexpr int maxChunks = 4096;
    for (juce::int64 position = 12, walked = 0; walked < maxChunks && position < total && in.setPosition(position); ++walked)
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

/** RIFF, RF64 or BW64 WAVE, by its first bytes. */
bool isWaveFile(juce::InputStream& in)
{
    char head[12] = {};
    const bool whole = in.setPosition(0) && in.read(head, 12) == 12;
    in.setPosition(0);
    return whole && std::memcmp(head + 8, "WAVE", 4) == 0
           && (std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0 || std::memcmp(head, "BW64", 4) == 0);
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
    auto in = opened.createInputStream();
    if (in == nullptr)
        return {};
    if (isWaveFile(*in))
    {
        // The sound WaveLayout found, under sizes that are true: JUCE's reader would take the
        // last data chunk of a file that has two, and trust every size the file states.
        const auto wave = WaveLayout::read(*in, 0);
        if (! wave || wave->frames <= 0)
            return {};
        auto sound = createWaveSoundStream(opened, *wave);
        if (sound == nullptr)
            return {};
        return std::unique_ptr<juce::AudioFormatReader>(formats.createReaderFor(std::move(sound)));
    }
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(std::move(in)));
    if (reader == nullptr)
        return {};
    // An AIFF file cut short keeps the length its header announced.
    const auto present = framesPresentIn(opened, *reader);
    if (present <= 0)
        return {};
    if (present >= reader->lengthInSamples)
        return reader;
    return std::make_unique<juce::AudioSubsectionReader>(reader.release(), 0, present, true);
}
} // namespace SoundFileLength
