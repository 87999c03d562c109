#pragma once

#include "AudioThread.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace zarqtest
{
/** A host's audio thread playing a quiet sine through `effect`: 256-frame stereo blocks under the
    effect's callback lock, a block about every millisecond, each output checked for samples that
    are not finite. The effect must be prepared for 256-frame blocks before this starts. */
class SineThroughEffect
{
public:
    explicit SineThroughEffect(juce::AudioProcessor& effect);

    long blocksProcessed() const noexcept { return thread.blocksProcessed(); }

    /** False once any output sample was NaN or infinite. */
    bool everyOutputFinite() const noexcept { return finite.load(); }

    /** Finishes the current block and joins the thread. Idempotent. */
    void stop() { thread.stop(); }

private:
    void processOneBlock();

    juce::AudioProcessor& effect;
    juce::AudioBuffer<float> buffer { 2, 256 };
    juce::MidiBuffer midi;
    int blockIndex = 0;
    std::atomic<bool> finite { true };
    AudioThread thread; // last: starts once everything it uses is there
};
} // namespace zarqtest
