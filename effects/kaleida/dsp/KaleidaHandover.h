#pragma once

#include "KaleidaFragmentSettings.h"
#include "KaleidaVoice.h"

#include <cstdint>

class SharedRandom;

/** What a fragment start reads besides its two voices. Audio thread. */
struct KaleidaStartContext
{
    const KaleidaFragmentSettings* settings = nullptr;
    SharedRandom* random = nullptr;
    /** The history index written last. */
    int64_t writeIndex = 0;
    /** Stereo: how far from the centre a fragment may be placed (three outputs and more). */
    float width = 1.0f;
    int outputs = 2;
    bool twoInputs = false;
};

/**
    The turn of a voice pair: `ending` starts fading out at once, `starting` takes the fragment
    settings, a pitch deviation when Random Pitch is set, a start behind the write head and its
    source by Density. Draws come from the context's generator only, in a fixed order, so a seed
    gives the same fragments again.
*/
namespace KaleidaHandover
{
/** A start at a random distance: the minimum distance plus up to the delay range. */
constexpr int64_t randomStart = -1;

/**
    `distance` randomStart: fades in from a random point. Otherwise (0 .. ring length - 1, a
    restored pair) starts exactly that many samples behind the write head at full envelope and
    draws its places anew.
*/
void start(KaleidaVoice& ending, KaleidaVoice& starting, const KaleidaStartContext& context, int64_t distance) noexcept;

/** New places of `voice` for the context's outputs: one position per input channel, both
    scaled by 1/1.414 with two input channels. */
void drawPlaces(KaleidaVoice& voice, const KaleidaStartContext& context) noexcept;
} // namespace KaleidaHandover
