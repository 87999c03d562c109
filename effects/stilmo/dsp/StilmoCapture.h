#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

/**
    The circular capture of the Stilmo effect: L frames (L a power of two) of one or two
    channels, and the write index w, the index of the last written frame. Positions count from
    w: position p reads frame (w + floor(p)) & (L - 1), so p = 0 is the newest frame and p = 1 the
    oldest.

    Frames are interleaved (channel c of frame i at frames()[i * channels + c]) and followed by
    one guard frame that repeats frame 0, so a voice finds frames i and i + 1 side by side
    whatever i is: write() keeps the guard.

    allocate() runs on the message thread (prepare, construction), never while a block runs; the
    audio thread only reads and writes the frames and w.
*/
class StilmoCapture
{
public:
    /** Zeroed memory for `count` floats, from new[] (it is released with delete[]), or null when
        memory is short. */
    using SampleAllocator = float* (*) (std::size_t count);

    static constexpr int64_t standardBase = int64_t { 1 } << 19;
    /** With the large-buffer option: about 190 s at 44.1 kHz. */
    static constexpr int64_t largeBase = int64_t { 1 } << 23;
    static constexpr int maxChannels = 2;

    /** base x 1 up to 48 kHz, x 2 up to 96 kHz, x 4 above, so a place shows the same time at
        every rate. */
    static int64_t lengthFor(double rate, int64_t base) noexcept;
    /** Whether some rate gives `length` on `base` (base x 1, 2 or 4). */
    static bool isLengthOn(int64_t length, int64_t base) noexcept;

    /** 1 or 2 channels (other counts are brought into that range); nothing allocated yet. */
    explicit StilmoCapture(int numChannels, SampleAllocator allocator = nullptr) noexcept;

    /** Silent frames, `length` of them (a power of two, at least 1024), the write index at 0.
        When memory is short nothing changes and the answer is false. */
    bool allocate(int64_t length) noexcept;

    bool isAllocated() const noexcept { return samples != nullptr; }
    int numChannels() const noexcept { return channels; }
    int64_t length() const noexcept { return size; }
    uint64_t mask() const noexcept { return (uint64_t) size - 1; }

    /** The interleaved frames and the guard frame after them. */
    const float* frames() const noexcept { return samples.get(); }
    float sample(int c, int64_t i) const noexcept { return samples[(size_t) (i * channels + c)]; }
    /** Sets one sample (a loader); the guard follows frame 0 at the next keepGuard(). */
    void setSample(int c, int64_t i, float v) noexcept { samples[(size_t) (i * channels + c)] = v; }
    /** Copies frame 0 into the guard frame. */
    void keepGuard() noexcept;

    /** Records one frame at the next index (the second value is ignored with one channel). */
    void write(float first, float second) noexcept
    {
        newest = (newest + 1) & mask();
        float* frame = samples.get() + newest * (uint64_t) channels;
        frame[0] = first;
        if (channels == 2)
            frame[1] = second;
        if (newest == 0)
            keepGuard();
    }

    uint64_t writeIndex() const noexcept { return newest; }
    void setWriteIndex(uint64_t w) noexcept { newest = w & mask(); }

private:
    SampleAllocator allocator;
    int channels;
    int64_t size = 0;
    uint64_t newest = 0;
    std::unique_ptr<float[]> samples;
};
