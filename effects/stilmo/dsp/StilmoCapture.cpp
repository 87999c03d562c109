/*
 * Sizes and fills the circular capture. lengthFor() picks a length from the rate, and allocate()
 * replaces the frames only when a fresh block was obtained. keepGuard() copies frame 0 into the
 * guard frame.
 */
#include "StilmoCapture.h"

#include <algorithm>
#include <new>

namespace
{
float* zeroedSamples(std::size_t count)
{
    // The () zero-fills the block, so a new capture starts silent; nothrow gives null instead of
    // throwing, which allocate() turns into false.
    return new (std::nothrow) float[count]();
}

bool isPowerOfTwo(int64_t n)
{
    return n > 0 && (n & (n - 1)) == 0;
}
} // namespace

int64_t StilmoCapture::lengthFor(double rate, int64_t base) noexcept
{
    // For example, 44100 Hz gives base, 88200 Hz gives base * 2 and 192000 Hz gives base * 4.
    if (rate <= 48000.0)
        return base;
    return rate <= 96000.0 ? base * 2 : base * 4;
}

bool StilmoCapture::isLengthOn(int64_t length, int64_t base) noexcept
{
    return length == base || length == 2 * base || length == 4 * base;
}

StilmoCapture::StilmoCapture(int numChannels, SampleAllocator a) noexcept
    : allocator(a != nullptr ? a : zeroedSamples), channels(std::clamp(numChannels, 1, maxChannels))
{
}

bool StilmoCapture::allocate(int64_t length) noexcept
{
    // A power of two is required because mask() is length - 1.
    if (! isPowerOfTwo(length) || length < 1024)
        return false;

    // One extra frame holds the guard: 1024 stereo frames take 2050 floats.
    std::unique_ptr<float[]> fresh(allocator((std::size_t) ((length + 1) * channels)));
    if (fresh == nullptr)
        return false;
    // The old frames are released only here, after the new block exists, so a failed allocation
    // leaves the previous capture playable.
    samples = std::move(fresh);
    size = length;
    newest = 0;
    return true;
}

void StilmoCapture::keepGuard() noexcept
{
    for (int c = 0; c < channels; ++c)
        samples[(size_t) (size * channels + c)] = samples[(size_t) c];
}
