/*
 * Makes, reshapes and reads sound files for the tests. Files are generated in blocks of 4096
 * frames from a per-sample function, through a JUCE writer chosen by the file's extension. Large
 * WAVs are made in two steps: a short ramp is written, then its header sizes are rewritten and its
 * frames moved to the end of a sparse file. Other helpers cut a file's bytes after its data
 * header, or read it back through JUCE's basic formats or through SoundFileLength::createReader,
 * as the player does.
 */
#include "SoundFiles.h"

#include "SoundFileLength.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zarqtest
{
// (i*7 + c*1031) % 2000 lies in 0..1999 for non-negative i and c, so values run from -1000/4096 to
// 999/4096; c = 1, i = 0 gives 31/4096, a step that 16-bit samples hold exactly.
float rampSample(int c, juce::int64 i)
{
    return (float) (((i * 7 + c * 1031) % 2000) - 1000) / 4096.0f;
}

bool writeSoundFile(const juce::File& file, double rate, int channels, juce::int64 frames, int bits,
                    const SampleAt& sample)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // An unknown extension returns false before the file is touched.
    auto* format = formats.findFormatForFileExtension(file.getFileExtension());
    if (format == nullptr)
        return false;
    // Deleted first because JUCE's file output stream writes after any existing content.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        format->createWriterFor(stream.get(), rate, (unsigned int) channels, bits, {}, format->getQualityOptions().size() > 0 ? 5 : 0));
    if (writer == nullptr)
        return false;
    // On success the writer owns the stream, so the unique_ptr lets it go.
    stream.release();
    juce::AudioBuffer<float> block(channels, 4096);
    for (juce::int64 start = 0; start < frames; start += 4096)
    {
        // The last block may be short: 10000 frames are written as 4096, 4096 and 1808.
        const int n = (int) juce::jmin((juce::int64) 4096, frames - start);
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < n; ++k)
                block.setSample(c, k, sample(c, start + k));
        if (! writer->writeFromAudioSampleBuffer(block, 0, n))
            return false;
    }
    return true;
}

bool writeLargeSoundFile(const juce::File& file, double rate, int channels, juce::int64 frames, int rampFrames, int bits)
{
    // The ramp is written first; growing then moves it to the end.
    return writeSoundFile(file, rate, channels, rampFrames, bits) && growSoundFile(file, frames);
}

bool growSoundFile(const juce::File& file, juce::int64 frames)
{
    const auto layout = SoundFileLength::waveData(file, 0);
    juce::MemoryBlock made;
    // Only growing is allowed: fewer frames than the file holds returns false.
    if (! layout || ! file.loadFileAsData(made) || frames < layout->frames)
        return false;
    const auto dataBytes = frames * layout->frameBytes, heldBytes = layout->frames * layout->frameBytes;
    // Counts every byte after the first 8, including a pad byte when the data is odd: a start of
    // 44 with 4000 data bytes gives 4036.
    const auto riffSize = layout->start + dataBytes + (dataBytes & 1) - 8;
    // The RIFF size field is 32 bits wide.
    if (riffSize > 0xffffffffLL)
        return false;
    juce::MemoryBlock header(made.getData(), (size_t) layout->start);
    auto put32 = [&](juce::int64 at, juce::int64 value) {
        // Little-endian on any host.
        const auto le = juce::ByteOrder::swapIfBigEndian((juce::uint32) value);
        header.copyFrom(&le, (int) at, 4);
    };
    put32(4, riffSize);
    put32(layout->start - 4, dataBytes);
    // The frame count sits 8 bytes into "fact", after its id and size.
    if (const auto* fact = layout->find("fact"))
        put32(fact->offset + 8, frames);

    // O_TRUNC empties the file so that ftruncate then extends it with a hole; the header goes at 0
    // and the held frames at start + dataBytes - heldBytes, and a failed step skips the rest.
    const int fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    // Sparse: the frames before those the file held read as silence and take no room on the disk.
    const bool ok = ::pwrite(fd, header.getData(), header.getSize(), 0) == (ssize_t) header.getSize()
                    && ::ftruncate(fd, (off_t) (layout->start + dataBytes + (dataBytes & 1))) == 0
                    && ::pwrite(fd, static_cast<const char*>(made.getData()) + layout->start, (size_t) heldBytes,
                                (off_t) (layout->start + dataBytes - heldBytes))
                           == (ssize_t) heldBytes;
    ::close(fd);
    return ok;
}

bool cutSoundData(const juce::File& file, int frameBytes, juce::int64 frames, int extraBytes)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData(bytes))
        return false;
    const auto* begin = static_cast<const char*>(bytes.getData());
    const auto* end = begin + bytes.getSize();
    // The frames follow the chunk's id and size; in AIFF also an offset and a block size.
    size_t dataStart = 0;
    // Frames begin 8 bytes after "data", or 16 after "SSND", which adds an offset and a block
    // size; the first id found, in this order, is taken.
    for (const auto& [id, header] : { std::pair<const char*, size_t> { "data", 8 }, { "SSND", 16 } })
        if (const auto* found = std::search(begin, end, id, id + 4); found != end)
        {
            dataStart = (size_t) (found - begin) + header;
            break;
        }
    // A found id puts the start at 8 or more, so 0 means neither was found.
    if (dataStart == 0)
        return false;
    // The header sizes stay unchanged: a start of 44 with 10 frames of 4 bytes and 1 extra byte
    // leaves 85 bytes.
    bytes.setSize(dataStart + (size_t) (frames * frameBytes) + (size_t) extraBytes);
    return file.replaceWithData(bytes.getData(), bytes.getSize());
}

SoundFileContents readSoundFile(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    SoundFileContents contents;
    if (reader == nullptr)
        return contents;
    contents.ok = true;
    contents.rate = reader->sampleRate;
    contents.bits = (int) reader->bitsPerSample;
    contents.isFloat = reader->usesFloatingPointData;
    contents.samples.setSize((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read(&contents.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    return contents;
}

SoundFileContents framesOf(const juce::File& file, juce::int64 from, int n)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto reader = SoundFileLength::createReader(formats, file);
    SoundFileContents contents;
    // A range past the last frame gives `ok` false rather than a partial read: 20 frames from 90
    // in a 100-frame file fail.
    if (reader == nullptr || from + n > reader->lengthInSamples)
        return contents;
    contents.ok = true;
    contents.rate = reader->sampleRate;
    contents.bits = (int) reader->bitsPerSample;
    contents.isFloat = reader->usesFloatingPointData;
    contents.samples.setSize((int) reader->numChannels, n);
    reader->read(&contents.samples, 0, n, from, true, true);
    return contents;
}

juce::int64 lengthOf(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto reader = SoundFileLength::createReader(formats, file);
    // -1 tells an unreadable file from an empty one of 0 frames.
    return reader != nullptr ? reader->lengthInSamples : -1;
}

::testing::AssertionResult hasATrueHeader(const juce::File& file)
{
    juce::WavAudioFormat wav;
    // Opened as WAV whatever its name; on failure `true` has the reader delete the released
    // stream.
    std::unique_ptr<juce::AudioFormatReader> reader(wav.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr)
        return ::testing::AssertionFailure() << "unreadable: " << file.getFullPathName();
    const auto present = SoundFileLength::framesPresent(file, *reader);
    if (present != reader->lengthInSamples)
        return ::testing::AssertionFailure() << reader->lengthInSamples << " frames announced, " << present << " held";
    return ::testing::AssertionSuccess();
}
} // namespace zarqtest
