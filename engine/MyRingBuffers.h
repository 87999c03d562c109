#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

/**
    Lock-free single-producer single-consumer FIFO of multichannel float audio.

    One circular buffer per channel (up to 65), all sharing one read and one write index, and an
    optional extra channel that travels with the frames (the sound-file reader stores each frame's
    file time in it, -1 for none). Four frames always stay empty so a full buffer never looks empty.

    Channel pointer arrays given to Put and Get hold one pointer per channel and, when the extra
    channel exists, one more for it right after them; a null pointer skips that channel.

    Put and Get copy whole runs and allocate nothing; only Put moves the write index and only Get
    and ForceLenght move the read index. SetNumChannels and Reset must not overlap Put or Get.
*/
class MyRingBuffers
{
public:
    static constexpr unsigned int maxChannels = 65;
    static constexpr unsigned int minLength = 64;
    static constexpr unsigned int guardFrames = 4;

    /** length below 64 is raised to 64; starts with one channel, all frames zero. */
    MyRingBuffers(unsigned int length, bool extra);
    ~MyRingBuffers();

    MyRingBuffers(const MyRingBuffers&) = delete;
    MyRingBuffers& operator=(const MyRingBuffers&) = delete;

    /** n above 64 gives 65 channels; any change empties the buffer and zeroes every frame. */
    void SetNumChannels(unsigned int n);

    /** Sets both indexes (taken modulo the length) and zeroes every frame. */
    void Reset(unsigned int read, unsigned int write);

    /** Frames that can be written without overtaking the reader (0 when overfilled). */
    unsigned int AvailForPut() const noexcept;

    /** Frames waiting to be read. */
    unsigned int AvailForGet() const noexcept;

    /**
        Appends up to n frames; returns how many were written. With ignoreRead the room is the
        whole buffer less the guard, so the writer may overrun frames not yet read.
    */
    unsigned int Put(float** source, unsigned int n, bool ignoreRead);

    /** Appends up to n frames of value on every channel (-1, no time, on the extra channel). */
    unsigned int Put(float value, unsigned int n);

    /**
        Takes up to n frames, or the n most recent when latest is true. From an empty buffer it
        returns n stale frames (at most the length) and moves the read index past the write index:
        check AvailForGet() first.
    */
    unsigned int Get(float** destination, unsigned int n, bool latest);

    /**
        Moves the read index to n frames before the write index, so that n frames are readable
        (n is clamped to 0..length; n = length reads as empty, as the indexes then meet).
    */
    void ForceLenght(long n);

    unsigned int getLength() const noexcept { return length; }
    unsigned int getNumChannels() const noexcept { return numChannels; }

private:
    void zeroAll() noexcept;
    unsigned int readableFrom(unsigned int read, unsigned int write) const noexcept;

    std::atomic<std::uint32_t> readIndex { 0 };
    std::atomic<std::uint32_t> writeIndex { 0 };
    std::uint32_t length;
    std::uint32_t numChannels = 0;
    std::unique_ptr<float[]> buffers[maxChannels];
    std::unique_ptr<float[]> extraBuffer;
};
