#include "SoundFileLength.h"

#include <cstring>
#include <optional>

namespace
{
struct DataChunk
{
    juce::int64 start = 0;    ///< byte offset of the first frame
    juce::int64 declared = 0; ///< bytes the header announces
};

/** RIFF/RF64 WAVE: the "data" chunk, its size from "ds64" when the 32-bit field is full. */
std::optional<DataChunk> findWaveData(juce::InputStream& in)
{
    in.setPosition(0);
    char riff[4] = {}, wave[4] = {};
    if (in.read(riff, 4) != 4)
        return {};
    in.readInt();
    if (in.read(wave, 4) != 4 || std::memcmp(wave, "WAVE", 4) != 0)
        return {};
    const bool rf64 = std::memcmp(riff, "RF64", 4) == 0 || std::memcmp(riff, "BW64", 4) == 0;
    if (! rf64 && std::memcmp(riff, "RIFF", 4) != 0)
        return {};

    juce::int64 ds64DataSize = -1;
    while (! in.isExhausted())
    {
        char id[4] = {};
        if (in.read(id, 4) != 4)
            return {};
        const auto size = (juce::int64) (juce::uint32) in.readInt();
        const auto body = in.getPosition();
        if (std::memcmp(id, "ds64", 4) == 0)
        {
            in.readInt64(); // RIFF size
            ds64DataSize = in.readInt64();
        }
        else if (std::memcmp(id, "data", 4) == 0)
            return DataChunk { body, rf64 && size == 0xffffffff && ds64DataSize >= 0 ? ds64DataSize : size };
        if (! in.setPosition(body + size + (size & 1)))
            return {};
    }
    return {};
}

/** FORM AIFF/AIFC: the "SSND" chunk, whose frames start after its offset field. */
std::optional<DataChunk> findAiffData(juce::InputStream& in)
{
    in.setPosition(0);
    char form[4] = {}, type[4] = {};
    if (in.read(form, 4) != 4 || std::memcmp(form, "FORM", 4) != 0)
        return {};
    in.readIntBigEndian();
    if (in.read(type, 4) != 4 || (std::memcmp(type, "AIFF", 4) != 0 && std::memcmp(type, "AIFC", 4) != 0))
        return {};
    while (! in.isExhausted())
    {
        char id[4] = {};
        if (in.read(id, 4) != 4)
            return {};
        const auto size = (juce::int64) (juce::uint32) in.readIntBigEndian();
        const auto body = in.getPosition();
        if (std::memcmp(id, "SSND", 4) == 0)
        {
            const auto offset = (juce::int64) (juce::uint32) in.readIntBigEndian();
            in.readIntBigEndian(); // block size
            return DataChunk { body + 8 + offset, juce::jmax((juce::int64) 0, size - 8 - offset) };
        }
        if (! in.setPosition(body + size + (size & 1)))
            return {};
    }
    return {};
}
} // namespace

namespace SoundFileLength
{
juce::int64 framesPresent(const juce::File& file, const juce::AudioFormatReader& reader)
{
    const auto length = reader.lengthInSamples;
    // JUCE's WAV and AIFF readers take uncompressed frames of whole bytes only.
    const auto frameBytes = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
    if (frameBytes <= 0)
        return length;
    juce::FileInputStream in(file);
    if (! in.openedOk())
        return length;
    auto data = findWaveData(in);
    if (! data)
        data = findAiffData(in);
    if (! data)
        return length;
    const auto onDisk = juce::jmin(data->declared, in.getTotalLength() - data->start);
    return juce::jlimit((juce::int64) 0, length, onDisk / frameBytes);
}

std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormatManager& formats, const juce::File& file)
{
    std::unique_ptr<juce::AudioFormatReader> reader(file.existsAsFile() ? formats.createReaderFor(file) : nullptr);
    if (reader == nullptr)
        return {};
    const auto present = framesPresent(file, *reader);
    if (present <= 0)
        return {};
    if (present == reader->lengthInSamples)
        return reader;
    return std::make_unique<juce::AudioSubsectionReader>(reader.release(), 0, present, true);
}
} // namespace SoundFileLength
