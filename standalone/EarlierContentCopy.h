#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

/**
    Copies the sound data of a record file into the writer of an append take's copy, on a thread
    of its own, while the take runs: the take starts at the click whatever the size of the file,
    and the window goes on answering. The frames go across as the file stores them (integers
    as integers, floats as floats), bit for bit.

    The writer is the copy's alone until finished() says so and wait() has returned; the header
    follows every piece, so that the copy reads as what it holds whenever the process dies.
*/
class EarlierContentCopy
{
public:
    /** Frames moved in one piece. */
    static constexpr int pieceFrames = 16384;

    /** Starts copying frames [0, frames) of `reader` (whose length may exceed what its header
        says: the frames on disk) to the end of `writer`, which must take the reader's format. */
    EarlierContentCopy(std::unique_ptr<juce::AudioFormatReader> reader, juce::int64 frames,
                       juce::AudioFormatWriter& writer);
    /** Stops the copy where it is and waits for it. */
    ~EarlierContentCopy();

    bool finished() const noexcept { return done.load(); }
    /** Waits until the copy is over; whether every frame reached the writer. */
    bool wait();
    juce::int64 getFrames() const noexcept { return frames; }

    /** Called on the copying thread before each piece; for tests that hold a copy back. */
    static std::function<void()>& beforeEachPiece();

private:
    void run();

    std::unique_ptr<juce::AudioFormatReader> reader;
    const juce::int64 frames;
    juce::AudioFormatWriter& writer;
    std::atomic<bool> done { false }, cancelled { false };
    bool succeeded = false;
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE(EarlierContentCopy)
};
