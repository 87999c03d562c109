#pragma once

#include <cstdint>

/**
    The captured sound as a saved state carries it, handed to StilmoSignalPath::restore() by a
    state loader: the held flag, the write index and the samples of each saved input channel,
    then the 128 voice positions. Nothing is copied until the whole of it has been checked.
*/
struct StilmoSavedSound
{
    /** Held when saved. A sound saved while recording restores no samples: recording goes on
        from index 0. */
    bool held = false;
    /** The index of the newest sample, 0 .. L - 1. */
    int64_t writeIndex = 0;
    /** One entry per saved channel (left or only, then right), numSamples 32-bit floats each, in
        the order bigEndian says; they need no alignment. A capture with more channels than were
        saved gets the first channel's samples in the others. */
    const void* channels[2] = {};
    int numChannels = 0;
    int64_t numSamples = 0;
    bool bigEndian = true;
    /** The 128 voice positions (samples from the write index, within -L..L), or null to keep the
        positions the voices have. */
    const double* positions = nullptr;
};

/** What StilmoSignalPath::check() finds in a saved sound; anything but accepted changes nothing. */
enum class StilmoSoundCheck
{
    accepted,
    /** Held, but no channel given. */
    missingChannel,
    /** A length this capture does not have (another rate or buffer size), or, where a restore
        may take the sound's own length, one it has at no rate. */
    wrongLength,
    /** A write index outside 0 .. L - 1. */
    writeIndexOutside,
    /** A NaN or an infinity among the samples. */
    nonFiniteSample,
    /** A position that is not finite or lies outside -L..L. */
    positionOutside,
    /** A capture of the sound's own length could not be allocated (restore only). */
    noMemory
};
