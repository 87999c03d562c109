#include "TakeFileStream.h"

#include <cstring>

TakeFileStream::TakeFileStream(std::unique_ptr<juce::FileOutputStream> f) : file(std::move(f)), start(file->getPosition())
{
}

TakeFileStream::~TakeFileStream()
{
    flush();
    if (failed && ! detached && moveFileTo(written))
        file->truncate();
}

void TakeFileStream::flush()
{
    if (detached)
        return;
    if (headerWaiting && ! writeHeaderOut())
        failed = true;
    file->flush(); // to the disk: the take so far survives the power going
}

bool TakeFileStream::setPosition(juce::int64 newPosition)
{
    if (newPosition < 0)
        return false;
    position = newPosition; // the file moves there at the next write
    return true;
}

bool TakeFileStream::write(const void* data, size_t numBytes)
{
    if (detached)
        return true;
    auto* bytes = static_cast<const uint8_t*>(data);
    while (numBytes > 0 && position < (juce::int64) WavFloatHeader::size)
    {
        const auto n = juce::jmin(numBytes, WavFloatHeader::size - (size_t) position);
        std::memcpy(header + position, bytes, n);
        headerWaiting = true;
        position += (juce::int64) n;
        bytes += n;
        numBytes -= n;
        if (position == (juce::int64) WavFloatHeader::size && ! writeHeaderOut())
            return false;
    }
    if (numBytes == 0)
        return true;
    if (! moveFileTo(position) || ! file->write(bytes, numBytes))
    {
        failed = true;
        return false;
    }
    position += (juce::int64) numBytes;
    written = juce::jmax(written, position);
    return true;
}

bool TakeFileStream::writeHeaderOut()
{
    uint8_t out[WavFloatHeader::size];
    std::memcpy(out, header, sizeof(out));
    WavFloatHeader::rewriteForReaders(out);
    headerWaiting = false;
    if (moveFileTo(0) && file->write(out, sizeof(out)))
    {
        written = juce::jmax(written, (juce::int64) sizeof(out));
        return true;
    }
    failed = true;
    return false;
}

bool TakeFileStream::moveFileTo(juce::int64 filePosition)
{
    const auto target = start + filePosition;
    return file->getPosition() == target || file->setPosition(target);
}
