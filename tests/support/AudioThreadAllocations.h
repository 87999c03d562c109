#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace zarqtest
{
/** What countAudioThreadAllocations saw. */
struct AudioThreadAllocations
{
    bool finished = false; ///< the audio thread ran all its blocks within the message loop's timeout
    long count = -1;       ///< allocations the audio thread made
};

/** Plays `blocks` 512-frame blocks of a stereo sine through the prepared `effect` on a thread of
    its own, under the effect's callback lock, half a millisecond apart, and counts the allocations
    that thread makes. Meanwhile the message loop runs and calls `onMessageThread` at every turn,
    as an open editor's ticks would be. */
AudioThreadAllocations countAudioThreadAllocations(juce::AudioProcessor& effect, int blocks,
                                                   const std::function<void()>& onMessageThread);
} // namespace zarqtest
