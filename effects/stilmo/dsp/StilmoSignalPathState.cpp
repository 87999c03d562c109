// StilmoSignalPath, the other side of the audio thread: what it publishes at the end of each
// block for the panel and a state writer, and what a state loader restores.

#include "StilmoSignalPath.h"

#include "engine/ByteSwap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The host byte order comes from the compiler's predefined macros. Samples are swapped only where
// it differs from the order asked for.
constexpr bool hostIsBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;

/** A sample of a saved channel: 32 bits in the given byte order, any alignment. */
float savedSample(const void* samples, int64_t i, bool bigEndian)
{
    uint32_t w;
    // Copies rather than dereferences because saved channels may be unaligned. Sample i takes
    // bytes 4i to 4i+3, so i = 3 reads bytes 12 to 15.
    std::memcpy(&w, static_cast<const unsigned char*>(samples) + 4 * i, 4);
    if (bigEndian != hostIsBigEndian)
        w = swapBytes32(w);
    float v;
    std::memcpy(&v, &w, 4);
    return v;
}
} // namespace

void StilmoSignalPath::publish() noexcept
{
    // A hold that is being released does not count as held. The release stores pair with the
    // acquire loads in the saving getters.
    heldForSaving.store(holdMachine.isHeld() && ! holdMachine.isReleaseRequested(), std::memory_order_release);
    headingForHold.store(holdMachine.isHeadingForHold(), std::memory_order_relaxed);
    savedWriteIndex.store(capture.writeIndex(), std::memory_order_release);
    publishedLoops.store(voiceSet.loopCount(), std::memory_order_relaxed);
    publishedSounding.store(voiceSet.sounding(), std::memory_order_relaxed);
    // All 128 positions are published; readPhases limits them to the sounding count.
    for (int k = 0; k < numVoices; ++k)
        publishedPositions[k].store(voiceSet.position(k), std::memory_order_relaxed);
}

int64_t StilmoSignalPath::lengthToRestore(const StilmoSavedSound& s, SavedLength lengths) const noexcept
{
    // Only a held sound under anyRate, whose length is valid on this base, brings its own length.
    // Any other sound restores at the capture's current length.
    if (s.held && lengths == SavedLength::anyRate && StilmoCapture::isLengthOn(s.numSamples, base))
        return s.numSamples;
    return capture.length();
}

StilmoSoundCheck StilmoSignalPath::check(const StilmoSavedSound& s, SavedLength lengths) const noexcept
{
    const int64_t length = lengthToRestore(s, lengths);
    if (s.held)
    {
        // Counts above 2 are read as 2, and zero or negative counts as 0, which fails as
        // missingChannel.
        const int given = std::clamp(s.numChannels, 0, 2);
        if (given == 0 || s.channels[0] == nullptr || (given == 2 && s.channels[1] == nullptr))
            return StilmoSoundCheck::missingChannel;
        // An unallocated capture is reported as wrongLength, even when the lengths agree.
        if (s.numSamples != length || ! capture.isAllocated())
            return StilmoSoundCheck::wrongLength;
        if (s.writeIndex < 0 || s.writeIndex >= length)
            return StilmoSoundCheck::writeIndexOutside;
        // Reads every saved sample of every given channel before anything changes, so a refused
        // sound leaves the capture untouched.
        for (int c = 0; c < given; ++c)
            for (int64_t i = 0; i < length; ++i)
                if (! std::isfinite(savedSample(s.channels[c], i, s.bigEndian)))
                    return StilmoSoundCheck::nonFiniteSample;
    }
    if (s.positions != nullptr)
        for (int k = 0; k < numVoices; ++k)
            if (! (std::fabs(s.positions[k]) <= (double) length))
                return StilmoSoundCheck::positionOutside;
    return StilmoSoundCheck::accepted;
}

StilmoSoundCheck StilmoSignalPath::restore(const StilmoSavedSound& s, StilmoControls& c, SavedLength lengths) noexcept
{
    const auto verdict = check(s, lengths);
    if (verdict != StilmoSoundCheck::accepted)
        return verdict;

    const int64_t length = lengthToRestore(s, lengths);
    if (length != capture.length())
    {
        // Only now that the whole sound is known good: the capture it replaces is gone.
        if (! capture.allocate(length))
            return StilmoSoundCheck::noMemory;
        // The waveform learns the new length before the rebuild below.
        picture.setInputLength(capture.length());
    }

    if (s.held)
    {
        for (int ch = 0; ch < capture.numChannels(); ++ch)
        {
            // A mono sound fills both channels of a two-channel capture from channel 0. A
            // two-channel sound in a mono capture uses only channel 0.
            const void* from = s.channels[std::min(ch, s.numChannels - 1)];
            for (int64_t i = 0; i < capture.length(); ++i)
                capture.setSample(ch, i, savedSample(from, i, s.bigEndian));
        }
        capture.keepGuard();
        capture.setWriteIndex((uint64_t) s.writeIndex);
    }
    else
    {
        // A recording sound leaves the samples as they are and restarts writing at index 0.
        capture.setWriteIndex(0);
    }
    holdMachine.restore(s.held);
    // Keeps the hold switch in step with the hold state just restored.
    c.hold.store(s.held, std::memory_order_relaxed);

    if (s.positions != nullptr)
        for (int k = 0; k < numVoices; ++k)
            voiceSet.setPosition(k, s.positions[k], capture.length());

    picture.rebuild(capture);
    // The getters show the restored state before the next block runs.
    publish();
    return StilmoSoundCheck::accepted;
}

void StilmoSignalPath::copySamples(int c, void* destination, bool bigEndian) const noexcept
{
    if (destination == nullptr || ! capture.isAllocated())
        return;
    // A channel the capture lacks falls back to channel 0.
    const int channel = c >= 0 && c < capture.numChannels() ? c : 0;
    auto* to = static_cast<unsigned char*>(destination);
    const bool swap = bigEndian != hostIsBigEndian;
    // Writes 4 * L bytes, so the destination must hold that many.
    for (int64_t i = 0; i < capture.length(); ++i)
    {
        const float v = capture.sample(channel, i);
        uint32_t w;
        std::memcpy(&w, &v, 4);
        if (swap)
            w = swapBytes32(w);
        std::memcpy(to + 4 * i, &w, 4);
    }
}

void StilmoSignalPath::copyPositions(double* positions) const noexcept
{
    if (positions != nullptr)
        for (int k = 0; k < numVoices; ++k)
            positions[k] = StilmoVoices::withinCapture(publishedPositions[k].load(std::memory_order_relaxed),
                                                       capture.length());
}

void StilmoSignalPath::readPhases(float* phases) const noexcept
{
    if (phases == nullptr)
        return;
    const int sounding = publishedSounding.load(std::memory_order_relaxed);
    const double length = (double) capture.length();
    // Voices at or above the published sounding count report 0.
    for (int k = 0; k < numVoices; ++k)
        phases[k] = k < sounding ? (float) (StilmoVoices::withinCapture(
                                                publishedPositions[k].load(std::memory_order_relaxed), capture.length())
                                            / length)
                                 : 0.0f;
}
