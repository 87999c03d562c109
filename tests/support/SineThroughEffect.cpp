/*
 * Plays a quiet sine through an effect in blocks on the AudioThread member, under the callback
 * lock, and notes any output sample that is not finite. The buffer, MIDI buffer and block index
 * are touched only from that thread.
 */
#include "SineThroughEffect.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace zarqtest
{
SineThroughEffect::SineThroughEffect(juce::AudioProcessor& e) : effect(e), thread([this] { processOneBlock(); })
{
}

void SineThroughEffect::processOneBlock()
{
    const int frames = buffer.getNumSamples();
    // Both channels get the same sample; blockIndex carries the phase from block to block.
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample(ch, i, 0.25f * std::sin(0.05f * (float) (blockIndex * frames + i)));
    {
        const juce::ScopedLock lock(effect.getCallbackLock());
        effect.processBlock(buffer, midi);
    }
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < frames; ++i)
            if (! std::isfinite(buffer.getSample(ch, i)))
                finite = false;
    ++blockIndex;
    // Paces blocks about a millisecond apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace zarqtest
