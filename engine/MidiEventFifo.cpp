/*
 * Copies each message into a fixed array of slots whose indices juce::AbstractFifo hands out one
 * at a time; the scope it returns commits the write or read when it goes out of scope at return.
 */
#include "MidiEventFifo.h"

MidiEventFifo::MidiEventFifo() noexcept : fifo(capacity)
{
}

bool MidiEventFifo::push(const uint8_t* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < 1 || numBytes > 3)
        return false;

    const auto scope = fifo.write(1);
    if (scope.blockSize1 + scope.blockSize2 < 1)
        return false;

    // A one-slot request falls in a single block, so the non-empty block's start index is the
    // slot.
    auto& e = events[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    e = {};
    for (int i = 0; i < numBytes; ++i)
        e.bytes[i] = data[i];
    e.size = (uint8_t) numBytes;
    return true;
}

bool MidiEventFifo::pop(Event& out) noexcept
{
    const auto scope = fifo.read(1);
    if (scope.blockSize1 + scope.blockSize2 < 1)
        return false;

    out = events[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    return true;
}
