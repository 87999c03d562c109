#pragma once

#include "engine/ParameterTable.h"

#include <cstdint>

/** The normalised values (0..1) that shape the fragments; the defaults are factory row 0. */
struct KaleidaFragmentValues
{
    float fragment = 0.35534f; ///< 100 ms
    float envelope = 0.5f;
    float delay = 0.0f;
    float initialPitch = 0.5f; ///< 0 semitones
    float finalPitch = 0.5f;
    float randomPitch = 0.0f;
    float density = 1.0f;
};

/**
    What starting a fragment takes, in samples of one rate. A voice copies these when its fragment
    starts, so a changed value is heard from the next fragment on. Pure: the same values and
    context give the same settings, so a new rate simply recomputes them.
*/
struct KaleidaFragmentSettings
{
    /** Samples of one fragment (the glide runs over them), at least 1. */
    int64_t samplesPerFragment = 1;
    /** Samples between two fragment starts of a pair: (1 - Envelope / 2) of a fragment, at least
        1 (a countdown that started at 0 would never hand over). */
    int64_t startInterval = 1;
    /** Envelope increment per sample: a fade lasts 0.4 x Envelope x the fragment, at least one
        sample. */
    float fadeStep = 1.0f;
    float initialRatio = 1.0f;
    /** Added to the read speed every sample, so that it reaches the final ratio after a fragment. */
    float glideStep = 0.0f;
    /** Random Pitch: a start's speed is scaled by a factor within 1 - amount / 2 .. 1 + amount. */
    float randomAmount = 0.0f;
    /** Probability that a fragment reads the main histories. */
    float density = 1.0f;
    /** Span of the random start beyond the minimum distance, samples: ring length x Delay - 1. */
    float delayRange = -1.0f;
    /** Samples behind the write head that every random start keeps, so that a fragment read
        faster than real time does not overtake the write head: (m - 1) x the fragment with
        m = min(2, fastest ratio + Random Pitch), 1 when m <= 1, below the ring length. */
    float minimumDistance = 1.0f;

    /** The settings at the context's rate for a ring of the context's line length. */
    static KaleidaFragmentSettings compute(const KaleidaFragmentValues& values, const ValueContext& context) noexcept;
};
