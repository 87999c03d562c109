#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/**
    Lock-free single-producer, single-consumer queue of short MIDI messages (at most three
    bytes): the audio thread pushes, one other thread pops. Fixed capacity, no allocation after
    construction; a message that finds the queue full is dropped.
*/
class MidiEventFifo
{
public:
    struct Event
    {
        uint8_t bytes[3];
        uint8_t size;
    };

    static constexpr int capacity = 1024;

    MidiEventFifo() noexcept;

    /** Queues a message of 1..3 bytes; false when it is longer or the queue is full. */
    bool push(const uint8_t* data, int numBytes) noexcept;

    /** Takes the oldest message; false when the queue is empty. */
    bool pop(Event& out) noexcept;

    int getNumReady() const noexcept { return fifo.getNumReady(); }

private:
    juce::AbstractFifo fifo;
    std::array<Event, capacity> events {};

    JUCE_DECLARE_NON_COPYABLE(MidiEventFifo)
};
