#pragma once

#include "WavFloatHeader.h"

#include <juce_core/juce_core.h>

#include <memory>

/**
    The stream a take's WAV writer writes through: the take's file, with two duties on the way.

    - The header (the file's first WavFloatHeader::size bytes) is held back until the writer has
      written all of it, then goes out in one piece, a float one in the form readers expect
      (WavFloatHeader). The sound data goes straight through.
    - detach() drops everything written afterwards: a file that someone else changed since the
      take stopped keeps what they made of it when the writer writes its last header.
    - After a write that failed (a full disk), the file is cut at the end of the last whole
      write when the stream goes: a piece that reached it only in part does not trail the data.

    Message thread only, as the writer.
*/
class TakeFileStream : public juce::OutputStream
{
public:
    /** `file` must have opened; it is written from its current position, taken as the header's. */
    explicit TakeFileStream(std::unique_ptr<juce::FileOutputStream> file);
    ~TakeFileStream() override;

    void flush() override;
    bool setPosition(juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    bool write(const void* data, size_t numBytes) override;

    void detach() noexcept { detached = true; }
    /** Every write and sync so far reached the file. */
    bool allWritten() const { return ! failed && file->getStatus().wasOk(); }

private:
    bool writeHeaderOut();
    bool moveFileTo(juce::int64 filePosition);

    std::unique_ptr<juce::FileOutputStream> file;
    const juce::int64 start;
    juce::int64 position = 0; // relative to start
    juce::int64 written = 0;  // end of the last whole write, relative to start
    uint8_t header[WavFloatHeader::size] = {};
    bool headerWaiting = false;
    bool detached = false;
    bool failed = false;

    JUCE_DECLARE_NON_COPYABLE(TakeFileStream)
};
