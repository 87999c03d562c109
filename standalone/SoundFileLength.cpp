#include "SoundFileLength.h"

#include "FileKinds.h"

#include <cstring>
#include <initializer_list>
#include <optional>

namespace
{
struct DataChunk
{
    juce::int64 start = 0;    ///< byte offset of the first frame
    juce::int64 declared = 0; ///< bytes the header announces
};

/** Walks the chunks that follow a file's 12-byte RIFF or FORM header until `visit(id, body, size)`
    (the chunk's id, the position and size of its body; the stream is at the body) finds the data. */
template <typename Visit>
std::optional<DataChunk> walkChunks(juce::InputStream& in, bool bigEndian, Visit visit)
{
    in.setPosition(12);
    while (! in.isExhausted())
    {
        char id[4] = {};
        if (in.read(id, 4) != 4)
            return {};
        const auto size = (juce::int64) (juce::uint32) (bigEndian ? in.readIntBigEndian() : in.readInt());
        const auto body = in.getPosition();
        if (auto found = visit(id, body, size))
            return found;
        if (! in.setPosition(body + size + (size & 1)))
            return {};
    }
    return {};
}

bool hasTag(juce::InputStream& in, juce::int64 position, std::initializer_list<const char*> tags)
{
    char tag[4] = {};
    if (! in.setPosition(position) || in.read(tag, 4) != 4)
        return false;
    for (const char* t : tags)
        if (std::memcmp(tag, t, 4) == 0)
            return true;
    return false;
}

/** Whether a chunk of `id` is one of those the header of a take's writer holds. */
bool writerChunk(const char* id)
{
    for (const char* own : { "fmt ", "fact", "JUNK", "ds64", "PAD " })
        if (std::memcmp(id, own, 4) == 0)
            return true;
    return false;
}

/** RIFF/RF64 WAVE: the "data" chunk, its size from "ds64" when the 32-bit field is full;
    `otherChunks` tells whether any chunk before it is not one a take's writer writes. */
std::optional<DataChunk> findWaveData(juce::InputStream& in, bool& otherChunks)
{
    otherChunks = false;
    if (! hasTag(in, 8, { "WAVE" }) || ! hasTag(in, 0, { "RIFF", "RF64", "BW64" }))
        return {};
    const bool rf64 = ! hasTag(in, 0, { "RIFF" });
    juce::int64 ds64DataSize = -1;
    return walkChunks(in, false, [&](const char* id, juce::int64 body, juce::int64 size) -> std::optional<DataChunk> {
        if (std::memcmp(id, "ds64", 4) == 0)
        {
            in.readInt64(); // RIFF size
            ds64DataSize = in.readInt64();
        }
        else if (std::memcmp(id, "data", 4) == 0)
            return DataChunk { body, rf64 && size == 0xffffffff && ds64DataSize >= 0 ? ds64DataSize : size };
        otherChunks = otherChunks || ! writerChunk(id);
        return {};
    });
}

bool isChunkId(const char (&id)[4])
{
    for (const char c : id)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

/** Whether the bytes from `position` to the end of the stream are whole chunks (a title, markers
    that an editor put after the sound data), rather than sound data the header does not count. */
bool wholeChunksFrom(juce::InputStream& in, juce::int64 position)
{
    const auto total = in.getTotalLength();
    while (position < total)
    {
        char id[4] = {};
        if (total - position < 8 || ! in.setPosition(position) || in.read(id, 4) != 4 || ! isChunkId(id))
            return false;
        const auto size = (juce::int64) (juce::uint32) in.readInt();
        const auto end = position + 8 + size;
        if (end > total)
            return false;
        position = end + (size & 1);
    }
    return true;
}

/** FORM AIFF/AIFC: the "SSND" chunk, whose frames start after its offset and block size. */
std::optional<DataChunk> findAiffData(juce::InputStream& in)
{
    if (! hasTag(in, 0, { "FORM" }) || ! hasTag(in, 8, { "AIFF", "AIFC" }))
        return {};
    return walkChunks(in, true, [&](const char* id, juce::int64 body, juce::int64 size) -> std::optional<DataChunk> {
        if (std::memcmp(id, "SSND", 4) != 0)
            return {};
        const auto offset = (juce::int64) (juce::uint32) in.readIntBigEndian();
        return DataChunk { body + 8 + offset, juce::jmax((juce::int64) 0, size - 8 - offset) };
    });
}
} // namespace

namespace SoundFileLength
{
std::optional<WaveData> waveData(const juce::File& file, int frameBytes)
{
    if (frameBytes <= 0 || ! FileKinds::isRegularFile(file))
        return {};
    juce::FileInputStream in(file);
    if (! in.openedOk())
        return {};
    bool others = false;
    const auto data = findWaveData(in, others);
    if (! data)
        return {};

    const auto total = in.getTotalLength();
    const auto onDisk = juce::jmax((juce::int64) 0, total - data->start);
    const auto end = data->start + data->declared + (data->declared & 1);
    WaveData result;
    result.start = data->start;
    result.announcedFrames = data->declared / frameBytes;
    if (end >= total)
        result.frames = juce::jmin(data->declared, onDisk) / frameBytes; // cut short, or as announced
    else if (wholeChunksFrom(in, end))
    {
        result.frames = data->declared / frameBytes;
        result.chunksAfterData = true;
    }
    else
        result.frames = onDisk / frameBytes; // sound data that the header does not count yet
    result.otherChunks = others || result.chunksAfterData;
    return result;
}

juce::int64 framesPresent(const juce::File& file, const juce::AudioFormatReader& reader)
{
    const auto length = reader.lengthInSamples;
    // JUCE's WAV and AIFF readers take uncompressed frames of whole bytes only.
    const auto frameBytes = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
    if (frameBytes <= 0)
        return length;
    if (const auto wave = waveData(file, (int) frameBytes))
        return wave->frames;
    if (! FileKinds::isRegularFile(file))
        return length;
    juce::FileInputStream in(file);
    if (! in.openedOk())
        return length;
    const auto data = findAiffData(in);
    if (! data)
        return length;
    const auto onDisk = juce::jmin(data->declared, in.getTotalLength() - data->start);
    return juce::jlimit((juce::int64) 0, length, onDisk / frameBytes);
}

std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormatManager& formats, const juce::File& file)
{
    // Only a regular file is opened: the open of a named pipe would wait for a writer.
    std::unique_ptr<juce::AudioFormatReader> reader(FileKinds::isRegularFile(file) ? formats.createReaderFor(file) : nullptr);
    if (reader == nullptr)
        return {};
    const auto present = framesPresent(file, *reader);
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
