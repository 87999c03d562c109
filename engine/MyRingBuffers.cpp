/*
 * Implements the lock-free audio FIFO. Put copies frames in, then publishes the new write index
 * with release order. Get reads the write index with acquire order, copies frames out, then
 * publishes the read index. Both indexes stay in 0..length-1. The three ring helpers split each
 * run into a piece up to the end of the ring and a piece from its start. The constructor,
 * SetNumChannels and Reset reallocate or zero the rings and move the indexes, so they must run
 * while neither side is copying.
 */
#include "MyRingBuffers.h"

#include <algorithm>
#include <cstring>

namespace
{
/** Copies m frames from src into the ring at position 'at', wrapping at the end. */
void copyIntoRing(float* ring, std::uint32_t length, std::uint32_t at, const float* src, std::uint32_t m) noexcept
{
    // Needs at < length and m <= length. Example: length 64, at 60, m 10 copies 4 frames to 60..63
    // and the other 6 to 0..5. With no wrap, the second copy moves 0 frames.
    const std::uint32_t first = std::min(m, length - at);
    std::memcpy(ring + at, src, first * sizeof(float));
    std::memcpy(ring, src + first, (m - first) * sizeof(float));
}

/** Copies m frames out of the ring from position 'at', wrapping at the end. */
void copyFromRing(const float* ring, std::uint32_t length, std::uint32_t at, float* dst, std::uint32_t m) noexcept
{
    const std::uint32_t first = std::min(m, length - at);
    std::memcpy(dst, ring + at, first * sizeof(float));
    std::memcpy(dst + first, ring, (m - first) * sizeof(float));
}

void fillRing(float* ring, std::uint32_t length, std::uint32_t at, float value, std::uint32_t m) noexcept
{
    const std::uint32_t first = std::min(m, length - at);
    std::fill(ring + at, ring + at + first, value);
    std::fill(ring, ring + (m - first), value);
}
} // namespace

MyRingBuffers::MyRingBuffers(unsigned int requestedLength, bool extra)
    : length(std::max(requestedLength, minLength))
{
    // numChannels starts at 0, so this call allocates channel 0. Its zeroAll runs before the extra
    // ring exists, which is why zeroAll is called again below.
    SetNumChannels(1);
    if (extra)
        extraBuffer = std::make_unique<float[]>(length);
    zeroAll();
}

MyRingBuffers::~MyRingBuffers() = default;

void MyRingBuffers::SetNumChannels(unsigned int n)
{
    if (n == numChannels)
        return;

    numChannels = n > maxChannels - 1 ? maxChannels : n;

    for (unsigned int c = 0; c < maxChannels; ++c)
    {
        // Rings that are already allocated are kept rather than reallocated, but zeroAll below
        // clears them along with the new ones.
        if (c < numChannels && buffers[c] == nullptr)
            buffers[c] = std::make_unique<float[]>(length);
        else if (c >= numChannels)
            buffers[c].reset();
    }

    readIndex.store(0);
    writeIndex.store(0);
    zeroAll();
}

void MyRingBuffers::Reset(unsigned int read, unsigned int write)
{
    readIndex.store(read % length);
    writeIndex.store(write % length);
    zeroAll();
}

void MyRingBuffers::zeroAll() noexcept
{
    for (unsigned int c = 0; c < numChannels; ++c)
        std::fill(buffers[c].get(), buffers[c].get() + length, 0.0f);
    if (extraBuffer != nullptr)
        std::fill(extraBuffer.get(), extraBuffer.get() + length, 0.0f);
}

unsigned int MyRingBuffers::readableFrom(unsigned int read, unsigned int write) const noexcept
{
    // Adding length before the modulo avoids unsigned wrap: length 64, read 60, write 2 gives 6
    // frames.
    return (write + length - read) % length;
}

unsigned int MyRingBuffers::AvailForGet() const noexcept
{
    return readableFrom(readIndex.load(std::memory_order_acquire), writeIndex.load(std::memory_order_acquire));
}

unsigned int MyRingBuffers::AvailForPut() const noexcept
{
    const unsigned int readable = AvailForGet();
    // Keeping guardFrames free means the write index never catches up with the read index, which
    // would make a full ring read as empty. Length 64 with 10 frames readable leaves 50.
    return readable + guardFrames >= length ? 0u : length - readable - guardFrames;
}

unsigned int MyRingBuffers::Put(float** source, unsigned int n, bool ignoreRead)
{
    const std::uint32_t room = ignoreRead ? length - guardFrames : AvailForPut();
    const std::uint32_t m = std::min<std::uint32_t>(n, room);
    const std::uint32_t write = writeIndex.load(std::memory_order_relaxed);

    if (source != nullptr)
    {
        for (unsigned int c = 0; c < numChannels; ++c)
            if (source[c] != nullptr)
                copyIntoRing(buffers[c].get(), length, write, source[c], m);

        if (extraBuffer != nullptr && source[numChannels] != nullptr)
            copyIntoRing(extraBuffer.get(), length, write, source[numChannels], m);
    }

    // Stored after the copies, so a reader that acquires the index also sees the frames. A null
    // source still advances the index by m over frames left as they were.
    writeIndex.store((write + m) % length, std::memory_order_release);
    return m;
}

unsigned int MyRingBuffers::Put(float value, unsigned int n)
{
    const std::uint32_t m = std::min<std::uint32_t>(n, AvailForPut());
    const std::uint32_t write = writeIndex.load(std::memory_order_relaxed);

    for (unsigned int c = 0; c < numChannels; ++c)
        fillRing(buffers[c].get(), length, write, value, m);

    if (extraBuffer != nullptr)
        fillRing(extraBuffer.get(), length, write, -1.0f, m);

    writeIndex.store((write + m) % length, std::memory_order_release);
    return m;
}

unsigned int MyRingBuffers::Get(float** destination, unsigned int n, bool latest)
{
    // More than the whole ring cannot be copied in two pieces; it is never asked for.
    const std::uint32_t wanted = std::min<std::uint32_t>(n, length);
    const std::uint32_t write = writeIndex.load(std::memory_order_acquire);
    // With latest, reading starts wanted frames behind the writer: write 10, wanted 20, length 64
    // gives read 54 and 20 frames available. Wanted equal to the length gives read = write,
    // counted as empty, so m = wanted copies the whole ring.
    const std::uint32_t read =
        latest ? (write + length - wanted) % length : readIndex.load(std::memory_order_relaxed);

    const std::uint32_t available = readableFrom(read, write);
    const std::uint32_t m = available == 0 ? wanted : std::min(available, wanted);

    if (destination != nullptr)
    {
        for (unsigned int c = 0; c < numChannels; ++c)
            if (destination[c] != nullptr)
                copyFromRing(buffers[c].get(), length, read, destination[c], m);

        if (extraBuffer != nullptr && destination[numChannels] != nullptr)
            copyFromRing(extraBuffer.get(), length, read, destination[numChannels], m);
    }

    readIndex.store((read + m) % length, std::memory_order_release);
    return m;
}

void MyRingBuffers::ForceLenght(long n)
{
    const auto frames = static_cast<std::uint32_t>(std::clamp<long>(n, 0, static_cast<long>(length)));
    const std::uint32_t write = writeIndex.load(std::memory_order_acquire);
    // Example: write 5, n 10, length 64 puts the read index at 59, leaving 10 frames readable.
    readIndex.store((length + write - frames) % length, std::memory_order_release);
}
