#pragma once

// What the tests of the record writer share: feeding a take and stopping it as the user does.

#include "MyAudioWriter.h"
#include "SoundFiles.h"

namespace zarqtest
{
/** Feeds `frames` frames of rampSample shifted by `offset` to a running take, in device-sized blocks. */
inline void pushRamp(MyAudioWriter& writer, int frames, int offset, int block = 512)
{
    const int channels = writer.getNumChannels();
    juce::AudioBuffer<float> buffer(channels, block);
    for (int start = 0; start < frames; start += block)
    {
        const int n = juce::jmin(block, frames - start);
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < n; ++k)
                buffer.setSample(c, k, rampSample(c, start + k + offset));
        writer.push(buffer.getArrayOfReadPointers(), n);
    }
}

/** Stops a take as the user does, then waits until it has ended: an append take onto a file found
    on disk ends only once its earlier content is copied. Whether it reached the record file. */
inline bool stopAndSettle(MyAudioWriter& writer)
{
    const bool stopped = writer.stopRecord();
    return writer.settleTake() && stopped;
}
} // namespace zarqtest
