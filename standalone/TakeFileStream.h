#pragma once

#include "FileClaim.h"
#include "FoundWaveHeader.h"
#include "WavFloatHeader.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

/**
    The stream a take's WAV writer writes through, into the file its claim opened (FileClaim):
    nothing opens the file by its name again.

    The writer writes its header as the stream's first WavFloatHeader::size bytes and its sound
    data after them. Where they go:
    - A take in a new file: the header is held back until the writer has written all of it, then
      goes out in one piece at the start of the file, a float one in the form readers expect
      (WavFloatHeader); the sound data follows it.
    - A take that continues a file found on disk in place: the sound data goes after the file's
      last whole frame, and the writer's header only tells how much it wrote; the file keeps its
      own header, whose sizes are brought up to the sound data (FoundWaveHeader). Nothing before
      the take's first frame is ever written but those sizes.
    After a write that failed (a full disk), the file is cut at the end of the last whole write
    when the stream goes: a piece that reached it only in part does not trail the data.

    A thread of the stream's own syncs the file to the disk about once a second while the take
    runs: the thread that writes never waits for the disk, however long a sync stalls (an SD card,
    a USB stick, a network share). A sync puts on the disk what was written before it began while
    the writes go on through the same descriptor, which stays open until that thread has ended.

    The claim is held, and the file open, as long as the stream lives. One thread at a time, but
    for the stream's own syncs.
*/
class TakeFileStream : public juce::OutputStream
{
public:
    /** A take in the new, empty file `claim` holds. */
    explicit TakeFileStream(std::unique_ptr<FileClaim> claim);
    /** A take that continues the file `claim` holds, of layout `found`, after its last whole
        frame; the bytes after that frame (a piece of a frame) are cut off. */
    TakeFileStream(std::unique_ptr<FileClaim> claim, const WaveLayout& found);
    ~TakeFileStream() override;

    /** How often the stream's own thread syncs the file while the take runs. */
    static constexpr int syncIntervalMs = 1000;

    /** Puts what was written on the disk, on the calling thread (nothing to do when nothing was
        written since its last call), beside a sync of the stream's own in flight. */
    void flush() override;
    /** The take's end: no sync of the stream's own starts any more; puts what was written on the
        disk as flush() does, and waits for a sync of its own in flight, which ran beside it, so
        that allWritten() tells of both. */
    void syncEnd();
    bool setPosition(juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    bool write(const void* data, size_t numBytes) override;

    /** Every write and sync so far reached the file; the syncs of the stream's own thread count
        once syncEnd() has waited for them. */
    bool allWritten() const { return ! failed && ! syncFailed.load(); }
    /** The bytes of the take's sound data that the file's header counts now. */
    juce::int64 takeBytesUnderHeader() const noexcept { return headerTakeBytes; }
    /** The file the take writes into. */
    const OpenedFile& getFile() const noexcept { return file; }
    /** The most bytes of sound data the take may still add: the file's header cannot count more. */
    juce::int64 roomLeft() const noexcept;

    /** Called before each sync of a take's file to the disk; for tests that make the disk slow. */
    static std::function<void()>& beforeEachSync();

private:
    bool writeHeaderOut();
    /** The stream's own thread: a sync about once a second until syncEnd(). */
    void syncPeriodically();
    bool syncToDisk();
    /** The file offset of the writer's position `streamPosition` in the sound data. */
    juce::int64 fileOffsetOf(juce::int64 streamPosition) const noexcept { return dataOffset + streamPosition - headerBytes; }

    static constexpr juce::int64 headerBytes = (juce::int64) WavFloatHeader::size;

    std::unique_ptr<FileClaim> claim;
    OpenedFile& file;
    /** Where the take's sound data starts in the file. */
    juce::int64 dataOffset = headerBytes;
    /** A found file's sound data before the take, and its header. */
    juce::int64 earlierBytes = 0;
    std::optional<FoundWaveHeader> found;
    juce::int64 position = 0;        // the writer's
    juce::int64 written = 0;         // file offset of the end of the last whole write
    juce::int64 headerTakeBytes = 0; // the take's sound data, as the last header written says
    uint8_t header[WavFloatHeader::size] = {};
    /** The writer's header as it last went out: the same one again (as the writer writes it when
        it goes) is not written, so that the end of a take is synced once. */
    uint8_t headerOut[WavFloatHeader::size] = {};
    bool headerWentOut = false;
    bool headerWaiting = false;
    bool failed = false;
    /** Written since the last flush(): the file's end is synced once, not again when the stream goes. */
    bool unsynced = true;

    std::thread syncer;
    juce::WaitableEvent syncWake;
    std::atomic<bool> ending { false }, syncFailed { false };

    JUCE_DECLARE_NON_COPYABLE(TakeFileStream)
};
