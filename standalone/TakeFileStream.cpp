#include "TakeFileStream.h"

#include <cstring>
#include <limits>

namespace
{
juce::uint64 readLe(const uint8_t* p, int bytes)
{
    juce::uint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

/** The sound data's size in a header of JUCE's WAV writer: in its "data" chunk, or, once the
    file is RF64, in its "ds64" chunk. */
juce::int64 dataBytesIn(const uint8_t (&header)[WavFloatHeader::size])
{
    if (std::memcmp(header, "RF64", 4) == 0)
        return (juce::int64) readLe(header + 12 + 8 + 8, 8);
    return (juce::int64) readLe(header + WavFloatHeader::size - 4, 4);
}
} // namespace

TakeFileStream::TakeFileStream(std::unique_ptr<FileClaim> c) : claim(std::move(c)), file(claim->getFile())
{
    syncer = std::thread([this] { syncPeriodically(); });
}

TakeFileStream::TakeFileStream(std::unique_ptr<FileClaim> c, const WaveLayout& layout)
    : claim(std::move(c)), file(claim->getFile()), dataOffset(layout.soundEnd()),
      earlierBytes(layout.soundEnd() - layout.start), found(layout)
{
    written = dataOffset;
    // A piece of a frame after the last whole one would trail the take's data otherwise.
    if (file.size() > dataOffset && ! file.truncate(dataOffset))
        failed = true;
    syncer = std::thread([this] { syncPeriodically(); });
}

TakeFileStream::~TakeFileStream()
{
    syncEnd();
    if (failed)
        file.truncate(written);
    else if (found)
    {
        // The writer's pad byte after an odd take may lie past the data of the whole file.
        const auto dataBytes = earlierBytes + headerTakeBytes;
        const auto end = dataOffset - earlierBytes + dataBytes + (dataBytes & 1);
        if (file.size() > end)
            file.truncate(end);
    }
}

void TakeFileStream::flush()
{
    if (headerWaiting && ! writeHeaderOut())
        failed = true;
    if (! unsynced)
        return;
    unsynced = false;
    if (! syncToDisk())
        failed = true;
}

void TakeFileStream::syncEnd()
{
    ending = true;
    syncWake.signal();
    // Beside a sync in flight rather than after it: a stop waits for the slower of the two.
    flush();
    if (syncer.joinable())
        syncer.join();
}

void TakeFileStream::syncPeriodically()
{
    for (;;)
    {
        syncWake.wait(syncIntervalMs);
        if (ending.load())
            return;
        if (! syncToDisk())
            syncFailed = true;
    }
}

bool TakeFileStream::syncToDisk()
{
    if (auto& hook = beforeEachSync())
        hook();
    return file.sync(); // the take so far survives the power going
}

std::function<void()>& TakeFileStream::beforeEachSync()
{
    static std::function<void()> hook;
    return hook;
}

bool TakeFileStream::setPosition(juce::int64 newPosition)
{
    if (newPosition < 0)
        return false;
    position = newPosition; // the file moves there at the next write
    return true;
}

juce::int64 TakeFileStream::roomLeft() const noexcept
{
    if (! found)
        return std::numeric_limits<juce::int64>::max() / 2;
    return found->maxDataBytes() - (earlierBytes + (position > headerBytes ? position - headerBytes : 0));
}

bool TakeFileStream::write(const void* data, size_t numBytes)
{
    auto* bytes = static_cast<const uint8_t*>(data);
    while (numBytes > 0 && position < headerBytes)
    {
        const auto n = juce::jmin(numBytes, (size_t) (headerBytes - position));
        std::memcpy(header + position, bytes, n);
        headerWaiting = true;
        position += (juce::int64) n;
        bytes += n;
        numBytes -= n;
        if (position == headerBytes && ! writeHeaderOut())
            return false;
    }
    if (numBytes == 0)
        return true;
    const auto at = fileOffsetOf(position);
    unsynced = true;
    if (! file.writeAt(at, bytes, numBytes))
    {
        failed = true;
        return false;
    }
    position += (juce::int64) numBytes;
    written = juce::jmax(written, at + (juce::int64) numBytes);
    return true;
}

bool TakeFileStream::writeHeaderOut()
{
    headerWaiting = false;
    if (headerWentOut && std::memcmp(header, headerOut, sizeof(header)) == 0)
        return true;
    const auto takeBytes = dataBytesIn(header);
    unsynced = true;
    bool ok = false;
    if (found)
        ok = found->write(file, earlierBytes + takeBytes);
    else
    {
        uint8_t out[WavFloatHeader::size];
        std::memcpy(out, header, sizeof(out));
        WavFloatHeader::rewriteForReaders(out);
        ok = file.writeAt(0, out, sizeof(out));
        if (ok)
            written = juce::jmax(written, (juce::int64) sizeof(out));
    }
    if (ok)
    {
        headerTakeBytes = takeBytes;
        std::memcpy(headerOut, header, sizeof(header));
        headerWentOut = true;
        return true;
    }
    failed = true;
    return false;
}
