/*
 * Serves a WAVE file's sound as a new, minimal WAVE stream. createWaveSoundStream builds a header
 * in memory from the file's own "fmt " body and the layout's frame count. HeaderAndSoundStream
 * then serves that header followed by the layout's whole frames, read from the file. Chunks before
 * and after the sound are left out, so the header's sizes match the bytes served. The stream keeps
 * its own position and seeks the file on each read.
 */
#include "WaveSoundStream.h"

#include <cstring>

namespace
{
/** A header held in memory, followed by a region of a file. */
class HeaderAndSoundStream final : public juce::InputStream
{
public:
    HeaderAndSoundStream(juce::MemoryBlock h, std::unique_ptr<juce::InputStream> f, juce::int64 start, juce::int64 bytes)
        : header(std::move(h)), file(std::move(f)), soundStart(start), soundBytes(bytes)
    {
    }

    juce::int64 getTotalLength() override { return (juce::int64) header.getSize() + soundBytes; }
    bool isExhausted() override { return position >= getTotalLength(); }
    juce::int64 getPosition() override { return position; }

    bool setPosition(juce::int64 newPosition) override
    {
        if (newPosition < 0)
            return false;
        // A position past the end is clamped to the end, not refused, so isExhausted turns true
        // there.
        position = juce::jmin(newPosition, getTotalLength());
        return true;
    }

    int read(void* destination, int maxBytes) override
    {
        auto* out = static_cast<char*>(destination);
        int done = 0;
        const auto headerBytes = (juce::int64) header.getSize();
        if (maxBytes > 0 && position < headerBytes)
        {
            const auto n = (int) juce::jmin((juce::int64) maxBytes, headerBytes - position);
            std::memcpy(out, static_cast<const char*>(header.getData()) + position, (size_t) n);
            done += n;
            position += n;
        }
        // Positions past the header map to file offset soundStart + (position - headerBytes); with
        // a 44-byte header, position 44 reads the first frame.
        const auto wanted = juce::jmin((juce::int64) (maxBytes - done), getTotalLength() - position);
        // A failed seek or a failed read returns only the header bytes already copied and leaves
        // the position after them.
        if (wanted > 0 && file->setPosition(soundStart + position - headerBytes))
        {
            const int n = file->read(out + done, (int) wanted);
            if (n > 0)
            {
                done += n;
                position += n;
            }
        }
        return done;
    }

private:
    const juce::MemoryBlock header;
    const std::unique_ptr<juce::InputStream> file;
    const juce::int64 soundStart, soundBytes;
    juce::int64 position = 0;
};

void putChunkHead(juce::MemoryOutputStream& out, const char* id, juce::uint32 size)
{
    out.write(id, 4);
    out.writeInt((int) size);
}
} // namespace

std::unique_ptr<juce::InputStream> createWaveSoundStream(const OpenedFile& file, const WaveLayout& layout)
{
    // Caps the format body's size, so a stated size cannot make the memory block huge.
    constexpr juce::int64 largestFormat = 65536;
    const auto* format = layout.find("fmt ");
    if (format == nullptr || format->size > largestFormat)
        return {};
    juce::MemoryBlock formatBody((size_t) format->size);
    if (format->size > 0 && ! file.readAt(format->offset + 8, formatBody.getData(), formatBody.getSize()))
        return {};
    auto in = file.createInputStream();
    if (in == nullptr)
        return {};

    // Whole frames only, so a part frame at the file's end is not served.
    const auto soundBytes = layout.frames * layout.frameBytes;
    // For example, an 18-byte body gives 8 + 18 = 26, and riffBytes = 4 + 26 + 8 + soundBytes.
    const auto formatBytes = 8 + format->size + (format->size & 1);
    const auto riffBytes = 4 + formatBytes + 8 + soundBytes;
    juce::MemoryOutputStream header;
    if (riffBytes <= 0xffffffffLL)
    {
        putChunkHead(header, "RIFF", (juce::uint32) riffBytes);
        header.write("WAVE", 4);
    }
    else
    {
        // Past 4 GB the sizes go in a "ds64" chunk, as RF64 has them.
        putChunkHead(header, "RF64", 0xffffffffu);
        header.write("WAVE", 4);
        putChunkHead(header, "ds64", 28);
        // riffBytes does not count the ds64 chunk, which adds 8 + 28 = 36 bytes; the last field is
        // a table length of zero.
        header.writeInt64(riffBytes + 36);
        header.writeInt64(soundBytes);
        header.writeInt64(layout.frames);
        header.writeInt(0);
    }
    putChunkHead(header, "fmt ", (juce::uint32) format->size);
    header << formatBody;
    if ((format->size & 1) != 0)
        header.writeByte(0);
    // In the RF64 form the 32-bit data size is the 0xffffffff placeholder, and the true size is in
    // ds64.
    putChunkHead(header, "data", riffBytes <= 0xffffffffLL ? (juce::uint32) soundBytes : 0xffffffffu);
    return std::make_unique<HeaderAndSoundStream>(header.getMemoryBlock(), std::move(in), layout.start, soundBytes);
}
